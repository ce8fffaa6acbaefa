#include "stroke_thinning.h"

#include <algorithm>
#include <cmath>

namespace {

bool isFinite(QPointF point) {
    return std::isfinite(point.x()) && std::isfinite(point.y());
}

double cross(QPointF a, QPointF b) {
    return a.x() * b.y() - a.y() * b.x();
}

// The directions from an anchor in which a segment still passes every point taken since the
// anchor within tolerance, kept as the two unit vectors bounding them. The directions stay
// within a half turn of the first point taken beyond tolerance.
class Sleeve {
public:
    Sleeve(QPointF anchor, double tolerance) : anchor_(anchor), tolerance_(tolerance) {}

    // Whether a segment from the anchor to point passes every point taken so far; if it
    // does, point is taken as well.
    bool take(QPointF point) {
        const QPointF offset = point - anchor_;
        const double distance = std::hypot(offset.x(), offset.y());
        // A point turning back towards the anchor would lie beyond the segment's end.
        if (distance < farthest_)
            return false;
        farthest_ = distance;
        if (distance <= tolerance_)
            return true;
        const QPointF direction = offset / distance;
        if (!bounded_) {
            bounded_ = true;
            narrowTo(direction, distance);
            return true;
        }
        if (cross(low_, direction) < 0 || cross(direction, high_) < 0 ||
            QPointF::dotProduct(direction, low_ + high_) <= 0)
            return false;
        narrowTo(direction, distance);
        return true;
    }

private:
    // Keeps the directions within tolerance of point, as seen from the anchor.
    void narrowTo(QPointF direction, double distance) {
        const double sine = tolerance_ / distance;
        const double cosine = std::sqrt(1 - sine * sine);
        const QPointF normal(-direction.y(), direction.x());
        const QPointF low = direction * cosine - normal * sine;
        const QPointF high = direction * cosine + normal * sine;
        if (!narrowed_) {
            low_ = low;
            high_ = high;
            narrowed_ = true;
            return;
        }
        if (cross(low_, low) > 0)
            low_ = low;
        if (cross(high, high_) > 0)
            high_ = high;
    }

    QPointF anchor_;
    double tolerance_;
    double farthest_ = 0.0;
    bool bounded_ = false;
    bool narrowed_ = false;
    QPointF low_;
    QPointF high_;
};

} // namespace

bool isPolyline(const QPainterPath& path) {
    if (path.isEmpty() || !path.elementAt(0).isMoveTo())
        return false;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        if ((i > 0 && !element.isLineTo()) || !isFinite(element))
            return false;
    }
    return true;
}

QPolygonF thinnedPolyline(const QPainterPath& path, double tolerance) {
    if (!isPolyline(path))
        return {};
    QPolygonF thinned;
    QPointF previous = path.elementAt(0);
    thinned.append(previous);
    Sleeve sleeve(previous, tolerance);
    for (int i = 1; i < path.elementCount(); ++i) {
        const QPointF point = path.elementAt(i);
        if (!sleeve.take(point)) {
            thinned.append(previous);
            sleeve = Sleeve(previous, tolerance);
            sleeve.take(point);
        }
        previous = point;
    }
    thinned.append(previous);
    return thinned;
}
