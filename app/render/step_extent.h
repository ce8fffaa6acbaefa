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
    QRectF rect() const { return QRectF(QPointF(left, top), QPointF(right, bottom)); }
};

StepExtent extentOf(const DrawStep& step);
