#pragma once

#include "drawing/step.h"

#include <QRectF>

#include <limits>

// The part of the drawing a step can colour, smoothing included; an unknown extent, as of a
// text or a picture, is everywhere.
struct StepExtent {
    static constexpr double endless = std::numeric_limits<double>::infinity();

    double left = -endless;
    double top = -endless;
    double right = endless;
    double bottom = endless;
    // For a stroked run of straight segments, with nothing drawn besides: how far from its
    // segments it can colour. Negative for every other step.
    double segmentReach = -1;

    bool touchesRows(double from, double to) const { return top < to && bottom > from; }
    // Whether it overlaps area, edges that only touch aside.
    bool reaches(const QRectF& area) const {
        return left < area.right() && right > area.left() && touchesRows(area.top(), area.bottom());
    }
    QRectF rect() const { return QRectF(QPointF(left, top), QPointF(right, bottom)); }
};

// How much farther a paint can colour, in the drawing's units, on a picture of scale pixels
// per unit than on one of a pixel per unit: reaches hold two units for smoothing, which
// spreads over pixels, and below full size a pixel spans more than a unit.
double smoothingGrowth(double scale);

// The step's extent on a picture of scale pixels per unit.
StepExtent extentOf(const DrawStep& step, double scale = 1.0);
