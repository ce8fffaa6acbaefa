/*
 * Paints each icon when it is asked for, from lines in a 24 × 24 coordinate square. Every shape is
 * a lambda handed to paintIcon, which prepares the pixmap, the scale and the pen before calling
 * it, so the shapes hold only coordinates. The toolbar icons go through iconOf at one fixed pixel
 * size, while brokenImage passes on the size its caller wants.
 */
#include "page_icons.h"

#include <QPainter>
#include <QPainterPath>

#include <functional>

namespace page_icons {

namespace {

constexpr int kGrid = 24;      // every icon is drawn on a 24 × 24 grid
constexpr int kPixelSize = 48; // and rendered at twice that for sharp edges on dense screens

QPixmap paintIcon(int size, const std::function<void(QPainter&)>& draw) {
    // A new pixmap has undefined contents, so it is cleared before anything is drawn. The scale
    // then maps grid units to pixels: at size 48 it is 2, and the pen of width 2 comes out 4
    // pixels wide.
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(double(size) / kGrid, double(size) / kGrid);
    painter.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    draw(painter);
    return pixmap;
}

QIcon iconOf(const std::function<void(QPainter&)>& draw) {
    return QIcon(paintIcon(kPixelSize, draw));
}

} // namespace

QIcon back() {
    return iconOf([](QPainter& p) {
        p.drawLine(QPointF(20, 12), QPointF(4, 12));
        p.drawPolyline(QPolygonF({{11, 5}, {4, 12}, {11, 19}}));
    });
}

QIcon share() {
    return iconOf([](QPainter& p) {
        const QPointF top(18, 5), middle(6, 12), bottom(18, 19);
        p.drawLine(middle, top);
        p.drawLine(middle, bottom);
        // The brush is set after the lines, and fills only the dots.
        p.setBrush(Qt::black);
        for (const QPointF& dot : {top, middle, bottom})
            p.drawEllipse(dot, 2.5, 2.5);
    });
}

QIcon trash() {
    return iconOf([](QPainter& p) {
        p.drawLine(QPointF(4, 6), QPointF(20, 6));
        p.drawPolyline(QPolygonF({{9, 6}, {9, 3}, {15, 3}, {15, 6}}));
        p.drawPolyline(QPolygonF({{6, 6}, {7, 21}, {17, 21}, {18, 6}}));
        p.drawLine(QPointF(10, 10), QPointF(10, 17));
        p.drawLine(QPointF(14, 10), QPointF(14, 17));
    });
}

QPixmap brokenImage(int size) {
    return paintIcon(size, [](QPainter& p) {
        // Replaces the black pen of paintIcon; the width is still in grid units, so at size 96 it
        // is 6 pixels.
        p.setPen(QPen(Qt::darkGray, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({{11, 3}, {3, 3}, {3, 21}, {9, 21}}));
        p.drawPolyline(QPolygonF({{15, 3}, {21, 3}, {21, 21}, {13, 21}}));
        p.drawPolyline(QPolygonF({{11, 3}, {13, 8}, {10, 12}, {14, 16}, {11, 21}}));
        p.drawPolyline(QPolygonF({{5, 18}, {8, 13}, {10, 15}}));
        p.drawEllipse(QPointF(17, 8), 1.5, 1.5);
    });
}

} // namespace page_icons
