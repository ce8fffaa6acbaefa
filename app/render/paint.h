#pragma once

#include "drawing/painting_style.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointF>

// What one draw call paints with. A fill paint fills the shape; a stroke paint strokes it
// with flat caps and miter joins. A stroke width of 0 draws a one-pixel hairline.
struct Paint {
    quint32 color = 0xFF000000;
    PaintingStyle style = PaintingStyle::fill;
    double strokeWidth = 0.0;
    QPainter::CompositionMode blendMode = QPainter::CompositionMode_SourceOver;

    void drawPath(QPainter& canvas, const QPainterPath& path) const;
    // Lines are stroked whatever the paint's style.
    void drawLine(QPainter& canvas, QPointF from, QPointF to) const;

    // What painting path with this paint covers, without smoothing.
    QRectF coveredArea(const QPainterPath& path) const;
    // The outline of that area, filled by its own fill rule.
    QPainterPath coveredOutline(const QPainterPath& path) const;
    // How far beyond the path this paint can colour a pixel, smoothing included.
    double reach() const;
    // How far from a corner of a stroked path this paint can colour a pixel, where the
    // segment along in meets the segment along out; never more than reach().
    double cornerReach(QPointF in, QPointF out) const;

private:
    QPen pen() const;
};
