#include "paint.h"

#include <cmath>

namespace {

// Miter joins reach at most this many stroke widths from inner to outer corner.
constexpr double miterLimit = 4.0;

} // namespace

QPen Paint::pen() const {
    // A negative or endless width cannot be stroked; like a zero width it gives a hairline.
    const double width = std::isfinite(strokeWidth) && strokeWidth > 0 ? strokeWidth : 0.0;
    // The SVG miter join bevels a corner beyond the limit instead of cutting its tip off,
    // which is how the exported SVG draws it too.
    QPen pen(QColor::fromRgba(color), width, Qt::SolidLine, Qt::FlatCap, Qt::SvgMiterJoin);
    pen.setMiterLimit(miterLimit);
    return pen;
}

void Paint::drawPath(QPainter& canvas, const QPainterPath& path) const {
    canvas.setCompositionMode(blendMode);
    if (style == PaintingStyle::fill) {
        canvas.setPen(Qt::NoPen);
        canvas.setBrush(QColor::fromRgba(color));
    } else {
        canvas.setPen(pen());
        canvas.setBrush(Qt::NoBrush);
    }
    canvas.drawPath(path);
}

void Paint::drawLine(QPainter& canvas, QPointF from, QPointF to) const {
    canvas.setCompositionMode(blendMode);
    canvas.setPen(pen());
    canvas.drawLine(from, to);
}
