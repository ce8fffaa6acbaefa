/*
 * Resizes another step by two factors and takes that back with their inverses. Both directions
 * pass through scaleTarget(), which drops out when there is no target or a factor cannot be
 * inverted, then handles the target and its contour in turn. Each kind decides in its own
 * scaleBy() which sizes change; the paths are rebuilt afterwards.
 */
#include "scale_step.h"

#include "edit_json.h"

#include <cmath>

ScaleStep::ScaleStep(QPointF center, quint32 color, PaintingStyle paintingStyle, double strokeWidth,
                     StepPtr drawStep, double startScaleFactorX, double endScaleFactorX,
                     double startScaleFactorY, double endScaleFactorY)
    : EditStep(StepKind::scaleStep, center, color, paintingStyle, strokeWidth, std::move(drawStep)),
      startScaleFactorX_(startScaleFactorX), endScaleFactorX_(endScaleFactorX),
      startScaleFactorY_(startScaleFactorY), endScaleFactorY_(endScaleFactorY) {}

bool ScaleStep::isUsableFactor(double factor) {
    // The last test catches tiny factors: 1e-310 is finite and not zero, but its inverse exceeds
    // the range of a double and unapply() could not use it.
    return std::isfinite(factor) && factor != 0.0 && std::isfinite(1.0 / factor);
}

bool ScaleStep::isUsable() const {
    return isUsableFactor(endScaleFactorX_) && isUsableFactor(endScaleFactorY_);
}

void ScaleStep::apply() {
    scaleTarget(Direction::forward);
}

void ScaleStep::unapply() {
    scaleTarget(Direction::back);
}

StepPtr ScaleStep::clone() const {
    return cloneEdit<ScaleStep>(startScaleFactorX_, endScaleFactorX_, startScaleFactorY_,
                                endScaleFactorY_);
}

void ScaleStep::scaleTarget(Direction direction) {
    const StepPtr& target = drawStep();
    // Checked in both directions, so a step that did nothing on apply() does nothing on unapply()
    // either.
    if (!target || !isUsable())
        return;
    scaleDrawStep(*target, direction);
    // The contour keeps sizes of its own, which scaling the target leaves alone.
    if (const StepPtr& contour = target->contour())
        scaleDrawStep(*contour, direction);
}

void ScaleStep::scaleDrawStep(DrawStep& step, Direction direction) const {
    // Going back uses the same end factors: with a factor of 2, the default unscaleBy() scales by
    // 0.5.
    if (direction == Direction::forward)
        step.scaleBy(endScaleFactorX_, endScaleFactorY_);
    else
        step.unscaleBy(endScaleFactorX_, endScaleFactorY_);
    // The rebuild follows the size change, since path() would otherwise still show the old size.
    step.updatePath();
    if (const StepPtr& contour = step.contour())
        contour->updatePath();
}

Json ScaleStep::toJson() const {
    Json json = DrawStep::toJson();
    json["startScaleFactorX"] = startScaleFactorX_;
    json["endScaleFactorX"] = endScaleFactorX_;
    json["startScaleFactorY"] = startScaleFactorY_;
    json["endScaleFactorY"] = endScaleFactorY_;
    // The edited step is written in full inside this one, which is why reading it back counts
    // nesting depth.
    json["drawStep"] = edit_json::stepJson(drawStep());
    return json;
}

std::shared_ptr<ScaleStep> ScaleStep::fromJson(JsonView json, int depth) {
    namespace jf = json_fields;
    checkNesting(json, depth);
    const JsonMembers fields(json);
    const auto a = edit_json::readAttributes(fields);
    return std::make_shared<ScaleStep>(
        a.center, a.color, a.paintingStyle, a.strokeWidth,
        edit_json::readEditedStep(fields, "drawStep", depth),
        jf::readDouble(fields, "startScaleFactorX"), jf::readDouble(fields, "endScaleFactorX"),
        jf::readDouble(fields, "startScaleFactorY"), jf::readDouble(fields, "endScaleFactorY"));
}
