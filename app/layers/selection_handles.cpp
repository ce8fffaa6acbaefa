/*
 * Places grips around an object's frame, finds the one a press takes and turns a drag into scale
 * factors or an angle. Grips are laid out on the unturned box and then mapped into the document,
 * so hit testing measures document distances while scaling works along the frame's own axes. No
 * state is kept between calls: press and pointer are passed in each time and the result is always
 * relative to the frame as given.
 */
#include "selection_handles.h"

#include <QLineF>

#include <algorithm>
#include <cmath>

namespace selection_handles {
namespace {

// The grip's place on the unturned box: -1, 0 or 1 across and down from its centre.
QPointF sideOf(Handle handle) {
    switch (handle) {
    case Handle::topLeft:
        return {-1, -1};
    case Handle::top:
    case Handle::turn:
        return {0, -1};
    case Handle::topRight:
        return {1, -1};
    case Handle::right:
        return {1, 0};
    case Handle::bottomRight:
        return {1, 1};
    case Handle::bottom:
        return {0, 1};
    case Handle::bottomLeft:
        return {-1, 1};
    case Handle::left:
        return {-1, 0};
    }
    return {};
}

QPointF onBox(const QRectF& box, QPointF side) {
    return box.center() + QPointF(side.x() * box.width() / 2, side.y() * box.height() / 2);
}

// The factor that takes the grip from `from` to `to` seen from anchor along one axis; a frame
// without extent that way keeps it.
double factorAlong(double from, double to, double anchor) {
    const double span = from - anchor;
    if (std::abs(span) < 1e-9)
        return 1;
    // The lower bound stops the grip one unit short of the anchor instead of letting it cross: a
    // span of 50 gives a floor of 1/50 = 0.02. A span below 1 has a floor of 1, so it can grow but
    // not shrink.
    return std::max((to - anchor) / span, 1 / std::max(std::abs(span), 1.0));
}

} // namespace

QPointF positionOf(Handle handle, const ObjectFrame& frame, double zoom) {
    QPointF local = onBox(frame.box, sideOf(handle));
    if (handle == Handle::turn)
        local.ry() -= kTurnDistance / zoom;
    return frame.toDocument(local);
}

std::optional<Handle> handleAt(const ObjectFrame& frame, QPointF position, double zoom) {
    const double reach = (kGripSize / 2 + kGripReach) / zoom;
    std::optional<Handle> nearest;
    double nearestDistance = reach;
    for (Handle handle :
         {Handle::turn, Handle::topLeft, Handle::topRight, Handle::bottomRight, Handle::bottomLeft,
          Handle::top, Handle::right, Handle::bottom, Handle::left}) {
        const double distance = QLineF(positionOf(handle, frame, zoom), position).length();
        // The strict comparison lets the earlier grip in the list win a tie, so corners go before
        // edges where a flat box makes them coincide.
        if (distance < nearestDistance) {
            nearest = handle;
            nearestDistance = distance;
        }
    }
    return nearest;
}

Scaling scalingFor(Handle handle, const ObjectFrame& frame, QPointF press, QPointF pointer,
                   ScaleModifiers modifiers) {
    const QPointF side = sideOf(handle);
    if (handle == Handle::turn)
        return {1, 1, frame.center()};
    const QPointF grip = onBox(frame.box, side);
    const QPointF anchor = modifiers.fromCenter ? frame.box.center() : onBox(frame.box, -side);
    // Moving the grip by the pointer's travel, rather than to the pointer, avoids a jump when the
    // press was off the grip's centre.
    const QPointF moved = grip + frame.toLocal(pointer) - frame.toLocal(press);
    double sx = side.x() != 0 ? factorAlong(grip.x(), moved.x(), anchor.x()) : 1;
    double sy = side.y() != 0 ? factorAlong(grip.y(), moved.y(), anchor.y()) : 1;
    if (modifiers.proportional) {
        // An edge grip scales both ways alike; a corner follows the axis dragged farther.
        const bool corner = side.x() != 0 && side.y() != 0;
        // With sx 1.5 and sy 0.8 a corner takes 1.5, since 0.5 is the larger change.
        const double both =
            !corner ? (side.x() != 0 ? sx : sy) : (std::abs(sx - 1) >= std::abs(sy - 1) ? sx : sy);
        sx = both;
        sy = both;
    }
    return {sx, sy, frame.toDocument(anchor)};
}

double turnFor(const ObjectFrame& frame, QPointF press, QPointF pointer) {
    const QPointF center = frame.center();
    const QLineF from(center, press);
    const QLineF to(center, pointer);
    // A point on the centre has no direction to measure an angle from.
    if (from.length() == 0 || to.length() == 0)
        return 0;
    return std::atan2(to.dy(), to.dx()) - std::atan2(from.dy(), from.dx());
}

double snapped(double angle, double step) {
    return std::round(angle / step) * step;
}

} // namespace selection_handles
