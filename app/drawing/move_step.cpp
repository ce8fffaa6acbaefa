#include "move_step.h"

#include "edit_json.h"
#include "image_step.h"
#include "text_entry_step.h"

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

// Other objects move by the distance, which stays right whatever moved them since.
bool MoveStep::isOutdated() const {
    const DrawStep* target = drawStep().get();
    if (const auto* text = dynamic_cast<const TextEntryStep*>(target))
        return text->position() != startOffset_;
    if (const auto* image = dynamic_cast<const ImageStep*>(target))
        return image->position() != startOffset_;
    return false;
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

Json MoveStep::toJson() const {
    Json json = DrawStep::toJson();
    json["startOffset"] = json_fields::offsetJson(startOffset_);
    json["endOffset"] = json_fields::offsetJson(endOffset_);
    json["drawStep"] = edit_json::stepJson(drawStep());
    return json;
}

std::shared_ptr<MoveStep> MoveStep::fromJson(JsonView json, int depth) {
    checkNesting(json, depth);
    const JsonMembers fields(json);
    const auto a = edit_json::readAttributes(fields);
    return std::make_shared<MoveStep>(a.center, a.color, a.paintingStyle, a.strokeWidth,
                                      edit_json::readEditedStep(fields, "drawStep", depth),
                                      json_fields::readOffset(fields, "startOffset"),
                                      json_fields::readOffset(fields, "endOffset"));
}
