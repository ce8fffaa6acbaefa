/*
 * Places and paints a small text box near the pointer. place() measures the text and yields the
 * rectangle that paint() then fills, an empty one standing for nothing to draw.
 */
#include "canvas/pointer_label.h"

#include <QFontMetrics>
#include <QPainter>

namespace pointer_label {
namespace {

constexpr QPoint kOffset(16, 16);
constexpr int kPadding = 4;

} // namespace

QRect place(const QFontMetrics& metrics, const QString& text, QPoint pointer, QSize within) {
    if (text.isEmpty())
        return {};
    const QSize size = metrics.size(Qt::TextSingleLine, text) + QSize(2 * kPadding, 2 * kPadding);
    QRect area(pointer + kOffset, size);
    // Each axis flips on its own: with the pointer at x 190 in a width of 200, the box would start
    // at 206, so its right edge moves to 174.
    if (area.right() > within.width())
        area.moveRight(pointer.x() - kOffset.x());
    if (area.bottom() > within.height())
        area.moveBottom(pointer.y() - kOffset.y());
    return area;
}

void paint(QPainter& painter, const QRect& area, const QString& text) {
    if (area.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(0, 0, 0, 96));
    painter.setBrush(QColor(255, 255, 255, 230));
    // The half-pixel inset centres the one-pixel outline on pixels and keeps it inside area.
    painter.drawRoundedRect(QRectF(area).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    painter.setPen(Qt::black);
    painter.drawText(area, Qt::AlignCenter, text);
    painter.restore();
}

} // namespace pointer_label
