#include "canvas_scroll_area.h"

#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

constexpr int kLineStep = 20;
// One notch of a common mouse wheel, in eighths of a degree.
constexpr int kNotch = 120;

} // namespace

CanvasScrollArea::CanvasScrollArea(QWidget* body, QWidget* parent) : QScrollArea(parent) {
    setObjectName(QStringLiteral("canvasScrollArea"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setWidget(body);
    viewport()->setAutoFillBackground(false);
    body->setAutoFillBackground(false);
    horizontalScrollBar()->setSingleStep(kLineStep);
    verticalScrollBar()->setSingleStep(kLineStep);
}

// A scroll bar would turn Shift and the wheel into page steps up and down; here they scroll
// sideways by lines, as in most programs.
void CanvasScrollArea::wheelEvent(QWheelEvent* event) {
    if (!(event->modifiers() & Qt::ShiftModifier)) {
        QScrollArea::wheelEvent(event);
        return;
    }
    const QPoint pixels = event->pixelDelta();
    const QPoint angle = event->angleDelta();
    int moved = 0;
    if (!pixels.isNull()) {
        moved = pixels.y() != 0 ? pixels.y() : pixels.x();
    } else {
        const int notches = angle.y() != 0 ? angle.y() : angle.x();
        moved = notches * QApplication::wheelScrollLines() * kLineStep / kNotch;
    }
    QScrollBar* bar = horizontalScrollBar();
    bar->setValue(bar->value() - moved);
    event->accept();
}
