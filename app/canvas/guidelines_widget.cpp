#include "canvas/guidelines_widget.h"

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

void GuidelinesWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (int x : vertical_) {
        const double shown = std::floor(view_.toScreen(QPointF(x, 0)).x());
        painter.fillRect(QRectF(shown, 0, 1, height()), Qt::black);
    }
    for (int y : horizontal_) {
        const double shown = std::floor(view_.toScreen(QPointF(0, y)).y());
        painter.fillRect(QRectF(0, shown, width(), 1), Qt::black);
    }
}
