#include "canvas/ruler.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

Ruler::Ruler(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), orientation_(orientation), metrics_(rulerLabelFont()) {
    // A press on a ruler belongs to what lies beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (orientation_ == Qt::Horizontal)
        setFixedHeight(thickness());
    else
        setFixedWidth(thickness());
}

Ruler::Ruler(Qt::Orientation orientation, double pageLength, QWidget* parent)
    : Ruler(orientation, parent) {
    setPageLength(pageLength);
}

void Ruler::moveStripTo(QPoint topLeft) {
    const int lead = ruler_metrics::labelLead;
    setView(1, lead);
    const double covered = std::isfinite(pageLength_) ? std::fmax(pageLength_, 0.0) : 0.0;
    const int length = static_cast<int>(std::fmin(
        std::ceil(lead + covered + widestRulerLabel(pageLength_, metrics_)), QWIDGETSIZE_MAX));
    if (orientation_ == Qt::Horizontal)
        setGeometry(topLeft.x() - lead, topLeft.y(), length, thickness());
    else
        setGeometry(topLeft.x(), topLeft.y() - lead, thickness(), length);
}

void Ruler::setPageLength(double documentLength) {
    if (documentLength == pageLength_)
        return;
    pageLength_ = documentLength;
    if (orientation_ == Qt::Vertical)
        setFixedWidth(thickness());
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
    update(pointerMark());
    pointer_ = documentPosition;
    update(pointerMark());
}

int Ruler::thickness() const {
    if (orientation_ == Qt::Horizontal)
        return ruler_metrics::thickness;
    const double needed = ruler_metrics::labelOffset + widestRulerLabel(pageLength_, metrics_) +
                          ruler_metrics::labelTrail;
    return std::max(ruler_metrics::thickness, static_cast<int>(std::ceil(needed)));
}

int Ruler::along(QPoint point) const {
    return orientation_ == Qt::Horizontal ? point.x() : point.y();
}

QRect Ruler::pointerMark() const {
    if (!pointer_)
        return {};
    const double at = origin_ + *pointer_ * zoom_;
    const int length = along(QPoint(width(), height()));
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
    const RulerLayout layout =
        layoutRuler(orientation_, zoom_, origin_ - start, length, pageLength_, metrics_);
    painter.save();
    painter.translate(orientation_ == Qt::Horizontal ? QPoint(start, 0) : QPoint(0, start));
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::FlatCap));
    painter.drawLines(layout.ticks);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(rulerLabelFont());
    for (const RulerLabel& label : layout.labels)
        painter.drawText(label.rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, label.text);
    painter.restore();
}
