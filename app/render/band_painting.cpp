#include "band_painting.h"

#include "cover_mask.h"
#include "long_stroke.h"
#include "painter.h"
#include "step_extent.h"

#include <QPainter>
#include <QThread>
#include <QTransform>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <cmath>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <thread>
#include <utility>
#include <vector>

namespace {

// The toolkit works out a stroke's width in pixels with a rounding of its own; widths this
// close to one pixel count as both thinner and wider.
constexpr double widthRounding = 1e-9;

// Between zero and one pixel wide: drawn as a hairline faded by the width.
bool isFaded(double pixelWidth) {
    return pixelWidth > 0 && pixelWidth < 1 + widthRounding;
}

bool isWide(double pixelWidth) {
    return pixelWidth > 1 - widthRounding;
}

bool hasFadedContour(const DrawStep& step, double scale) {
    if (!step.contour())
        return false;
    const Paint contour = Painter::createContourPaint(step);
    return contour.style == PaintingStyle::stroke && isFaded(contour.strokeWidth * scale);
}

// Whether the step draws such a hairline on a picture of scale pixels per unit. Under a clip,
// the toolkit fades it with another rounding, a level or two off; so it is drawn without one.
bool drawsFadedHairline(const DrawStep& step, double scale) {
    switch (step.kind()) {
    case StepKind::image:
    case StepKind::text:
        return false;
    case StepKind::line:
        return isFaded(Painter::pathPaint(step).strokeWidth * scale) ||
               hasFadedContour(step, scale);
    default: {
        const Paint paint = Painter::pathPaint(step);
        return (paint.style == PaintingStyle::stroke && isFaded(paint.strokeWidth * scale)) ||
               hasFadedContour(step, scale);
    }
    }
}

struct StepToPaint {
    const DrawStep* step;
    StepExtent extent;
    // Prepared for painting if the step is a long stroke.
    std::shared_ptr<const LongStroke> longStroke;
    bool selected = false;
    // Drawn without a clip: a faded hairline (see drawsFadedHairline), or a selection, whose
    // outline is one when zoomed out.
    bool unclipped = false;
};

StepToPaint stepToPaint(const DrawStep& step, double scale, bool selected = false) {
    // The selection's outline may reach where the step does not.
    return {&step, selected ? StepExtent{} : extentOf(step, scale),
            isLongStroke(step) ? std::make_shared<const LongStroke>(step) : nullptr, selected,
            selected || drawsFadedHairline(step, scale)};
}

std::vector<StepToPaint> stepsOf(const QList<LayerPtr>& layers) {
    std::vector<StepToPaint> steps;
    for (const LayerPtr& layer : layers) {
        for (const StepPtr& step : layer->steps().value())
            steps.push_back(stepToPaint(*step, 1.0));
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

// Rounding on the way between the picture's rows and the drawing's stays far below this part
// of a pixel.
constexpr double rowRounding = 1.0 / 64;

// The pixels of an image whose pixel (x, y) shows the drawing's point origin + (x, y) / scale.
struct Picture {
    uchar* pixels;
    int width;
    int height;
    qsizetype bytesPerLine;
    QImage::Format format;
    QPointF origin;
    double scale;

    // An image of the pixels, one to a unit of its painters, whatever the caller's image
    // tells of its device.
    QImage image() const { return QImage(pixels, width, height, bytesPerLine, format); }

    // Where the picture shows the drawing's points, as its painters place them.
    QTransform toPixels() const {
        return QTransform().scale(scale, scale).translate(-origin.x(), -origin.y());
    }

    void place(QPainter& canvas) const {
        canvas.scale(scale, scale);
        canvas.translate(-origin);
        Painter::prepare(canvas);
    }

    // The drawing's rows that the picture's rows from top to bottom show, or slightly more.
    std::pair<double, double> drawingRows(int top, int bottom) const {
        return {origin.y() + (top - rowRounding) / scale,
                origin.y() + (bottom + rowRounding) / scale};
    }

    QRect rows(int top, int bottom) const { return QRect(0, top, width, bottom - top); }
};

bool touchesRows(const StepExtent& extent, const Picture& picture, int top, int bottom) {
    const auto [from, to] = picture.drawingRows(top, bottom);
    return extent.touchesRows(from, to);
}

// Whether the step fills its outline with an opaque colour, which replaces what lies beneath
// wherever it covers a pixel whole.
bool fillsOpaque(const StepToPaint& entry) {
    switch (entry.step->kind()) {
    case StepKind::roundShape:
    case StepKind::polygon:
    case StepKind::star:
    case StepKind::pen:
        break;
    default:
        return false;
    }
    const Paint paint = Painter::pathPaint(*entry.step);
    return !entry.longStroke && paint.style == PaintingStyle::fill && qAlpha(paint.color) == 255 &&
           paint.blendMode == QPainter::CompositionMode_SourceOver;
}

// Whether all the step can colour is covered: a stroked run may wind through a box most of
// which it never reaches, so each of its segments is looked at.
bool isCovered(const StepToPaint& entry, const CoverMask& covered) {
    if (covered.covers(entry.extent.rect()))
        return true;
    const double reach = entry.extent.segmentReach;
    if (reach < 0)
        return false;
    const QPainterPath& path = entry.step->path();
    QPointF from = path.elementAt(0);
    for (int i = 1; i < path.elementCount(); ++i) {
        const QPointF to = path.elementAt(i);
        if (!covered.covers(QRectF(from, to).normalized().adjusted(-reach, -reach, reach, reach)))
            return false;
        from = to;
    }
    return true;
}

// Which of the steps reaching the picture's rows from top to bottom leave no trace there: all
// they reach there, later opaque fills paint over whole.
std::vector<char> hiddenIn(const Picture& picture, int top, int bottom,
                           std::span<const StepToPaint> steps) {
    CoverMask covered(picture.rows(top, bottom), picture.toPixels());
    std::vector<char> hidden(steps.size());
    for (std::size_t i = steps.size(); i-- > 0;) {
        const StepToPaint& entry = steps[i];
        if (!touchesRows(entry.extent, picture, top, bottom))
            continue;
        if (isCovered(entry, covered))
            hidden[i] = true;
        else if (fillsOpaque(entry))
            covered.addFill(entry.step->path());
    }
    return hidden;
}

// Paints the steps that reach the band and are not hidden in it; hidden holds a flag for each
// of them.
void paintBand(const Picture& picture, std::span<const StepToPaint> steps, const char* hidden,
               int top, int bottom) {
    // Every band sees the whole picture, so each step lands on the same pixel grid as in one
    // painter; the clip keeps the band to its own rows.
    QImage image = picture.image();
    QPainter canvas(&image);
    const QRect band = picture.rows(top, bottom);
    canvas.setClipRect(band);
    picture.place(canvas);
    // For what is drawn without a clip and lies within this band, a painter without one.
    QImage unclippedImage = picture.image();
    std::optional<QPainter> unclipped;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const StepToPaint& entry = steps[i];
        if (hidden[i] || !touchesRows(entry.extent, picture, top, bottom))
            continue;
        if (!entry.unclipped) {
            drawEntry(canvas, entry, band);
            continue;
        }
        if (!unclipped) {
            unclipped.emplace(&unclippedImage);
            picture.place(*unclipped);
        }
        drawEntry(*unclipped, entry, band);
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
        const double middle =
            ((entry.extent.top + entry.extent.bottom) / 2 - picture.origin.y()) * picture.scale;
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

// Whether the extent reaches into more than one of the bands.
bool reachesSeveralBands(const StepExtent& extent, const BandEdges& edges, const Picture& picture) {
    int reached = 0;
    for (std::size_t band = 0; band + 1 < edges.size() && reached < 2; ++band) {
        if (touchesRows(extent, picture, edges[band], edges[band + 1]))
            ++reached;
    }
    return reached > 1;
}

// Some steps come out a bit different under a band's clip, so they are painted whole,
// between the bands:
// - the toolkit steps through a picture's rows from the top of the clip, which can shift a
//   turned picture's colours by a bit;
// - it cuts a line wider than a pixel where it leaves the clip before smoothing its edges;
// - a faded hairline, or a selection, is drawn without a clip, which only a band holding all
//   of it allows.
bool isPaintedWhole(const StepToPaint& entry, const BandEdges& edges, const Picture& picture) {
    const DrawStep& step = *entry.step;
    if (step.kind() == StepKind::image)
        return true;
    const bool wideLine = step.kind() == StepKind::line &&
                          isWide(Painter::pathPaint(step).strokeWidth * picture.scale);
    return (wideLine || entry.unclipped) && reachesSeveralBands(entry.extent, edges, picture);
}

void paintWhole(const Picture& picture, StepRange steps) {
    QImage image = picture.image();
    QPainter canvas(&image);
    picture.place(canvas);
    for (const StepToPaint& entry : steps)
        drawEntry(canvas, entry, image.rect());
}

// A run of steps painted band by band, or, between such runs, whole.
struct Stretch {
    StepRange steps;
    bool whole;
};

// Paints the stretches of steps in order on up to threads threads, which stay for all of
// them. First each finds what is hidden in its share of the bands, over all the steps; then
// each paints its bands of a stretch, and all wait for each other before the next stretch.
void paintStretches(const Picture& picture, StepRange steps, const std::vector<Stretch>& stretches,
                    const BandEdges& edges, int threads) {
    const int bands = static_cast<int>(edges.size()) - 1;
    const int workers = std::clamp(threads, 1, std::max(bands, 1));
    std::vector<std::vector<char>> hidden(bands);
    std::barrier together(workers);
    std::exception_ptr failure;
    std::mutex failureLock;
    std::atomic<bool> failed{false};
    const auto attempt = [&](const auto& job) {
        try {
            if (!failed)
                job();
        } catch (...) {
            const std::lock_guard lock(failureLock);
            failure = std::current_exception();
            failed = true;
        }
        // Even after a failure every thread comes by, or the others would wait forever.
        together.arrive_and_wait();
    };
    auto work = [&](int worker) {
        attempt([&] {
            for (int band = worker; band < bands; band += workers)
                hidden[band] = hiddenIn(picture, edges[band], edges[band + 1], steps);
        });
        for (const Stretch& stretch : stretches) {
            attempt([&] {
                if (stretch.whole) {
                    if (worker == 0)
                        paintWhole(picture, stretch.steps);
                    return;
                }
                const std::size_t first = std::size_t(stretch.steps.data() - steps.data());
                for (int band = worker; band < bands; band += workers)
                    paintBand(picture, stretch.steps, hidden[band].data() + first, edges[band],
                              edges[band + 1]);
            });
        }
    };
    {
        std::vector<std::jthread> helpers;
        for (int worker = 1; worker < workers; ++worker)
            helpers.emplace_back(work, worker);
        work(0);
    }
    if (failure)
        std::rethrow_exception(failure);
}

void paintStepsInBands(QImage& image, QPointF origin, double scale,
                       const std::vector<StepToPaint>& steps, int bandCount) {
    if (image.isNull() || steps.empty())
        return;
    const int cores = std::max(1, QThread::idealThreadCount());
    const int bands = std::clamp(bandCount > 0 ? bandCount : cores, 1, image.height());
    const Picture picture{image.bits(),   image.width(), image.height(), image.bytesPerLine(),
                          image.format(), origin,        scale};
    const BandEdges edges =
        bandCount > 0 ? evenEdges(bands, picture.height) : balancedEdges(steps, bands, picture);
    const auto paintedWhole = [&](const StepToPaint& entry) {
        return isPaintedWhole(entry, edges, picture);
    };
    std::vector<Stretch> stretches;
    for (auto from = steps.begin(); from != steps.end();) {
        const auto whole = std::find_if(from, steps.end(), paintedWhole);
        if (whole != from)
            stretches.push_back({StepRange(from, whole), false});
        const auto wholeEnd = std::find_if_not(whole, steps.end(), paintedWhole);
        if (whole != wholeEnd)
            stretches.push_back({StepRange(whole, wholeEnd), true});
        from = wholeEnd;
    }
    paintStretches(picture, steps, stretches, edges, cores);
}

} // namespace

void paintInBands(QImage& image, const QList<LayerPtr>& layers, int bandCount) {
    paintStepsInBands(image, QPointF(0, 0), 1.0, stepsOf(layers), bandCount);
}

void paintInBands(QImage& image, QPoint origin, const StepList& steps, const StepPtr& selected,
                  int bandCount) {
    paintInBands(image, QPointF(origin), 1.0, steps, selected, bandCount);
}

void paintInBands(QImage& image, QPointF origin, double scale, const StepList& steps,
                  const StepPtr& selected, int bandCount) {
    if (!(scale > 0) || !std::isfinite(scale) || !std::isfinite(origin.x()) ||
        !std::isfinite(origin.y()))
        return;
    std::vector<StepToPaint> entries;
    entries.reserve(steps.size());
    for (const StepPtr& step : steps)
        entries.push_back(stepToPaint(*step, scale, step == selected));
    paintStepsInBands(image, origin, scale, entries, bandCount);
}
