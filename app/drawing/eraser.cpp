#include "eraser.h"

#include "outline.h"

Eraser::Eraser(QPointF center, quint32 color, PaintingStyle paintingStyle, double strokeWidth,
               QList<QPointF> points)
    : DrawStep(StepKind::eraser, center, color, paintingStyle, strokeWidth),
      points_(std::move(points)) {}

void Eraser::updatePath() {
    QPainterPath path;
    outline::addStroke(path, points_);
    setPath(std::move(path));
}

StepPtr Eraser::clone() const {
    return std::make_shared<Eraser>(center(), color(), paintingStyle(), strokeWidth(), points_);
}
