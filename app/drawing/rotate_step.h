/*
 * Turns one object to a stored angle and back, behind the common EditStep interface.
 */
#pragma once

#include "edit_step.h"

// Sets its target's absolute rotation (radians) from startRotation to endRotation.
class RotateStep : public EditStep {
public:
    RotateStep(QPointF center, quint32 color, PaintingStyle paintingStyle, double strokeWidth,
               StepPtr drawStep, double startRotation, double endRotation);

    double startRotation() const { return startRotation_; }
    double endRotation() const { return endRotation_; }

    void apply() override;
    void unapply() override;
    bool isOutdated() const override;
    StepPtr clone() const override;
    Json toJson() const override;
    // depth is the number of steps this one is nested in, 0 for the outermost.
    static std::shared_ptr<RotateStep> fromJson(JsonView json, int depth = 0);

private:
    // Replaces the target's angle, so repeating a call with one value changes nothing more.
    void turnTarget(double rotation);

    double startRotation_;
    double endRotation_;
};
