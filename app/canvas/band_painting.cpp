#include "band_painting.h"

#include "drawing/line.h"
#include "long_stroke.h"
#include "painter.h"

#include <QPainter>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <limits>
#include <memory>
#include <mutex>
#include <span>
#include <thread>
#include <utility>
#include <vector>

namespace {

constexpr double endless = std::numeric_limits<double>::infinity();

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

struct StepToPaint {
    const DrawStep* step;
    RowSpan rows;
    // Prepared for painting if the step is a long stroke.
    std::shared_ptr<const LongStroke> longStroke;
    bool selected = false;
};

StepToPaint stepToPaint(const DrawStep& step, bool selected = false) {
    // The selection's outline may reach rows the step does not.
    return {&step, selected ? RowSpan{} : rowsOf(step),
            isLongStroke(step) ? std::make_shared<const LongStroke>(step) : nullptr, selected};
}

std::vector<StepToPaint> stepsOf(const QList<LayerPtr>& layers) {
    std::vector<StepToPaint> steps;
    for (const LayerPtr& layer : layers) {
        for (const StepPtr& step : layer->steps().value())
            steps.push_back(stepToPaint(*step));
    }
    return steps;
}

void drawEntry(QPainter& canvas, const StepToPaint& entry, const QRect& area) {
    if (entry.longStroke)
        entry.longStroke->paint(canvas, area);
    else
        Painter::drawStep(canvas, *entry.step);
    if (entry.selected)
        Painter::drawSelection(canvas, *entry.step);
}

// The pixels of an image that shows the drawing from origin on.
struct Picture {
    uchar* pixels;
    int width;
    int height;
    qsizetype bytesPerLine;
    QImage::Format format;
    QPoint origin;
};

void paintBand(const Picture& picture, std::span<const StepToPaint> steps, int top, int bottom) {
    // Every band sees the whole picture, so each step lands on the same pixel grid as in one
    // painter; the clip keeps the band to its own rows.
    QImage image(picture.pixels, picture.width, picture.height, picture.bytesPerLine,
                 picture.format);
    QPainter canvas(&image);
    canvas.translate(-picture.origin);
    const QRect band(picture.origin + QPoint(0, top), QSize(picture.width, bottom - top));
    canvas.setClipRect(band);
    Painter::prepare(canvas);
    for (const StepToPaint& entry : steps) {
        if (entry.rows.touches(band.top(), band.top() + band.height()))
            drawEntry(canvas, entry, band);
    }
}

using StepRange = std::span<const StepToPaint>;

// The rows where bands meet, from 0 to the picture's height, strictly rising.
using BandEdges = std::vector<int>;

BandEdges evenEdges(int bands, int height) {
    BandEdges edges;
    for (int band = 0; band <= bands; ++band)
        edges.push_back(static_cast<int>(qint64(height) * band / bands));
    return edges;
}

// One band per core, each holding about as many steps: no core waits long for another, and
// few steps are stroked twice, once for each band they reach into.
BandEdges balancedEdges(StepRange steps, int bands, const Picture& picture) {
    std::vector<double> middles;
    middles.reserve(steps.size());
    for (const StepToPaint& entry : steps) {
        const double middle = (entry.rows.top + entry.rows.bottom) / 2 - picture.origin.y();
        if (std::isfinite(middle))
            middles.push_back(std::clamp(middle, 0.0, double(picture.height)));
    }
    if (middles.size() < std::size_t(bands))
        return evenEdges(bands, picture.height);
    BandEdges edges{0};
    for (int band = 1; band < bands; ++band) {
        const auto at = middles.begin() + std::ptrdiff_t(middles.size() * band / bands);
        std::nth_element(middles.begin(), at, middles.end());
        const int edge = static_cast<int>(std::lround(*at));
        if (edge > edges.back() && edge < picture.height)
            edges.push_back(edge);
    }
    edges.push_back(picture.height);
    return edges;
}

void paintBandsTogether(const Picture& picture, StepRange steps, const BandEdges& edges,
                        int threads) {
    const int bands = static_cast<int>(edges.size()) - 1;
    std::atomic<int> next{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    auto work = [&] {
        try {
            for (int band = next++; band < bands; band = next++)
                paintBand(picture, steps, edges[band], edges[band + 1]);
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

void paintWhole(QImage& image, QPoint origin, const StepToPaint& entry) {
    QPainter canvas(&image);
    canvas.translate(-origin);
    Painter::prepare(canvas);
    drawEntry(canvas, entry, QRect(origin, image.size()));
}

void paintStepsInBands(QImage& image, QPoint origin, const std::vector<StepToPaint>& steps,
                       int bandCount) {
    if (image.isNull())
        return;
    const int cores = std::max(1, QThread::idealThreadCount());
    const int bands = std::clamp(bandCount > 0 ? bandCount : cores, 1, image.height());
    const Picture picture{image.bits(),         image.width(),  image.height(),
                          image.bytesPerLine(), image.format(), origin};
    auto from = steps.begin();
    while (true) {
        const auto whole = std::find_if(from, steps.end(), isPaintedWhole);
        if (whole != from) {
            const StepRange range(from, whole);
            paintBandsTogether(picture, range,
                               bandCount > 0 ? evenEdges(bands, picture.height)
                                             : balancedEdges(range, bands, picture),
                               cores);
        }
        if (whole == steps.end())
            return;
        paintWhole(image, origin, *whole);
        from = whole + 1;
    }
}

} // namespace

void paintInBands(QImage& image, const QList<LayerPtr>& layers, int bandCount) {
    paintStepsInBands(image, QPoint(0, 0), stepsOf(layers), bandCount);
}

void paintInBands(QImage& image, QPoint origin, const StepList& steps, const StepPtr& selected,
                  int bandCount) {
    std::vector<StepToPaint> entries;
    entries.reserve(steps.size());
    for (const StepPtr& step : steps)
        entries.push_back(stepToPaint(*step, step == selected));
    paintStepsInBands(image, origin, entries, bandCount);
}
