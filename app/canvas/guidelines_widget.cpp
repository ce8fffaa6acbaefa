#include "canvas/guidelines_widget.h"

#include "layers/guidelines_provider.h"

#include <QPainter>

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

void GuidelinesWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPointF origin = provider_.originPoint();
    for (int x : vertical_)
        painter.fillRect(QRectF(origin.x() + x, 0, 1, height()), Qt::black);
    for (int y : horizontal_)
        painter.fillRect(QRectF(0, origin.y() + y, width(), 1), Qt::black);
}
