#include "canvas/ruler_layout.h"

#include <cmath>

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

RulerLayout layoutRuler(Qt::Orientation orientation, double length, const QFontMetricsF& metrics) {
    RulerLayout layout;
    layout.strip = stripRect(orientation, length);
    const auto end = static_cast<long long>(std::trunc(length));
    for (long long offset = 0; offset <= end; offset += ruler_metrics::tickSpacing) {
        const int at = static_cast<int>(offset);
        if (at % ruler_metrics::labelSpacing != 0) {
            layout.ticks.append(tickLine(orientation, at, ruler_metrics::shortTickLength));
            continue;
        }
        layout.ticks.append(tickLine(orientation, at, ruler_metrics::longTickLength));
        const QString text = QString::number(at);
        const QSizeF size(metrics.horizontalAdvance(text), metrics.height());
        layout.labels.append({text, QRectF(labelTopLeft(orientation, at), size)});
    }
    return layout;
}
