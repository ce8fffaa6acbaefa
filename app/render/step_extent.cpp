#include "step_extent.h"

#include "drawing/line.h"
#include "long_stroke.h"
#include "painter.h"
#include "path_drawing.h"

#include <algorithm>
#include <cmath>

namespace {

StepExtent extentOf(const QRectF& rect, double reach) {
    if (!std::isfinite(rect.left()) || !std::isfinite(rect.right()) || !std::isfinite(rect.top()) ||
        !std::isfinite(rect.bottom()))
        return {};
    return {rect.left() - reach, rect.top() - reach, rect.right() + reach, rect.bottom() + reach};
}

StepExtent unite(const StepExtent& a, const StepExtent& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// A line has no corners, and its ends are cut flat: it reaches as far as a straight run.
double lineReach(const DrawStep& step) {
    Paint paint = Painter::pathPaint(step);
    paint.style = PaintingStyle::stroke;
    const QPointF straight(1, 0);
    return paint.cornerReach(straight, straight);
}

// Segments this short may be left out by the stroker, which then joins their neighbours at
// a turn of its own.
constexpr double shortestJoinedSegment = 1e-3;

// How far beyond its corners a path's paint can colour. A stroked straight run reaches as far
// as the miter of its sharpest corner, mostly far less than the longest that the limit allows.
double reachOf(const QPainterPath& path, const Paint& paint) {
    if (paint.style == PaintingStyle::fill || !path_drawing::isStraightRun(path))
        return paint.reach();
    const QPointF first = path.elementAt(0);
    const QPointF straight(1, 0);
    double reach = paint.cornerReach(straight, straight);
    QPointF firstDirection;
    QPointF lastDirection;
    QPointF previous = first;
    for (int i = 1; i < path.elementCount(); ++i) {
        const QPointF point = path.elementAt(i);
        const QPointF direction = point - previous;
        previous = point;
        if (direction.isNull())
            continue;
        if (std::hypot(direction.x(), direction.y()) < shortestJoinedSegment)
            return paint.reach();
        if (!lastDirection.isNull())
            reach = std::max(reach, paint.cornerReach(lastDirection, direction));
        else
            firstDirection = direction;
        lastDirection = direction;
    }
    // A run ending where it began is joined there too.
    if (previous == first && !firstDirection.isNull())
        reach = std::max(reach, paint.cornerReach(lastDirection, firstDirection));
    return reach;
}

StepExtent extentAtFullSize(const DrawStep& step) {
    StepExtent extent;
    switch (step.kind()) {
    case StepKind::text:
    case StepKind::image:
        return {};
    case StepKind::line: {
        const auto& line = static_cast<const Line&>(step);
        extent = extentOf(QRectF(line.center(), line.endPoint()).normalized(), lineReach(step));
        break;
    }
    default: {
        // A long stroke is painted from a thinned copy, whose corners may be sharper.
        const Paint paint = Painter::pathPaint(step);
        const double reach = isLongStroke(step) ? paint.reach() : reachOf(step.path(), paint);
        extent = extentOf(step.path().controlPointRect(), reach);
        if (paint.style == PaintingStyle::stroke && !step.contour() &&
            path_drawing::isStraightRun(step.path()))
            extent.segmentReach = reach;
        break;
    }
    }
    if (const StepPtr& contour = step.contour())
        extent =
            unite(extent, extentOf(contour->path().controlPointRect(),
                                   reachOf(contour->path(), Painter::createContourPaint(step))));
    return extent;
}

} // namespace

double smoothingGrowth(double scale) {
    // What paints' reaches hold for the pixels that smoothing colours beyond an edge: two
    // pixels at full size, and on a smaller picture two pixels span more units.
    constexpr double smoothing = 2.0;
    return scale < 1 ? smoothing / scale - smoothing : 0.0;
}

StepExtent extentOf(const DrawStep& step, double scale) {
    StepExtent extent = extentAtFullSize(step);
    const double growth = smoothingGrowth(scale);
    if (growth > 0) {
        extent = {extent.left - growth, extent.top - growth, extent.right + growth,
                  extent.bottom + growth, extent.segmentReach};
        if (extent.segmentReach >= 0)
            extent.segmentReach += growth;
    }
    return extent;
}
