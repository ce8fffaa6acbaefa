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
    return std::isfinite(factor) && factor != 0.0 && std::isfinite(1.0 / factor);
}

bool ScaleStep::isUsable() const {
    return isUsableFactor(endScaleFactorX_) && isUsableFactor(endScaleFactorY_);
}

void ScaleStep::apply() {
    scaleTarget(endScaleFactorX_, endScaleFactorY_);
}

void ScaleStep::unapply() {
    scaleTarget(1.0 / endScaleFactorX_, 1.0 / endScaleFactorY_);
}

StepPtr ScaleStep::clone() const {
    return cloneEdit<ScaleStep>(startScaleFactorX_, endScaleFactorX_, startScaleFactorY_,
                                endScaleFactorY_);
}

void ScaleStep::scaleTarget(double sx, double sy) {
    const StepPtr& target = drawStep();
    if (!target || !isUsable())
        return;
    scaleDrawStep(*target, sx, sy);
    if (const StepPtr& contour = target->contour())
        scaleDrawStep(*contour, sx, sy);
}

void ScaleStep::scaleDrawStep(DrawStep& step, double sx, double sy) {
    step.scaleBy(sx, sy);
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
