#include "rotate_step.h"

RotateStep::RotateStep(QPointF center, quint32 color, PaintingStyle paintingStyle,
                       double strokeWidth, StepPtr drawStep, double startRotation,
                       double endRotation)
    : EditStep(StepKind::rotateStep, center, color, paintingStyle, strokeWidth,
               std::move(drawStep)),
      startRotation_(startRotation), endRotation_(endRotation) {}

void RotateStep::apply() {
    turnTarget(endRotation_);
}

void RotateStep::unapply() {
    turnTarget(startRotation_);
}

StepPtr RotateStep::clone() const {
    return cloneEdit<RotateStep>(startRotation_, endRotation_);
}

void RotateStep::turnTarget(double rotation) {
    const StepPtr& target = drawStep();
    if (!target)
        return;
    target->setRotation(rotation);
    target->updatePath();
    if (const StepPtr& contour = target->contour()) {
        contour->setRotation(rotation);
        contour->updatePath();
    }
}
