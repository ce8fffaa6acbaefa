/*
 * Paints a tool button as a colour field in layers: a checkerboard, the ARGB colour blended over
 * it, then a frame that is thicker and highlighted under the mouse or with the focus.
 */
#include "color_swatch.h"

#include <QPainter>
#include <QPalette>

namespace {

constexpr int kSquare = 4;

// Rows and columns are counted from the area's corner: offsets 8 across and 4 down give 2 + 1, an
// odd sum, so that square is grey. Squares at the edge are clipped to the area.
void paintCheckerboard(QPainter& painter, const QRect& area) {
    painter.fillRect(area, Qt::white);
    for (int y = area.top(); y <= area.bottom(); y += kSquare)
        for (int x = area.left(); x <= area.right(); x += kSquare)
            if (((x - area.left()) / kSquare + (y - area.top()) / kSquare) % 2 == 1)
                painter.fillRect(QRect(x, y, kSquare, kSquare).intersected(area), Qt::lightGray);
}

} // namespace

ColorSwatch::ColorSwatch(QWidget* parent) : QToolButton(parent) {
    setCursor(Qt::PointingHandCursor);
}

void ColorSwatch::setColor(quint32 argb) {
    if (argb == color_)
        return;
    color_ = argb;
    update();
}

QSize ColorSwatch::sizeHint() const {
    const int height = fontMetrics().height() + 6;
    return {height * 3 / 2, height};
}

void ColorSwatch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // A swatch that cannot be chosen fades, as disabled text does.
    if (!isEnabled())
        painter.setOpacity(0.3);
    const QRect area = rect().adjusted(2, 2, -2, -2);
    paintCheckerboard(painter, area);
    painter.fillRect(area, QColor::fromRgba(color_));
    const bool marked = hasFocus() || underMouse();
    painter.setPen(
        QPen(palette().color(marked ? QPalette::Highlight : QPalette::Dark), marked ? 2 : 1));
    painter.setBrush(Qt::NoBrush);
    // A drawn rectangle's outline reaches one pixel past its width and height, hence the shorter
    // sides.
    painter.drawRect(area.adjusted(0, 0, -1, -1));
}
