/*
 * Stores an absolute turn of another step as a start and an end angle, so doing and undoing it
 * each assign one angle instead of adding or subtracting a difference. Both directions run through
 * turnTarget(), which also rebuilds the geometry of the target and of its contour. The JSON form
 * carries the edited step next to the two angles.
 */
#include "rotate_step.h"

#include "edit_json.h"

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

// The comparison is exact: a target at 0.5 with a stored start of 0.4 is outdated, while a step
// without a target never is.
bool RotateStep::isOutdated() const {
    return drawStep() && drawStep()->rotation() != startRotation_;
}

StepPtr RotateStep::clone() const {
    return cloneEdit<RotateStep>(startRotation_, endRotation_);
}

void RotateStep::turnTarget(double rotation) {
    const StepPtr& target = drawStep();
    if (!target)
        return;
    // The angle goes in before the rebuild, as shapes such as RoundShape read it in updatePath().
    // The contour holds an angle of its own and needs the same two calls.
    target->setRotation(rotation);
    target->updatePath();
    if (const StepPtr& contour = target->contour()) {
        contour->setRotation(rotation);
        contour->updatePath();
    }
}

Json RotateStep::toJson() const {
    Json json = DrawStep::toJson();
    json["startRotation"] = startRotation_;
    json["endRotation"] = endRotation_;
    json["drawStep"] = edit_json::stepJson(drawStep());
    return json;
}

std::shared_ptr<RotateStep> RotateStep::fromJson(JsonView json, int depth) {
    checkNesting(json, depth);
    const JsonMembers fields(json);
    const auto a = edit_json::readAttributes(fields);
    return std::make_shared<RotateStep>(a.center, a.color, a.paintingStyle, a.strokeWidth,
                                        edit_json::readEditedStep(fields, "drawStep", depth),
                                        json_fields::readDouble(fields, "startRotation"),
                                        json_fields::readDouble(fields, "endRotation"));
}
