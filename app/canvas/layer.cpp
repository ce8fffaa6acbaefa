/*
 * Keeps an ordered list of steps with a size and two flags; each change to the list or the
 * visibility ends by notifying through steps_.
 */
#include "layer.h"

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
    isVisible_ = !isVisible_;
    // The flag is no part of the list, but observers of the steps learn of the change this way.
    steps_.notify();
}

LayerPtr Layer::clone() const {
    StepList copies;
    copies.reserve(steps_.value().size());
    for (const StepPtr& step : steps_.value())
        copies.append(step->clone());
    // The clone has its own list, so adding or removing steps there leaves this layer's list
    // alone.
    return std::make_shared<Layer>(std::move(copies), width_, height_, isVisible_, isLocked_);
}
