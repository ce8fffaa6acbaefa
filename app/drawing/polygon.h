#pragma once

#include "step.h"

#include <QList>

// A regular outline of numberOfSides vertices on the ellipse of full extents width x height,
// turned about center by rotation; vertex 0 lies on the shape's positive x axis.
class Polygon : public DrawStep {
public:
    Polygon(QPointF center, quint32 color, PaintingStyle paintingStyle, double strokeWidth,
            QList<QPointF> points, qint64 width, qint64 height, qint64 numberOfSides);

    // The point where the shape was created; no part of the geometry.
    const QList<QPointF>& points() const { return points_; }
    void setPoints(QList<QPointF> points) { points_ = std::move(points); }
    qint64 width() const { return width_; }
    void setWidth(qint64 width) { width_ = width; }
    qint64 height() const { return height_; }
    void setHeight(qint64 height) { height_ = height; }
    qint64 numberOfSides() const { return numberOfSides_; }
    void setNumberOfSides(qint64 sides) { numberOfSides_ = sides; }

    // The outline vertices in canvas coordinates, in outline order.
    QList<QPointF> getTransformedPoints() const;
    // offset turned about the origin by rotation.
    QPointF rotatePoint(QPointF offset) const;

    void updatePath() override;
    StepPtr clone() const override;
    Json toJson() const override;
    QString toSvgPath() const override;
    static std::shared_ptr<Polygon> fromJson(JsonView json, int depth = 0);
    bool scaleBy(double sx, double sy) override;

private:
    QList<QPointF> points_;
    qint64 width_;
    qint64 height_;
    qint64 numberOfSides_;
};
