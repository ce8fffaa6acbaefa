/*
 * Paints a ruler strip and repaints as little as it can. The setters store the view, page length
 * or pointer and request an update only on a real change; paintEvent() then fills the background
 * and draws the edge, the marks and the pointer line, in that order, so the pointer line lies on
 * top. along() picks the coordinate that runs with the ruler, which lets both orientations share
 * the arithmetic.
 */
#include "canvas/ruler.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

Ruler::Ruler(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), orientation_(orientation), metrics_(rulerLabelFont()) {
    // Qt no longer clears the background with this set, so paintEvent() has to fill the whole
    // painted rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (orientation_ == Qt::Horizontal)
        setFixedHeight(thickness());
    else
        setFixedWidth(thickness());
}

void Ruler::setPageLength(double documentLength) {
    if (documentLength == pageLength_)
        return;
    pageLength_ = documentLength;
    update();
}

void Ruler::setView(double zoom, double origin) {
    if (zoom == zoom_ && origin == origin_)
        return;
    zoom_ = zoom;
    origin_ = origin;
    update();
}

void Ruler::setPointer(std::optional<double> documentPosition) {
    if (documentPosition == pointer_)
        return;
    // pointerMark() reads pointer_, so the old line is invalidated before the assignment and the
    // new one after it; otherwise the old line would stay on screen.
    update(pointerMark());
    pointer_ = documentPosition;
    update(pointerMark());
}

int Ruler::thickness() const {
    return ruler_metrics::thickness;
}

int Ruler::along(QPoint point) const {
    return orientation_ == Qt::Horizontal ? point.x() : point.y();
}

QRect Ruler::pointerMark() const {
    if (!pointer_)
        return {};
    const double at = origin_ + *pointer_ * zoom_;
    const int length = along(QPoint(width(), height()));
    // Written as a negation so that a NaN position also gives an empty mark and never reaches
    // lround().
    if (!(at >= 0 && at < length))
        return {};
    const int pixel = static_cast<int>(std::lround(at));
    if (orientation_ == Qt::Horizontal)
        return QRect(pixel, 0, 1, height());
    return QRect(0, pixel, width(), 1);
}

void Ruler::paintEvent(QPaintEvent* event) {
    const QRect painted = event->rect();
    QPainter painter(this);
    painter.fillRect(painted, palette().window());
    paintFacingEdge(painter);
    paintMarks(painter, painted);
    painter.fillRect(pointerMark(), palette().highlight());
}

void Ruler::paintFacingEdge(QPainter& painter) const {
    const QRect edge = orientation_ == Qt::Horizontal ? QRect(0, height() - 1, width(), 1)
                                                      : QRect(width() - 1, 0, 1, height());
    painter.fillRect(edge, palette().mid());
}

// The painted stretch is laid out on its own, so a long ruler costs what is painted of it.
void Ruler::paintMarks(QPainter& painter, const QRect& painted) const {
    const int start = along(painted.topLeft());
    const int length = along(QPoint(painted.width(), painted.height()));
    // The layout counts from the start of the painted stretch. With origin_ 20 and painting from
    // 300, it gets -280, and the translation by 300 below puts document 0 back at 20.
    const RulerLayout layout =
        layoutRuler(orientation_, zoom_, origin_ - start, length, pageLength_, metrics_);
    painter.save();
    painter.translate(orientation_ == Qt::Horizontal ? QPoint(start, 0) : QPoint(0, start));
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::FlatCap));
    painter.drawLines(layout.ticks);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(rulerLabelFont());
    for (const RulerLabel& label : layout.labels)
        paintLabel(painter, label);
    painter.restore();
}

void Ruler::paintLabel(QPainter& painter, const RulerLabel& label) const {
    constexpr int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip;
    if (orientation_ == Qt::Horizontal) {
        painter.drawText(label.rect, flags, label.text);
        return;
    }
    painter.save();
    // After moving to the box's bottom left and turning by -90 degrees, the text's x axis points
    // up the ruler and its y axis to the right. Width and height therefore swap: a box 8 wide and
    // 20 high takes text laid out as 20 by 8.
    painter.translate(label.rect.bottomLeft());
    painter.rotate(-90);
    painter.drawText(QRectF(0, 0, label.rect.height(), label.rect.width()), flags, label.text);
    painter.restore();
}
