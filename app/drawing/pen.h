#pragma once

#include "step.h"

#include <QList>

// A free-hand stroke through its points in drawing order, turned about center by rotation.
class Pen : public DrawStep {
public:
    Pen(QPointF center, quint32 color, PaintingStyle paintingStyle, double strokeWidth,
        QList<QPointF> points);

    const QList<QPointF>& points() const { return points_; }
    void setPoints(QList<QPointF> points) { points_ = std::move(points); }
    void addPoint(QPointF point) { points_.append(point); }

    // point turned about center by the angle whose cosine and sine are given.
    QPointF rotatePoint(QPointF point, double cosR, double sinR) const;

    // Shifts every point by delta in place and rebuilds the path.
    void updatePathWhileMoving(QPointF delta);

    // The pen's contour, if any, is not rebuilt here.
    void updatePath() override;
    StepPtr clone() const override;
    Json toJson() const override;
    QString toSvgPath() const override;
    static std::shared_ptr<Pen> fromJson(JsonView json, int depth = 0);
    void moveBy(QPointF delta, QPointF newPosition) override;
    bool scaleBy(double sx, double sy) override;

private:
    QList<QPointF> points_;
};
