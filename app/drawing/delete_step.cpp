#include "delete_step.h"

#include "edit_json.h"

DeleteStep::DeleteStep(QPointF center, quint32 color, PaintingStyle paintingStyle,
                       double strokeWidth, StepPtr deletedDrawStep)
    : DrawStep(StepKind::deleteStep, center, color, paintingStyle, strokeWidth),
      deletedDrawStep_(std::move(deletedDrawStep)) {}

// The copy keeps a drawable copy of the deleted object of its own, so that undoing the
// deletion in a copied layer brings back a visible object there and leaves the original's
// object alone.
StepPtr DeleteStep::clone() const {
    StepPtr deleted;
    if (deletedDrawStep_) {
        deleted = deletedDrawStep_->clone();
        deleted->updatePath();
    }
    auto copy = std::make_shared<DeleteStep>(center(), color(), paintingStyle(), strokeWidth(),
                                             std::move(deleted));
    copy->setContour(cloneContour());
    return copy;
}

Json DeleteStep::toJson() const {
    Json json = DrawStep::toJson();
    json["deletedDrawStep"] = edit_json::stepJson(deletedDrawStep_);
    return json;
}

std::shared_ptr<DeleteStep> DeleteStep::fromJson(JsonView json, int depth) {
    checkNesting(json, depth);
    const JsonMembers fields(json);
    const auto a = edit_json::readAttributes(fields);
    return std::make_shared<DeleteStep>(
        a.center, a.color, a.paintingStyle, a.strokeWidth,
        edit_json::readEditedStep(fields, "deletedDrawStep", depth));
}
