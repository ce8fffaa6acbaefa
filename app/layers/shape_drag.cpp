/*
 * Turns a drag into plain geometry, from the arguments alone. A box comes from box(), and fit()
 * scales a shape's unit outline into it and finds the centre that puts the outline there;
 * lineSpan() needs no box and works on the drag's direction.
 */
#include "shape_drag.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace shape_drag {

QRectF box(QPointF press, QPointF pointer, Modifiers modifiers) {
    QPointF reach = pointer - press;
    if (modifiers.proportional) {
        const double side = std::max(std::abs(reach.x()), std::abs(reach.y()));
        // The signs keep the square in the quadrant of the drag: a reach of (30, -10) becomes (30,
        // -30).
        reach = QPointF(std::copysign(side, reach.x()), std::copysign(side, reach.y()));
    }
    const QPointF from = modifiers.fromCentre ? press - reach : press;
    return QRectF(from, press + reach).normalized();
}

Fit fit(QRectF extent, QRectF box, bool regular) {
    // A shape without an outline fills the box as an ellipse would.
    if (extent.width() <= 0 || extent.height() <= 0)
        extent = QRectF(-1, -1, 2, 2);
    double halfWidth = box.width() / extent.width();
    double halfHeight = box.height() / extent.height();
    if (regular) {
        halfWidth = halfHeight = std::min(halfWidth, halfHeight);
        const QSizeF used(extent.width() * halfWidth, extent.height() * halfHeight);
        box = QRectF(box.center() - QPointF(used.width(), used.height()) / 2, used);
    }
    // An outline need not be symmetric about its centre, so the centre is found from the left and
    // top edges: extent left -0.5, box left 0 and half width 100 put it at x 50.
    const QPointF center(box.left() - extent.left() * halfWidth,
                         box.top() - extent.top() * halfHeight);
    return {center, halfWidth, halfHeight};
}

LineSpan lineSpan(QPointF press, QPointF pointer, bool proportional) {
    const QPointF reach = pointer - press;
    const double angle = std::atan2(reach.y(), reach.x());
    if (!proportional)
        return {std::hypot(reach.x(), reach.y()), angle};
    const double step = qDegreesToRadians(15.0);
    const double snapped = std::round(angle / step) * step;
    // Projects the drag onto the snapped direction: (100, 10) snaps to 0 degrees and gives 100. A
    // negative projection is cut to 0.
    const double along = reach.x() * std::cos(snapped) + reach.y() * std::sin(snapped);
    return {std::max(along, 0.0), snapped};
}

} // namespace shape_drag
