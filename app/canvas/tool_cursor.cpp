#include "tool_cursor.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace tool_cursor {
namespace {

// Cursors larger than this are refused by some window systems.
constexpr int kLargestCursor = 256;

// A black ring inside a white one, seen on any drawing.
QCursor eraserCursor(double diameter) {
    const int size = std::clamp(static_cast<int>(std::ceil(diameter)) + 3, 7, kLargestCursor);
    QPixmap ring(size, size);
    ring.fill(Qt::transparent);
    QPainter painter(&ring);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF circle = QRectF(1.5, 1.5, size - 3, size - 3);
    painter.setPen(QPen(Qt::white, 3));
    painter.drawEllipse(circle);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawEllipse(circle);
    return QCursor(ring, size / 2, size / 2);
}

// The pipette icon, its tip at the lower left.
QCursor pipetteCursor() {
    constexpr int kSize = 24;
    const QPixmap icon =
        QIcon(QStringLiteral(":/assets/svg/color_picker.svg")).pixmap(QSize(kSize, kSize));
    if (icon.isNull())
        return QCursor(Qt::CrossCursor);
    return QCursor(icon, 5, 19);
}

} // namespace

QCursor forTool(DrawingTool tool, double eraserDiameter) {
    switch (tool) {
    case DrawingTool::pen:
    case DrawingTool::roundShape:
    case DrawingTool::polygon:
    case DrawingTool::star:
    case DrawingTool::line:
    case DrawingTool::graphic:
        return QCursor(Qt::CrossCursor);
    case DrawingTool::text:
        return QCursor(Qt::IBeamCursor);
    case DrawingTool::eraser:
        return eraserCursor(eraserDiameter);
    case DrawingTool::pipette:
        return pipetteCursor();
    case DrawingTool::none:
    case DrawingTool::objectSelection:
        break;
    }
    return QCursor(Qt::ArrowCursor);
}

} // namespace tool_cursor
