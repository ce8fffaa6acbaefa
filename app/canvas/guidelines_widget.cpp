/*
 * Paints the guides, the caught lines and the label over the canvas, and keeps most repaints down
 * to the strips that changed. When one of the provider's lists notifies, the widget swaps in a
 * fresh copy and updates the pixels of the old and new lines; paintEvent() reads only these
 * copies. Updating and painting both go through shownX() and shownY(), so the strip marked for
 * repainting is the one the line fills. A new view moves the lines, so it repaints everything.
 */
#include "canvas/guidelines_widget.h"

#include "canvas/pointer_label.h"
#include "layers/guidelines_provider.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

GuidelinesWidget::GuidelinesWidget(const GuidelinesProvider& provider, QWidget* parent)
    : QWidget(parent), provider_(provider), vertical_(provider.verticalGuidelines().value()),
      horizontal_(provider.horizontalGuidelines().value()) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(&provider.verticalGuidelines(), &Observable::changed, this,
            &GuidelinesWidget::takeVertical);
    connect(&provider.horizontalGuidelines(), &Observable::changed, this,
            &GuidelinesWidget::takeHorizontal);
    connect(&provider, &Observable::changed, this, qOverload<>(&QWidget::update));
}

// Only the lines that come and go are painted again, and so is the canvas beneath them: a
// full repaint of a large drawing at every step of a drag would be felt.
void GuidelinesWidget::takeVertical() {
    // The old positions are needed to erase their lines: when a guide moves from 100 to 120, both
    // columns are updated.
    const QList<int> before = std::exchange(vertical_, provider_.verticalGuidelines().value());
    for (int x : before + vertical_)
        updateColumn(x);
}

void GuidelinesWidget::takeHorizontal() {
    const QList<int> before = std::exchange(horizontal_, provider_.horizontalGuidelines().value());
    for (int y : before + horizontal_)
        updateRow(y);
}

void GuidelinesWidget::updateColumn(double x) {
    update(QRect(shownX(x), 0, 1, height()));
}

void GuidelinesWidget::updateRow(double y) {
    update(QRect(0, shownY(y), width(), 1));
}

void GuidelinesWidget::setView(const ViewTransform& view) {
    view_ = view;
    update();
}

void GuidelinesWidget::showCaught(const snapping::Caught& caught) {
    if (caught == caught_)
        return;
    const snapping::Caught before = std::exchange(caught_, caught);
    // The lines let go must lose the highlight and the new ones gain it, so both sets are updated.
    for (const snapping::Caught& lines : {before, caught_}) {
        if (lines.x)
            updateColumn(*lines.x);
        if (lines.y)
            updateRow(*lines.y);
    }
}

void GuidelinesWidget::showLabel(const QString& text, QPoint pointer) {
    // labelArea_ still holds the old place here; updating only after the change would leave the
    // old label on screen.
    update(labelArea_);
    label_ = text;
    labelArea_ = pointer_label::place(fontMetrics(), text, pointer, size());
    update(labelArea_);
}

QColor GuidelinesWidget::caughtColor() {
    return QColor(0, 120, 215);
}

// Lines far off the screen are painted just beyond its edge, where no whole number overflows.
int GuidelinesWidget::shownX(double x) const {
    const double shown = std::floor(view_.toScreen(QPointF(x, 0)).x());
    // The clamp must come before the cast. In a widget 800 wide, -50000 becomes -2 and a huge
    // value 801, both outside the visible 0 to 799.
    return static_cast<int>(std::clamp(shown, -2.0, width() + 1.0));
}

int GuidelinesWidget::shownY(double y) const {
    const double shown = std::floor(view_.toScreen(QPointF(0, y)).y());
    return static_cast<int>(std::clamp(shown, -2.0, height() + 1.0));
}

void GuidelinesWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (int x : vertical_)
        painter.fillRect(QRect(shownX(x), 0, 1, height()), Qt::black);
    for (int y : horizontal_)
        painter.fillRect(QRect(0, shownY(y), width(), 1), Qt::black);
    // Painted after the guides, so that the highlight covers a black line at the same place; the
    // label comes last, on top of both.
    if (caught_.x)
        painter.fillRect(QRect(shownX(*caught_.x), 0, 1, height()), caughtColor());
    if (caught_.y)
        painter.fillRect(QRect(0, shownY(*caught_.y), width(), 1), caughtColor());
    paintLabel(painter);
}

void GuidelinesWidget::paintLabel(QPainter& painter) const {
    pointer_label::paint(painter, labelArea_, label_);
}
