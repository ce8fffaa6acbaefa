/*
 * An edit that switches its target between two complete stored looks. apply and unapply both go
 * through styleTarget, which does nothing when there is no target. The JSON form nests both looks
 * and the edited step, so reading it back checks the nesting depth before it goes into any of
 * them.
 */
#include "style_step.h"

#include "edit_json.h"

#include <stdexcept>
#include <string>

namespace {

// Reads the look stored under key. An error inside it is thrown again with the quoted key in
// front, because both looks hold the same fields and the message would not tell which of the two
// is wrong.
StepStyle readStyle(const JsonMembers& fields, const char* key) {
    const JsonView stored = json_fields::require(fields, key);
    json_fields::requireObject(stored, key);
    try {
        return step_style::fromJson(stored);
    } catch (const std::invalid_argument& error) {
        throw std::invalid_argument(std::string("\"") + key + "\": " + error.what());
    }
}

} // namespace

StyleStep::StyleStep(QPointF center, quint32 color, PaintingStyle paintingStyle, double strokeWidth,
                     StepPtr drawStep, StepStyle before, StepStyle after)
    : EditStep(StepKind::styleStep, center, color, paintingStyle, strokeWidth, std::move(drawStep)),
      before_(std::move(before)), after_(std::move(after)) {}

void StyleStep::apply() {
    styleTarget(after_);
}

void StyleStep::unapply() {
    styleTarget(before_);
}

// Outdated once the target no longer shows before_, the look this step starts from. Without a
// target it is never outdated.
bool StyleStep::isOutdated() const {
    return drawStep() && !step_style::isShownBy(*drawStep(), before_);
}

StepPtr StyleStep::clone() const {
    return cloneEdit<StyleStep>(before_, after_);
}

void StyleStep::styleTarget(const StepStyle& style) {
    if (const StepPtr& target = drawStep())
        step_style::apply(*target, style);
}

Json StyleStep::toJson() const {
    Json json = DrawStep::toJson();
    json["before"] = step_style::toJson(before_);
    json["after"] = step_style::toJson(after_);
    json["drawStep"] = edit_json::stepJson(drawStep());
    return json;
}

std::shared_ptr<StyleStep> StyleStep::fromJson(JsonView json, int depth) {
    checkNesting(json, depth);
    const JsonMembers fields(json);
    const auto a = edit_json::readAttributes(fields);
    StepStyle before = readStyle(fields, "before");
    StepStyle after = readStyle(fields, "after");
    return std::make_shared<StyleStep>(a.center, a.color, a.paintingStyle, a.strokeWidth,
                                       edit_json::readEditedStep(fields, "drawStep", depth),
                                       std::move(before), std::move(after));
}
