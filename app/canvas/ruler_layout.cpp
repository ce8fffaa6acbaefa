#include "canvas/ruler_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

QLineF tickLine(Qt::Orientation orientation, int offset, int tickLength) {
    if (orientation == Qt::Horizontal)
        return QLineF(offset, 0, offset, tickLength);
    return QLineF(0, offset, tickLength, offset);
}

QPointF labelTopLeft(Qt::Orientation orientation, int offset) {
    const int along = offset - ruler_metrics::labelLead;
    if (orientation == Qt::Horizontal)
        return QPointF(along, ruler_metrics::labelOffset);
    return QPointF(ruler_metrics::labelOffset, along);
}

QRectF stripRect(Qt::Orientation orientation, double length) {
    if (orientation == Qt::Horizontal)
        return QRectF(0, 0, length, ruler_metrics::thickness);
    return QRectF(0, 0, ruler_metrics::thickness, length);
}

// Offsets are whole pixels counted in int: beyond that no screen reaches.
double clampedOffset(double offset) {
    return std::fmin(std::fmax(offset, 0.0), std::numeric_limits<int>::max());
}

} // namespace

QRectF RulerLayout::bounds() const {
    QRectF result = strip;
    for (const RulerLabel& label : labels)
        result |= label.rect;
    return result;
}

QFont rulerLabelFont() {
    QFont font;
    font.setPixelSize(ruler_metrics::labelPixelSize);
    return font;
}

RulerLabel rulerLabel(Qt::Orientation orientation, int offset, const QFontMetricsF& metrics) {
    const QString text = QString::number(offset);
    const QSizeF size(metrics.horizontalAdvance(text), metrics.height());
    return {text, QRectF(labelTopLeft(orientation, offset), size)};
}

RulerLayout layoutRuler(Qt::Orientation orientation, double length, const QFontMetricsF& metrics,
                        RulerSpan span) {
    RulerLayout layout;
    layout.strip = stripRect(orientation, length);
    constexpr long long spacing = ruler_metrics::tickSpacing;
    const long long first =
        static_cast<long long>(std::ceil(clampedOffset(span.first) / spacing)) * spacing;
    const double last =
        std::fmin(span.last, static_cast<double>(first + ruler_metrics::longestSpan));
    layout.span = {span.first, last};
    const auto end = static_cast<long long>(std::trunc(clampedOffset(std::fmin(length, last))));
    for (long long offset = first; offset <= end; offset += spacing) {
        const int at = static_cast<int>(offset);
        if (at % ruler_metrics::labelSpacing != 0) {
            layout.ticks.append(tickLine(orientation, at, ruler_metrics::shortTickLength));
            continue;
        }
        layout.ticks.append(tickLine(orientation, at, ruler_metrics::longTickLength));
        layout.labels.append(rulerLabel(orientation, at, metrics));
    }
    return layout;
}
