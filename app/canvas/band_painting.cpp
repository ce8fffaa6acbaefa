#include "band_painting.h"

#include "drawing/line.h"
#include "painter.h"

#include <QPainter>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <limits>
#include <mutex>
#include <span>
#include <thread>
#include <utility>
#include <vector>

namespace {

constexpr double endless = std::numeric_limits<double>::infinity();

// A stroke with more points than this is painted in tiles: the toolkit's smoothing walks the
// edges already met in a pixel row for every new one, so narrow tiles of a dense stroke are
// much cheaper than one outline across the picture.
constexpr int longStrokeElements = 4096;
constexpr int sliceRows = 16;
constexpr int tileColumns = 128;

// The rows a step can colour; unknown extents colour every row.
struct RowSpan {
    double top = -endless;
    double bottom = endless;

    bool touches(double from, double to) const { return top < to && bottom > from; }
};

RowSpan spanOf(const QRectF& rect, double reach) {
    if (!std::isfinite(rect.top()) || !std::isfinite(rect.bottom()))
        return {};
    return {rect.top() - reach, rect.bottom() + reach};
}

RowSpan unite(RowSpan a, RowSpan b) {
    return {std::min(a.top, b.top), std::max(a.bottom, b.bottom)};
}

double strokeReach(const DrawStep& step) {
    Paint paint = Painter::pathPaint(step);
    paint.style = PaintingStyle::stroke;
    return paint.reach();
}

RowSpan rowsOf(const DrawStep& step) {
    RowSpan span;
    switch (step.kind()) {
    case StepKind::text:
    case StepKind::image:
        return {};
    case StepKind::line: {
        const auto& line = static_cast<const Line&>(step);
        span = spanOf(QRectF(line.center(), line.endPoint()).normalized(), strokeReach(step));
        break;
    }
    default:
        span = spanOf(step.path().controlPointRect(), Painter::pathPaint(step).reach());
        break;
    }
    if (const StepPtr& contour = step.contour())
        span = unite(span, spanOf(contour->path().controlPointRect(),
                                  Painter::createContourPaint(step).reach()));
    return span;
}

// One open run of straight segments, whose ends are far apart: cutting it leaves each piece's
// ends where the whole stroke has no pixels of that slice.
bool isLongStroke(const DrawStep& step) {
    const QPainterPath& path = step.path();
    const int count = path.elementCount();
    if ((step.kind() != StepKind::pen && step.kind() != StepKind::eraser) ||
        step.paintingStyle() != PaintingStyle::stroke || step.contour() ||
        count <= longStrokeElements || !path.elementAt(0).isMoveTo())
        return false;
    for (int i = 1; i < count; ++i) {
        if (!path.elementAt(i).isLineTo())
            return false;
    }
    const QPointF first = path.elementAt(0);
    const QPointF last = path.elementAt(count - 1);
    const double reach = Painter::pathPaint(step).reach();
    return std::isfinite(reach) && !(QLineF(first, last).length() <= reach);
}

struct StepToPaint {
    const DrawStep* step;
    RowSpan rows;
    bool sliced;
};

std::vector<StepToPaint> stepsOf(const QList<LayerPtr>& layers) {
    std::vector<StepToPaint> steps;
    for (const LayerPtr& layer : layers) {
        for (const StepPtr& step : layer->steps().value())
            steps.push_back({step.get(), rowsOf(*step), isLongStroke(*step)});
    }
    return steps;
}

// The toolkit fills a path's drawing caches the first time it is painted, which is not safe
// from two threads at once: fill them here, far outside any picture, before the bands start.
void fillPathCaches(const std::vector<StepToPaint>& steps) {
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&scratch);
    painter.translate(-1e9, -1e9);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (const StepToPaint& entry : steps) {
        if (!entry.sliced)
            painter.drawPath(entry.step->path());
        if (const StepPtr& contour = entry.step->contour())
            painter.drawPath(contour->path());
    }
}

// The slices of the band's rows cut into tiles, in rows first.
struct Tiling {
    int top;
    int columns;
    int rows;

    int count() const { return columns * rows; }
    QRect tile(int index, int width, int bottom) const {
        const int x = (index % columns) * tileColumns;
        const int y = top + (index / columns) * sliceRows;
        return QRect(x, y, std::min(tileColumns, width - x), std::min(sliceRows, bottom - y));
    }
};

// The index range of the cells of size that the extent from low to high touches.
std::pair<int, int> cellsTouched(double low, double high, double origin, int size, int count) {
    const double first = std::floor((low - origin) / size);
    const double last = std::floor((high - origin) / size);
    return {static_cast<int>(std::max(first, 0.0)),
            static_cast<int>(std::min(last, double(count - 1)))};
}

// The segments of a long stroke that reach each tile of the band, as runs. Cutting the stroke
// where it stays beyond a tile's reach leaves the tile's pixels as the whole stroke paints them.
std::vector<QPainterPath> tilesOf(const DrawStep& step, const Tiling& tiling) {
    const QPainterPath& path = step.path();
    const double reach = Painter::pathPaint(step).reach();
    std::vector<QPainterPath> tiles(tiling.count());
    std::vector<int> lastSegment(tiling.count(), -1);
    for (int i = 1; i < path.elementCount(); ++i) {
        const QPainterPath::Element from = path.elementAt(i - 1);
        const QPainterPath::Element to = path.elementAt(i);
        const auto [top, bottom] =
            cellsTouched(std::min(from.y, to.y) - reach, std::max(from.y, to.y) + reach, tiling.top,
                         sliceRows, tiling.rows);
        const auto [left, right] =
            cellsTouched(std::min(from.x, to.x) - reach, std::max(from.x, to.x) + reach, 0,
                         tileColumns, tiling.columns);
        for (int row = top; row <= bottom; ++row) {
            for (int column = left; column <= right; ++column) {
                const int tile = row * tiling.columns + column;
                if (lastSegment[tile] != i - 1)
                    tiles[tile].moveTo(from);
                tiles[tile].lineTo(to);
                lastSegment[tile] = i;
            }
        }
    }
    return tiles;
}

void paintSliced(QPainter& canvas, const DrawStep& step, int width, int top, int bottom) {
    const Paint paint = Painter::pathPaint(step);
    const Tiling tiling{top, (width + tileColumns - 1) / tileColumns,
                        (bottom - top + sliceRows - 1) / sliceRows};
    const std::vector<QPainterPath> tiles = tilesOf(step, tiling);
    canvas.save();
    for (int tile = 0; tile < tiling.count(); ++tile) {
        if (tiles[tile].isEmpty())
            continue;
        canvas.setClipRect(tiling.tile(tile, width, bottom));
        paint.drawPath(canvas, tiles[tile]);
    }
    canvas.restore();
}

struct Picture {
    uchar* pixels;
    int width;
    int height;
    qsizetype bytesPerLine;
    QImage::Format format;
};

void paintBand(const Picture& picture, std::span<const StepToPaint> steps, int top, int bottom) {
    // Every band sees the whole picture, so each step lands on the same pixel grid as in one
    // painter; the clip keeps the band to its own rows.
    QImage image(picture.pixels, picture.width, picture.height, picture.bytesPerLine,
                 picture.format);
    QPainter canvas(&image);
    canvas.setClipRect(QRect(0, top, picture.width, bottom - top));
    Painter::prepare(canvas);
    for (const StepToPaint& entry : steps) {
        if (!entry.rows.touches(top, bottom))
            continue;
        if (entry.sliced)
            paintSliced(canvas, *entry.step, picture.width, top, bottom);
        else
            Painter::drawStep(canvas, *entry.step);
    }
}

int bandTop(int band, int bands, int height) {
    return static_cast<int>(qint64(height) * band / bands);
}

using StepRange = std::span<const StepToPaint>;

void paintBandsTogether(const Picture& picture, StepRange steps, int bands, int threads) {
    std::atomic<int> next{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    auto work = [&] {
        try {
            for (int band = next++; band < bands; band = next++)
                paintBand(picture, steps, bandTop(band, bands, picture.height),
                          bandTop(band + 1, bands, picture.height));
        } catch (...) {
            const std::lock_guard lock(failureLock);
            failure = std::current_exception();
        }
    };
    {
        std::vector<std::jthread> helpers;
        for (int i = 1; i < std::min(threads, bands); ++i)
            helpers.emplace_back(work);
        work();
    }
    if (failure)
        std::rethrow_exception(failure);
}

// The toolkit steps through a picture's rows from the top of the clip, so a band's clip can
// shift a turned picture's colours by a bit: pictures are painted whole, between the bands.
bool isPaintedWhole(const StepToPaint& entry) {
    return entry.step->kind() == StepKind::image;
}

void paintWhole(QImage& image, const DrawStep& step) {
    QPainter canvas(&image);
    Painter::prepare(canvas);
    Painter::drawStep(canvas, step);
}

} // namespace

void paintInBands(QImage& image, const QList<LayerPtr>& layers, int bandCount) {
    if (image.isNull())
        return;
    const std::vector<StepToPaint> steps = stepsOf(layers);
    fillPathCaches(steps);
    const int cores = std::max(1, QThread::idealThreadCount());
    const int bands = std::clamp(bandCount > 0 ? bandCount : cores * 2, 1, image.height());
    const Picture picture{image.bits(), image.width(), image.height(), image.bytesPerLine(),
                          image.format()};
    auto from = steps.begin();
    while (true) {
        const auto whole = std::find_if(from, steps.end(), isPaintedWhole);
        if (whole != from)
            paintBandsTogether(picture, StepRange(from, whole), bands, cores);
        if (whole == steps.end())
            return;
        paintWhole(image, *whole->step);
        from = whole + 1;
    }
}
