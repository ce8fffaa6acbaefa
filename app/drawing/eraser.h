#pragma once

#include "step.h"

#include <QList>

// A stroke that clears what lies under it. It ignores rotation, and moving or scaling it
// leaves its points where they are.
class Eraser : public DrawStep {
public:
    Eraser(QPointF center, quint32 color, PaintingStyle paintingStyle, double strokeWidth,
           QList<QPointF> points);

    const QList<QPointF>& points() const { return points_; }
    void setPoints(QList<QPointF> points) { points_ = std::move(points); }
    void addPoint(QPointF point) { points_.append(point); }

    void updatePath() override;
    StepPtr clone() const override;
    Json toJson() const override;
    QString toSvgPath() const override;
    static std::shared_ptr<Eraser> fromJson(JsonView json, int depth = 0);

private:
    QList<QPointF> points_;
};
