/*
 * Changes a layer's step list, copies the layer and converts it to and from JSON. Adding and
 * removing edit the list first and notify afterwards, so listeners see the finished list. Reading
 * builds the layer last, so an unreadable step throws before any layer exists.
 */
#include "layer.h"

#include <stdexcept>

Layer::Layer(StepList steps, double width, double height, bool isVisible, bool isLocked)
    : width_(width), height_(height), steps_(std::move(steps)), isVisible_(isVisible),
      isLocked_(isLocked) {}

void Layer::addStep(StepPtr step) {
    steps_.edit().append(std::move(step));
    steps_.notify();
}

void Layer::removeStep(const StepPtr& step) {
    // Held by value: the argument may be an element of the list being changed.
    const StepPtr doomed = step;
    steps_.edit().removeIf([&doomed](const StepPtr& s) { return s == doomed; });
    steps_.notify();
}

void Layer::toggleVisibility() {
    // The flag has no listeners of its own, so those of the step list are told; setVisible() tells
    // nobody.
    isVisible_ = !isVisible_;
    steps_.notify();
}

LayerPtr Layer::clone() const {
    StepList copies;
    copies.reserve(steps_.value().size());
    for (const StepPtr& step : steps_.value())
        copies.append(step->clone());
    return std::make_shared<Layer>(std::move(copies), width_, height_, isVisible_, isLocked_);
}

Json Layer::toJson() const {
    Json steps = Json::array();
    for (const StepPtr& step : steps_.value())
        steps.push_back(stepJson(*step));
    Json json;
    json["width"] = width_;
    json["height"] = height_;
    json["isVisible"] = isVisible_;
    json["isLocked"] = isLocked_;
    json["steps"] = std::move(steps);
    return json;
}

// Written only where it holds, so that a document without grouped actions reads as before.
Json Layer::stepJson(const DrawStep& step) {
    Json json = step.toJson();
    if (step.joinsPrevious())
        json["joinsPrevious"] = true;
    return json;
}

LayerPtr Layer::fromJson(JsonView json, std::vector<JsonView>* storedSteps) {
    namespace jf = json_fields;
    jf::requireObject(json, "A layer");
    const JsonView stored = jf::require(json, "steps");
    if (!stored.isArray())
        throw std::invalid_argument("\"steps\" must be an array of steps");
    StepList steps;
    steps.reserve(static_cast<qsizetype>(stored.size()));
    if (storedSteps)
        storedSteps->reserve(stored.size());
    for (const JsonView step : stored) {
        steps.append(DrawStep::fromJson(step));
        // Without the member, the step keeps the value DrawStep::fromJson() left it with.
        if (const std::optional<JsonView> joins = step.member("joinsPrevious")) {
            if (!joins->isBool())
                throw std::invalid_argument("\"joinsPrevious\" must be true or false");
            steps.last()->setJoinsPrevious(joins->toBool());
        }
        // Pushed once per step read, so entry i belongs to step i if the vector came in empty.
        // When a later step throws, the entries gathered so far stay in the caller's vector.
        if (storedSteps)
            storedSteps->push_back(step);
    }
    // A missing flag means visible and unlocked, while one that is present goes through
    // readBool().
    const bool visible = jf::find(json, "isVisible") ? jf::readBool(json, "isVisible") : true;
    const bool locked = jf::find(json, "isLocked") ? jf::readBool(json, "isLocked") : false;
    return std::make_shared<Layer>(std::move(steps), jf::readDouble(json, "width"),
                                   jf::readDouble(json, "height"), visible, locked);
}
