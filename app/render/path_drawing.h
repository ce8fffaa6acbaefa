#pragma once

#include <QPainter>
#include <QPainterPath>

// Draws a path without writing to it, so that several threads may draw one path at once. The
// toolkit paints a QPainterPath from a copy of its elements that it builds on first use and
// keeps inside the path, unguarded. Runs of straight segments, such as strokes and polygon
// outlines, are handed over as their corner points instead, which allocates nothing; any other
// path is drawn from a copy of its own. The pixels are those QPainter::drawPath gives.
namespace path_drawing {

// A move followed by at least two straight segments and nothing else.
bool isStraightRun(const QPainterPath& path);

// Draws path with the painter's pen and brush.
void draw(QPainter& canvas, const QPainterPath& path);

} // namespace path_drawing
