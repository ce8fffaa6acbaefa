#pragma once

#include "step.h"

#include <QList>

// A star of numberOfSides tips at outerRadius and as many notches at innerRadius about
// center; with rotation 0 the first tip points straight up.
class Star : public DrawStep {
public:
    Star(QPointF center, quint32 color, PaintingStyle paintingStyle, double strokeWidth,
         QList<QPointF> points, qint64 innerRadius, qint64 outerRadius, qint64 numberOfSides);

    // The point where the shape was created; no part of the geometry.
    const QList<QPointF>& points() const { return points_; }
    void setPoints(QList<QPointF> points) { points_ = std::move(points); }
    qint64 innerRadius() const { return innerRadius_; }
    void setInnerRadius(qint64 radius) { innerRadius_ = radius; }
    qint64 outerRadius() const { return outerRadius_; }
    void setOuterRadius(qint64 radius) { outerRadius_ = radius; }
    qint64 numberOfSides() const { return numberOfSides_; }
    void setNumberOfSides(qint64 sides) { numberOfSides_ = sides; }

    // Tips and notches in canvas coordinates, alternating, in outline order.
    QList<QPointF> getTransformedPoints() const;

    void updatePath() override;
    StepPtr clone() const override;
    Json toJson() const override;
    QString toSvgPath() const override;
    static std::shared_ptr<Star> fromJson(JsonView json, int depth = 0);
    bool scaleBy(double sx, double sy) override;

private:
    QList<QPointF> points_;
    qint64 innerRadius_;
    qint64 outerRadius_;
    qint64 numberOfSides_;
};
