#pragma once

#include "settings/drawing_tool.h"

#include <QCursor>

// The pointer's shape over the canvas says what a press will do: a cross where a shape or a
// stroke starts, a text cursor where a text goes, the eraser's own size as a circle, the
// pipette's tip where the colour is taken.
namespace tool_cursor {

// eraserDiameter is the eraser's width on the screen, in logical pixels.
QCursor forTool(DrawingTool tool, double eraserDiameter);

} // namespace tool_cursor
