#include "order_step.h"

#include "edit_json.h"

#include <algorithm>
#include <stdexcept>

namespace {

qsizetype readIndex(const JsonMembers& fields, const char* key) {
    const qint64 index = json_fields::readInteger(fields, key);
    if (index < 0)
        throw std::invalid_argument(std::string("\"") + key + "\" must not be negative");
    return static_cast<qsizetype>(index);
}

} // namespace

OrderStep::OrderStep(QPointF center, quint32 color, PaintingStyle paintingStyle, double strokeWidth,
                     StepPtr drawStep, qsizetype fromIndex, qsizetype toIndex)
    : EditStep(StepKind::orderStep, center, color, paintingStyle, strokeWidth, std::move(drawStep)),
      fromIndex_(fromIndex), toIndex_(toIndex) {}

void OrderStep::applyIn(QList<StepPtr>& steps) {
    const bool undoneHere = undone_.to >= 0 && steps.indexOf(drawStep()) == undone_.to;
    moveTarget(steps, undoneHere ? undone_.from : toIndex_);
    undone_ = {};
}

void OrderStep::unapplyIn(QList<StepPtr>& steps) {
    undone_ = moveTarget(steps, fromIndex_);
}

bool OrderStep::isOutdatedIn(const QList<StepPtr>& steps) const {
    return steps.indexOf(drawStep()) != (undone_.to >= 0 ? undone_.to : fromIndex_);
}

// The target is looked up rather than taken from the other index: a deletion read from a file
// brings its object back at the end of a layer, not where it was.
OrderStep::Move OrderStep::moveTarget(QList<StepPtr>& steps, qsizetype index) const {
    const qsizetype at = steps.indexOf(drawStep());
    if (at < 0)
        return {};
    const qsizetype to = std::min(index, steps.size() - 1);
    steps.move(at, to);
    return {at, to};
}

StepPtr OrderStep::clone() const {
    return cloneEdit<OrderStep>(fromIndex_, toIndex_);
}

Json OrderStep::toJson() const {
    Json json = DrawStep::toJson();
    json["fromIndex"] = static_cast<qint64>(fromIndex_);
    json["toIndex"] = static_cast<qint64>(toIndex_);
    json["drawStep"] = edit_json::stepJson(drawStep());
    return json;
}

std::shared_ptr<OrderStep> OrderStep::fromJson(JsonView json, int depth) {
    checkNesting(json, depth);
    const JsonMembers fields(json);
    const auto a = edit_json::readAttributes(fields);
    return std::make_shared<OrderStep>(a.center, a.color, a.paintingStyle, a.strokeWidth,
                                       edit_json::readEditedStep(fields, "drawStep", depth),
                                       readIndex(fields, "fromIndex"),
                                       readIndex(fields, "toIndex"));
}
