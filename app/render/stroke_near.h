#pragma once

#include "drawing/step.h"

#include <QRectF>

class QPainter;

// A pen or eraser stroke painted from its points, only where it meets area: the cost of
// painting a small area does not grow with the stroke's length. Inside area it shows what the
// whole stroke shows there, up to the antialiasing of a path cut into pieces. For strokes
// whose points are their path: unrotated pens and erasers of stroke style without contour.
void paintStrokeNear(QPainter& painter, const DrawStep& stroke, const QRectF& area);

// The same for a stroke painted along points in place of its own.
void paintStrokeNear(QPainter& painter, const DrawStep& stroke, const QList<QPointF>& points,
                     const QRectF& area);
