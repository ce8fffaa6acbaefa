#include "canvas/ruler.h"

#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace {

// Room for the labels that hang over the far end of the longest ruler.
constexpr int kLongestRuler = QWIDGETSIZE_MAX - 100;

// How far a label reaches back from the tick it belongs to: a tick just before the painted
// stretch may still show its label there.
constexpr double kLabelReach = 60;

} // namespace

Ruler::Ruler(Qt::Orientation orientation, double length, QWidget* parent)
    : QWidget(parent), orientation_(orientation),
      length_(std::fmin(std::fmax(length, 0.0), kLongestRuler)), metrics_(rulerLabelFont()),
      layout_(layoutRuler(orientation, length_, metrics_)) {
    // The overhanging labels must not swallow presses meant for what lies beside the strip.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const QRect bounds = widgetBounds().toAlignedRect();
    stripOffset_ = -bounds.topLeft();
    setFixedSize(bounds.size());
}

// The whole ruler's extent, also where it is not laid out yet: the label of its last long
// tick is the widest.
QRectF Ruler::widgetBounds() const {
    const int lastLabelled = static_cast<int>(std::trunc(length_)) / ruler_metrics::labelSpacing *
                             ruler_metrics::labelSpacing;
    return layout_.bounds() | rulerLabel(orientation_, lastLabelled, metrics_).rect;
}

void Ruler::moveStripTo(QPoint topLeft) {
    move(topLeft - stripOffset_);
}

QRectF Ruler::stripGeometry() const {
    return layout_.strip.translated(pos() + stripOffset_);
}

// A stretch outside the one laid out is laid out anew, from a little before it.
void Ruler::layOutAround(const QRect& painted) {
    const QRectF inStrip = QRectF(painted).translated(-stripOffset_);
    const bool horizontal = orientation_ == Qt::Horizontal;
    const double first =
        std::fmax(0.0, (horizontal ? inStrip.left() : inStrip.top()) - kLabelReach);
    const double last = std::fmin(horizontal ? inStrip.right() : inStrip.bottom(), length_);
    if (first >= layout_.span.first && last <= layout_.span.last)
        return;
    const double from = std::fmax(0.0, first - ruler_metrics::longestSpan / 4.0);
    layout_ =
        layoutRuler(orientation_, length_, metrics_, {from, from + ruler_metrics::longestSpan});
}

void Ruler::paintEvent(QPaintEvent* event) {
    layOutAround(event->rect());
    QPainter painter(this);
    painter.translate(stripOffset_);
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::FlatCap));
    painter.drawLines(layout_.ticks);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(rulerLabelFont());
    for (const RulerLabel& label : layout_.labels)
        painter.drawText(label.rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, label.text);
}
