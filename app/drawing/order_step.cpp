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

bool isDrawn(const StepPtr& step) {
    return isDrawnKind(step->kind());
}

// Of the indices of steps at which an inserted object comes to lie at drawnIndex among the drawn
// objects, from just after the one before that index to just before the one at it, the nearest
// to near.
qsizetype nearestPlace(const QList<StepPtr>& steps, qsizetype drawnIndex, qsizetype near) {
    qsizetype first = 0;
    qsizetype seen = 0;
    for (qsizetype i = 0; i < steps.size(); ++i) {
        if (!isDrawn(steps[i]))
            continue;
        if (seen == drawnIndex)
            return std::clamp(near, first, i);
        ++seen;
        first = i + 1;
    }
    return std::clamp(near, first, steps.size());
}

} // namespace

OrderStep::OrderStep(QPointF center, quint32 color, PaintingStyle paintingStyle, double strokeWidth,
                     StepPtr drawStep, qsizetype fromIndex, qsizetype toIndex)
    : EditStep(StepKind::orderStep, center, color, paintingStyle, strokeWidth, std::move(drawStep)),
      fromIndex_(fromIndex), toIndex_(toIndex) {}

qsizetype OrderStep::drawnIndexOf(const QList<StepPtr>& steps, const StepPtr& step) {
    const qsizetype at = steps.indexOf(step);
    return at < 0 ? -1 : std::count_if(steps.cbegin(), steps.cbegin() + at, isDrawn);
}

qsizetype OrderStep::drawnCount(const QList<StepPtr>& steps) {
    return std::count_if(steps.cbegin(), steps.cend(), isDrawn);
}

void OrderStep::applyIn(QList<StepPtr>& steps) {
    lastMove_ = moveTarget(steps, toIndex_);
}

void OrderStep::unapplyIn(QList<StepPtr>& steps) {
    lastMove_ = moveTarget(steps, fromIndex_);
}

bool OrderStep::isOutdatedIn(const QList<StepPtr>& steps) const {
    return lastMove_ && steps.indexOf(drawStep()) != lastMove_->putAt;
}

// Taken back, the target lies exactly where the last move found it, also where that was not
// the index this step names: the target may have lain elsewhere than this step had put it, as
// after another layer's order change, and undo must then be undone by redo all the same.
// Otherwise, of the places that give the index, the nearest to where the target lies, so that it
// passes no more edits than it must.
OrderStep::Move OrderStep::moveTarget(QList<StepPtr>& steps, qsizetype drawnIndex) const {
    const qsizetype at = steps.indexOf(drawStep());
    if (at < 0)
        return {-1, -1};
    const bool reversing = lastMove_ && lastMove_->putAt == at;
    steps.removeAt(at);
    const qsizetype to = reversing ? std::min(lastMove_->foundAt, steps.size())
                                   : nearestPlace(steps, drawnIndex, at);
    steps.insert(to, drawStep());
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
