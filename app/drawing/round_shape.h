/*
 * Holds an ellipse as two radii around the inherited centre and angle, and supplies the DrawStep
 * operations for it.
 */
#pragma once

#include "step.h"

// An ellipse about center with the two radii, turned by rotation.
class RoundShape : public DrawStep {
public:
    RoundShape(QPointF center, quint32 color, PaintingStyle paintingStyle, double strokeWidth,
               double radiusX, double radiusY);

    double radiusX() const { return radiusX_; }
    // Changes the number only; path() keeps the old outline until updatePath() runs.
    void setRadiusX(double radius) { radiusX_ = radius; }
    double radiusY() const { return radiusY_; }
    void setRadiusY(double radius) { radiusY_ = radius; }

    void updatePath() override;
    StepPtr clone() const override;
    Json toJson() const override;
    QString toSvgPath() const override;
    static std::shared_ptr<RoundShape> fromJson(JsonView json, int depth = 0);
    bool scaleBy(double sx, double sy) override;

private:
    // Kept as a double, so scaling does not cut off fractions as it does for the integer radii of
    // Star.
    double radiusX_;
    double radiusY_;
};
