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
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <numeric>
#include <optional>
#include <span>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Widths in pixels are the stroke's width times the scale, as the toolkit works them out for
// a painter that is scaled alike in both directions.

// Between zero and one pixel wide: drawn as a hairline faded by the width. One pixel wide, it
// is drawn as a hairline that is not faded.
bool isFaded(double pixelWidth) {
    return pixelWidth > 0 && pixelWidth < 1;
}

bool isWide(double pixelWidth) {
    return pixelWidth > 1;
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

    // The part of the drawing the picture shows.
    QRectF drawingArea() const { return QRectF(origin, QSizeF(width, height) / scale); }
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

// Paints the band's part of one run of steps after another, with painters kept from one run
// to the next.
class BandPainter {
public:
    BandPainter(const Picture& picture, int band, int top, int bottom)
        : picture_(picture), band_(band), top_(top), bottom_(bottom), image_(picture.image()),
          unclippedImage_(picture.image()) {}

    int band() const { return band_; }

    // Paints the steps that reach the band and are not hidden in it; hidden holds a flag for
    // each of them.
    void paint(std::span<const StepToPaint> steps, const char* hidden) {
        const QRect band = picture_.rows(top_, bottom_);
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const StepToPaint& entry = steps[i];
            if (hidden[i] || !touchesRows(entry.extent, picture_, top_, bottom_))
                continue;
            drawEntry(entry.unclipped ? unclipped() : clipped(), entry, band);
        }
    }

private:
    QPainter& clipped() {
        if (!canvas_) {
            // Every band sees the whole picture, so each step lands on the same pixel grid as
            // in one painter; the clip keeps the band to its own rows.
            canvas_.emplace(&image_);
            canvas_->setClipRect(picture_.rows(top_, bottom_));
            picture_.place(*canvas_);
        }
        return *canvas_;
    }

    // For what is drawn without a clip and lies within this band.
    QPainter& unclipped() {
        if (!unclipped_) {
            unclipped_.emplace(&unclippedImage_);
            picture_.place(*unclipped_);
        }
        return *unclipped_;
    }

    const Picture& picture_;
    int band_;
    int top_;
    int bottom_;
    QImage image_;
    std::optional<QPainter> canvas_;
    QImage unclippedImage_;
    std::optional<QPainter> unclipped_;
};

using StepRange = std::span<const StepToPaint>;

// The rows where bands meet, from 0 to the picture's height, strictly rising.
using BandEdges = std::vector<int>;

BandEdges evenEdges(int bands, int height) {
    BandEdges edges;
    for (int band = 0; band <= bands; ++band)
        edges.push_back(static_cast<int>(qint64(height) * band / bands));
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

// A run of steps painted band by band, or, between such runs, whole.
struct Stretch {
    StepRange steps;
    bool whole;
};

// How the steps are painted: in which bands, and in which runs.
struct Plan {
    BandEdges edges;
    std::vector<Stretch> stretches;
};

Plan planFor(StepRange steps, BandEdges edges, const Picture& picture) {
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
    return {std::move(edges), std::move(stretches)};
}

// What painting a step costs besides its rows, as much as smoothing this many rows does.
constexpr qint64 rowsWorthAStep = 40;

// The work of painting a step, and the rows of the picture it reaches, from first to before
// end. A step that does not show on the picture costs nothing.
struct StepWork {
    int first = 0;
    int end = 0;
    qint64 work = 0;
};

// Wherever a step is painted, the toolkit strokes all of it and smooths every row of it on the
// picture, whatever the clip leaves.
std::vector<StepWork> workOf(StepRange steps, const Picture& picture) {
    const QRectF shown = picture.drawingArea();
    const auto row = [&](double y) {
        return std::clamp((y - picture.origin.y()) * picture.scale, 0.0, double(picture.height));
    };
    std::vector<StepWork> works;
    works.reserve(steps.size());
    for (const StepToPaint& entry : steps) {
        const StepExtent& extent = entry.extent;
        if (!extent.reaches(shown)) {
            works.push_back({});
            continue;
        }
        const int first = std::min(static_cast<int>(row(extent.top)), picture.height - 1);
        const int end = std::max(static_cast<int>(std::ceil(row(extent.bottom))), first + 1);
        works.push_back({first, end, rowsWorthAStep + end - first});
    }
    return works;
}

// The work of the steps reaching any run of rows.
class RowsWork {
public:
    RowsWork(const std::vector<StepWork>& works, int height)
        : beginAbove_(std::size_t(height) + 1), endBy_(std::size_t(height) + 1) {
        for (const StepWork& step : works) {
            if (step.work == 0)
                continue;
            beginAbove_[std::size_t(step.first) + 1] += step.work;
            endBy_[std::size_t(step.end)] += step.work;
        }
        std::partial_sum(beginAbove_.begin(), beginAbove_.end(), beginAbove_.begin());
        std::partial_sum(endBy_.begin(), endBy_.end(), endBy_.begin());
    }

    int height() const { return static_cast<int>(beginAbove_.size()) - 1; }

    // Of the rows from top to before bottom: the steps that begin above bottom, less those
    // that end by top.
    qint64 of(int top, int bottom) const { return beginAbove_[bottom] - endBy_[top]; }

    // Bands from the top down, each as high as it can be while its work stays within limit;
    // none if more than bands of them are needed.
    std::optional<BandEdges> edgesWithin(qint64 limit, int bands) const {
        BandEdges edges{0};
        while (edges.back() < height()) {
            const int top = edges.back();
            if (int(edges.size()) > bands || of(top, top + 1) > limit)
                return std::nullopt;
            int bottom = top + 1;
            for (int step = height() - top; step > 0; step /= 2) {
                while (bottom + step <= height() && of(top, bottom + step) <= limit)
                    bottom += step;
            }
            edges.push_back(bottom);
        }
        return edges;
    }

private:
    std::vector<qint64> beginAbove_;
    std::vector<qint64> endBy_;
};

// Up to bands bands, the busiest of them with as little work as can be.
BandEdges leastLoadedEdges(const RowsWork& rows, int bands) {
    qint64 feasible = rows.of(0, rows.height());
    qint64 infeasible = -1;
    while (feasible - infeasible > 1) {
        const qint64 limit = infeasible + (feasible - infeasible) / 2;
        if (rows.edgesWithin(limit, bands))
            feasible = limit;
        else
            infeasible = limit;
    }
    return rows.edgesWithin(feasible, bands).value_or(BandEdges{0, rows.height()});
}

// What it costs the bands to wait for each other after a run, as much as this much work: a
// waiting thread wakes up late.
constexpr qint64 workOfAWait = 500;

// How long painting by plan takes, in work: a run painted in bands lasts as long as its
// busiest band and the wait after it, one painted whole as long as all its work.
qint64 durationOf(const Plan& plan, StepRange steps, const std::vector<StepWork>& works) {
    const BandEdges& edges = plan.edges;
    const qint64 wait = edges.size() > 2 ? workOfAWait : 0;
    qint64 duration = 0;
    for (const Stretch& stretch : plan.stretches) {
        const auto first = works.begin() + (stretch.steps.data() - steps.data());
        const auto end = first + std::ptrdiff_t(stretch.steps.size());
        qint64 busiest = 0;
        for (std::size_t band = 0; band + 1 < edges.size(); ++band) {
            qint64 work = 0;
            for (auto step = first; step != end; ++step) {
                if (stretch.whole || (step->first < edges[band + 1] && step->end > edges[band]))
                    work += step->work;
            }
            busiest = std::max(busiest, work);
        }
        duration += busiest + (stretch.whole ? 0 : wait);
    }
    return duration;
}

// Bands that save less than this part of the time one band would take are not worth their
// threads.
constexpr double leastWorthwhileSaving = 0.2;

// Up to bands bands, the busiest of them with as little work as can be, where that pays. It
// does not where steps are large against the picture: most then reach into several bands and
// are painted in each. Nor where many steps are painted whole: at each of them, every band
// waits for the busiest.
Plan fastestPlan(StepRange steps, int bands, const Picture& picture) {
    Plan single = planFor(steps, {0, picture.height}, picture);
    if (bands < 2)
        return single;
    const std::vector<StepWork> works = workOf(steps, picture);
    Plan split = planFor(steps, leastLoadedEdges(RowsWork(works, picture.height), bands), picture);
    const double alone = double(durationOf(single, steps, works));
    return double(durationOf(split, steps, works)) < alone * (1 - leastWorthwhileSaving) ? split
                                                                                         : single;
}

// Paints runs of steps on the whole picture, with one painter for all of them.
class WholePainter {
public:
    explicit WholePainter(const Picture& picture) : image_(picture.image()), canvas_(&image_) {
        picture.place(canvas_);
    }

    void paint(StepRange steps) {
        for (const StepToPaint& entry : steps)
            drawEntry(canvas_, entry, image_.rect());
    }

private:
    QImage image_;
    QPainter canvas_;
};

// Paints the stretches of steps in order on up to threads threads, which stay for all of
// them. First each finds what is hidden in its share of the bands, over all the steps; then
// each paints its bands of a stretch, and all wait for each other before the next one. The
// last to arrive paints what comes whole before that, while the others wait.
void paintStretches(const Picture& picture, StepRange steps, const Plan& plan, int threads) {
    const BandEdges& edges = plan.edges;
    const std::vector<Stretch>& stretches = plan.stretches;
    const int bands = static_cast<int>(edges.size()) - 1;
    const int workers = std::clamp(threads, 1, std::max(bands, 1));
    std::vector<std::vector<char>> hidden(bands);
    std::exception_ptr failure;
    std::mutex failureLock;
    std::atomic<bool> failed{false};
    const auto attempt = [&](const auto& job) noexcept {
        try {
            if (!failed)
                job();
        } catch (...) {
            const std::lock_guard lock(failureLock);
            failure = std::current_exception();
            failed = true;
        }
    };
    std::optional<WholePainter> whole;
    // The stretch painted in bands now, the end when none is left, and the one after it.
    std::size_t current = 0;
    std::size_t next = 0;
    // Paints the stretches from next on that are painted whole, and moves on to the next
    // stretch painted in bands.
    const auto paintWholeStretches = [&]() noexcept {
        for (; next < stretches.size() && stretches[next].whole; ++next) {
            attempt([&] {
                if (!whole)
                    whole.emplace(picture);
                whole->paint(stretches[next].steps);
            });
        }
        current = next;
        next = std::min(next + 1, stretches.size());
    };
    std::barrier together(workers, paintWholeStretches);
    auto work = [&](int worker) {
        std::deque<BandPainter> painters;
        attempt([&] {
            for (int band = worker; band < bands; band += workers) {
                hidden[band] = hiddenIn(picture, edges[band], edges[band + 1], steps);
                painters.emplace_back(picture, band, edges[band], edges[band + 1]);
            }
        });
        // Even after a failure every thread comes by, or the others would wait forever.
        together.arrive_and_wait();
        while (current < stretches.size()) {
            const Stretch& stretch = stretches[current];
            attempt([&] {
                const std::size_t first = std::size_t(stretch.steps.data() - steps.data());
                for (BandPainter& painter : painters)
                    painter.paint(stretch.steps, hidden[painter.band()].data() + first);
            });
            together.arrive_and_wait();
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
    const Plan plan = bandCount > 0 ? planFor(steps, evenEdges(bands, picture.height), picture)
                                    : fastestPlan(steps, bands, picture);
    paintStretches(picture, steps, plan, cores);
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
