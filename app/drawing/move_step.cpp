#include "move_step.h"

MoveStep::MoveStep(QPointF center, quint32 color, PaintingStyle paintingStyle, double strokeWidth,
                   StepPtr drawStep, QPointF startOffset, QPointF endOffset)
    : EditStep(StepKind::moveStep, center, color, paintingStyle, strokeWidth, std::move(drawStep)),
      startOffset_(startOffset), endOffset_(endOffset) {}

void MoveStep::apply() {
    moveTarget(startOffset_, endOffset_);
}

void MoveStep::unapply() {
    moveTarget(endOffset_, startOffset_);
}

StepPtr MoveStep::clone() const {
    return cloneEdit<MoveStep>(startOffset_, endOffset_);
}

void MoveStep::moveTarget(QPointF from, QPointF to) {
    const StepPtr& target = drawStep();
    if (!target)
        return;
    const QPointF delta = to - from;
    target->moveBy(delta, to);
    if (const StepPtr& contour = target->contour()) {
        contour->setCenter(contour->center() + delta);
        contour->updatePath();
    }
}
