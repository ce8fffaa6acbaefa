#include "pen.h"

#include "scaling.h"

#include <cmath>

Pen::Pen(QPointF center, quint32 color, PaintingStyle paintingStyle, double strokeWidth,
         QList<QPointF> points)
    : DrawStep(StepKind::pen, center, color, paintingStyle, strokeWidth),
      points_(std::move(points)) {}

QPointF Pen::rotatePoint(QPointF point, double cosR, double sinR) const {
    const QPointF c = center();
    const double x = point.x() - c.x();
    const double y = point.y() - c.y();
    return {c.x() + x * cosR - y * sinR, c.y() + x * sinR + y * cosR};
}

void Pen::updatePath() {
    const double cosR = std::cos(rotation());
    const double sinR = std::sin(rotation());
    QPainterPath& path = resetPath();
    if (points_.isEmpty())
        return;
    path.moveTo(rotatePoint(points_.first(), cosR, sinR));
    for (const QPointF& p : std::as_const(points_))
        path.lineTo(rotatePoint(p, cosR, sinR));
}

void Pen::updatePathWhileMoving(QPointF delta) {
    for (QPointF& p : points_)
        p += delta;
    updatePath();
}

StepPtr Pen::clone() const {
    auto copy = std::make_shared<Pen>(center(), color(), paintingStyle(), strokeWidth(), points_);
    copy->setContour(cloneContour());
    return copy;
}

void Pen::moveBy(QPointF delta, QPointF) {
    setCenter(center() + delta);
    updatePathWhileMoving(delta);
}

bool Pen::scaleBy(double sx, double sy) {
    QList<QPointF> scaled;
    scaled.reserve(points_.size());
    for (const QPointF& p : std::as_const(points_)) {
        const QPointF q = scaling::scalePoint(p, center(), sx, sy);
        if (!scaling::isFinite(q))
            return false;
        scaled.append(q);
    }
    points_ = std::move(scaled);
    return true;
}
