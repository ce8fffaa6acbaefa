#pragma once

#include "drawing/step.h"

#include <QString>

// What the label beside the pointer says about a shape being dragged out: its outer width and
// height, a star's radii, a line's length and angle (clockwise from the right, in degrees, as
// the line's settings give it). Empty for other kinds.
namespace size_label {

QString describe(const DrawStep& step);

} // namespace size_label
