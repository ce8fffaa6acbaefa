#include "paint.h"

#include "path_drawing.h"

#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>

namespace {

// Miter joins reach at most this many stroke widths from inner to outer corner.
constexpr double miterLimit = 4.0;

// A negative or endless width cannot be stroked; like a zero width it gives a hairline.
double strokedWidth(double width) {
    return std::isfinite(width) && width > 0 ? width : 0.0;
}

// Smoothing colours the pixels an edge passes through, and a little beyond.
constexpr double smoothingReach = 2.0;

} // namespace

double Paint::reach() const {
    if (style == PaintingStyle::fill)
        return smoothingReach;
    // A miter tip stays within the limit in widths of its corner; a hairline is one pixel.
    const double width = std::max(strokedWidth(strokeWidth), 1.0);
    return width * (miterLimit + 0.5) + smoothingReach;
}

double Paint::cornerReach(QPointF in, QPointF out) const {
    if (style == PaintingStyle::fill)
        return smoothingReach;
    const double lengths = std::hypot(in.x(), in.y()) * std::hypot(out.x(), out.y());
    if (!(lengths > 0) || !std::isfinite(lengths))
        return reach();
    // A miter's tip lies half a width over the cosine of half the turn from the corner; past
    // the limit the corner is bevelled, which stays closer.
    const double cosTurn = std::clamp(QPointF::dotProduct(in, out) / lengths, -1.0, 1.0);
    const double halfWidth = std::max(strokedWidth(strokeWidth), 1.0) / 2;
    const double tip = halfWidth / std::sqrt((1 + cosTurn) / 2);
    return std::min(tip + smoothingReach, reach());
}

QPen Paint::pen() const {
    const double width = strokedWidth(strokeWidth);
    // The SVG miter join bevels a corner beyond the limit instead of cutting its tip off,
    // which is how the exported SVG draws it too.
    QPen pen(QColor::fromRgba(color), width, Qt::SolidLine, Qt::FlatCap, Qt::SvgMiterJoin);
    pen.setMiterLimit(miterLimit);
    return pen;
}

QRectF Paint::coveredArea(const QPainterPath& path) const {
    if (style == PaintingStyle::fill)
        return path.boundingRect();
    return coveredOutline(path).boundingRect();
}

QPainterPath Paint::coveredOutline(const QPainterPath& path) const {
    if (style == PaintingStyle::fill)
        return path;
    QPainterPathStroker stroker(pen());
    // A hairline is a pixel wide whatever its width says.
    stroker.setWidth(std::max(stroker.width(), 1.0));
    return stroker.createStroke(path);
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
    path_drawing::draw(canvas, path);
}

void Paint::drawLine(QPainter& canvas, QPointF from, QPointF to) const {
    canvas.setCompositionMode(blendMode);
    canvas.setPen(pen());
    canvas.drawLine(from, to);
}
