/*
 * Decides which steps a canvas point touches: a bounding rectangle, where there is one, rejects
 * distant points, and a test chosen by the step's kind settles the rest. The search collects hits
 * from the visible layers, and a selection cycle picks one of them per press. A kind's rectangle
 * must not be tighter than its test, or real hits would be lost. Apart from the cycle's index,
 * nothing is kept between calls.
 */
#include "hit_testing.h"

#include "drawing/image_step.h"
#include "drawing/line.h"
#include "drawing/pen.h"
#include "drawing/round_shape.h"
#include "drawing/text_entry_step.h"
#include "render/text_layout.h"

#include <QLineF>

#include <algorithm>
#include <cmath>

namespace hit_testing {
namespace {

// Left and top edges belong to the rectangle, right and bottom ones do not.
bool halfOpenContains(QPointF corner, QSizeF size, QPointF p) {
    return p.x() >= corner.x() && p.x() < corner.x() + size.width() && p.y() >= corner.y() &&
           p.y() < corner.y() + size.height();
}

// Dividing by the radii maps the ellipse to a unit circle. With radii 20 and 10, a point 12 across
// and 6 down gives 0.36 + 0.36 = 0.72, a hit; 16 across and 8 down gives 1.28, a miss.
bool isInEllipse(QPointF p, const RoundShape& shape) {
    const double x = (p.x() - shape.center().x()) / shape.radiusX();
    const double y = (p.y() - shape.center().y()) / shape.radiusY();
    // A zero radius gives no number here, and no number is never a hit.
    return x * x + y * y <= 1.0;
}

// Only distances to the stored points count, not to the stretches between them.
bool isNearPenPoint(QPointF p, const Pen& pen, double reach) {
    for (const QPointF& point : pen.points()) {
        if (QLineF(p, point).length() < reach)
            return true;
    }
    return false;
}

bool isOnText(QPointF p, const TextEntryStep& text) {
    if (p.x() < text.position().x() || p.y() < text.position().y())
        return false;
    const TextLayout layout(text.text(), TextLayout::defaultFontFamily(), text.fontSize(),
                            TextAlign::left);
    return halfOpenContains(text.position(), layout.size(), p);
}

bool isOnImage(QPointF p, const ImageStep& image) {
    return halfOpenContains(image.position(), QSizeF(image.imageWidth(), image.imageHeight()), p);
}

QRectF pointBounds(const QList<QPointF>& points, double margin) {
    // This empty rectangle still lets a press at exactly (0, 0) through, but isNearPenPoint() then
    // finds no point to match.
    if (points.isEmpty())
        return {};
    // Starts at the first point, since a default rectangle would pull the canvas origin into the
    // bounds.
    QRectF bounds(points.first(), QSizeF(0, 0));
    for (const QPointF& point : points) {
        bounds.setLeft(std::min(bounds.left(), point.x()));
        bounds.setRight(std::max(bounds.right(), point.x()));
        bounds.setTop(std::min(bounds.top(), point.y()));
        bounds.setBottom(std::max(bounds.bottom(), point.y()));
    }
    return bounds.adjusted(-margin, -margin, margin, margin);
}

// Unlike QRectF::contains(), this also accepts points on a rectangle without width or height.
bool boundsContain(const QRectF& r, QPointF p) {
    return p.x() >= r.left() && p.x() <= r.right() && p.y() >= r.top() && p.y() <= r.bottom();
}

} // namespace

bool isPointNearLine(QPointF p, QPointF a, QPointF b, double reach) {
    const QPointF d = b - a;
    const double lengthSquared = QPointF::dotProduct(d, d);
    // The negated comparison also catches a length that is not a number, not just zero, before it
    // is divided by.
    if (!(lengthSquared > 0.0))
        return false;
    // Clamping keeps the foot on the segment. From (0, 0) to (100, 0), the point (130, 5) gives t
    // = 1.3, cut to 1; the distance to (100, 0) is about 30.4, a miss at reach 10, where the
    // endless line would be only 5 away.
    const double t = std::clamp(QPointF::dotProduct(p - a, d) / lengthSquared, 0.0, 1.0);
    const QPointF foot = a + t * d;
    return QLineF(p, foot).length() <= reach;
}

std::optional<QRectF> hitBounds(const DrawStep& step, double reach) {
    switch (step.kind()) {
    case StepKind::roundShape: {
        const auto& shape = static_cast<const RoundShape&>(step);
        // isInEllipse() squares the sign of a radius away, so a negative one can still be hit;
        // without abs() the rectangle would be inside out and reject every point.
        const double rx = std::abs(shape.radiusX());
        const double ry = std::abs(shape.radiusY());
        return QRectF(shape.center() - QPointF(rx, ry), QSizeF(2 * rx, 2 * ry));
    }
    case StepKind::pen:
        return pointBounds(static_cast<const Pen&>(step).points(), reach);
    case StepKind::image: {
        const auto& image = static_cast<const ImageStep&>(step);
        return QRectF(image.position(), QSizeF(image.imageWidth(), image.imageHeight()))
            .normalized();
    }
    case StepKind::line:
    case StepKind::text:
        return std::nullopt;
    default:
        return step.path().controlPointRect();
    }
}

bool isPointInStep(QPointF p, const DrawStep& step, double reach) {
    if (const std::optional<QRectF> bounds = hitBounds(step, reach);
        bounds && !boundsContain(*bounds, p))
        return false;
    switch (step.kind()) {
    case StepKind::roundShape:
        return isInEllipse(p, static_cast<const RoundShape&>(step));
    case StepKind::line:
        // For a line, center() is one end of the segment, not its middle.
        return isPointNearLine(p, step.center(), static_cast<const Line&>(step).endPoint(), reach);
    case StepKind::pen:
        return isNearPenPoint(p, static_cast<const Pen&>(step), reach);
    case StepKind::text:
        return isOnText(p, static_cast<const TextEntryStep&>(step));
    case StepKind::image:
        return isOnImage(p, static_cast<const ImageStep&>(step));
    default:
        return step.path().contains(p);
    }
}

StepList findAllStepsAtPosition(QPointF p, const QList<LayerPtr>& layers, double reach) {
    StepList hits;
    for (const LayerPtr& layer : layers) {
        if (!layer->isVisible())
            continue;
        for (const StepPtr& step : layer->steps().value()) {
            if (isPointInStep(p, *step, reach))
                hits.append(step);
        }
    }
    return hits;
}

StepPtr SelectionCycle::next(const StepList& hits) {
    if (hits.isEmpty())
        return nullptr;
    // The modulo uses the present number of hits, so an index left by a longer list stays in
    // range: index 4 with three hits gives 5 % 3 = 2.
    index_ = (index_ + 1) % hits.size();
    return hits.at(index_);
}

StepPtr SelectionCycle::after(const StepList& hits, const StepPtr& current) {
    if (hits.isEmpty())
        return nullptr;
    // indexOf() gives -1 for a step that is not among the hits, which makes the index 0.
    index_ = (hits.indexOf(current) + 1) % hits.size();
    return hits.at(index_);
}

} // namespace hit_testing
