#include "canvas/guidelines_widget.h"

#include "canvas/pointer_label.h"
#include "layers/guidelines_provider.h"

#include <QPainter>

#include <cmath>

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

void GuidelinesWidget::takeVertical() {
    vertical_ = provider_.verticalGuidelines().value();
    update();
}

void GuidelinesWidget::takeHorizontal() {
    horizontal_ = provider_.horizontalGuidelines().value();
    update();
}

void GuidelinesWidget::setView(const ViewTransform& view) {
    view_ = view;
    update();
}

void GuidelinesWidget::showCaught(const snapping::Caught& caught) {
    if (caught == caught_)
        return;
    caught_ = caught;
    update();
}

void GuidelinesWidget::showLabel(const QString& text, QPoint pointer) {
    update(labelArea_);
    label_ = text;
    labelArea_ = pointer_label::place(fontMetrics(), text, pointer, size());
    update(labelArea_);
}

QColor GuidelinesWidget::caughtColor() {
    return QColor(0, 120, 215);
}

int GuidelinesWidget::shownX(double x) const {
    return static_cast<int>(std::floor(view_.toScreen(QPointF(x, 0)).x()));
}

int GuidelinesWidget::shownY(double y) const {
    return static_cast<int>(std::floor(view_.toScreen(QPointF(0, y)).y()));
}

void GuidelinesWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (int x : vertical_)
        painter.fillRect(QRect(shownX(x), 0, 1, height()), Qt::black);
    for (int y : horizontal_)
        painter.fillRect(QRect(0, shownY(y), width(), 1), Qt::black);
    if (caught_.x)
        painter.fillRect(QRect(shownX(*caught_.x), 0, 1, height()), caughtColor());
    if (caught_.y)
        painter.fillRect(QRect(0, shownY(*caught_.y), width(), 1), caughtColor());
    paintLabel(painter);
}

void GuidelinesWidget::paintLabel(QPainter& painter) const {
    pointer_label::paint(painter, labelArea_, label_);
}
