#include "canvas/ruler.h"

#include <QPainter>

Ruler::Ruler(Qt::Orientation orientation, double length, QWidget* parent)
    : QWidget(parent), orientation_(orientation),
      layout_(layoutRuler(orientation, length, QFontMetricsF(rulerLabelFont()))) {
    // The overhanging labels must not swallow presses meant for what lies beside the strip.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const QRect bounds = layout_.bounds().toAlignedRect();
    stripOffset_ = -bounds.topLeft();
    setFixedSize(bounds.size());
}

void Ruler::moveStripTo(QPoint topLeft) {
    move(topLeft - stripOffset_);
}

QRectF Ruler::stripGeometry() const {
    return layout_.strip.translated(pos() + stripOffset_);
}

void Ruler::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.translate(stripOffset_);
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::FlatCap));
    painter.drawLines(layout_.ticks);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(rulerLabelFont());
    for (const RulerLabel& label : layout_.labels)
        painter.drawText(label.rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, label.text);
}
