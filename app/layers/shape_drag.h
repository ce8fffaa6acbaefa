#pragma once

#include <QPointF>
#include <QRectF>

// What a drag from a press to the pointer makes of a shape, apart from any widget: the box an
// ellipse or a polygon fills, the span of a line. Positions are document coordinates.
namespace shape_drag {

struct Modifiers {
    // Shift: a square box, a line at a multiple of 15 degrees.
    bool proportional = false;
    // Ctrl: the press is the box's centre rather than a corner.
    bool fromCentre = false;
};

// The box the drag covers, never of negative size: from the press, as a corner or the centre,
// to the pointer, which a square box follows along its longer side.
QRectF box(QPointF press, QPointF pointer, Modifiers modifiers);

// Where a shape lies that fills box: its centre and its half width and height. extent is the
// shape's outline at half sizes of 1 about its centre. A regular shape keeps both half sizes
// equal, as large as fits, centred in the box.
struct Fit {
    QPointF center;
    double halfWidth;
    double halfHeight;
};
Fit fit(QRectF extent, QRectF box, bool regular);

struct LineSpan {
    double length;
    // Radians, clockwise on the screen from the positive x axis, as lines store it.
    double angle;
};

// A line from the press towards the pointer. With proportional, the angle is the nearest
// multiple of 15 degrees and the length that of the pointer's distance along it.
LineSpan lineSpan(QPointF press, QPointF pointer, bool proportional);

} // namespace shape_drag
