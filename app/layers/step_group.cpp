#include "step_group.h"

#include "layers/layer_manager.h"

StepGroup::StepGroup(LayerManager& manager) : layer_(manager.drawingLayer()) {
    if (!layer_)
        return;
    const StepList& steps = layer_->steps().value();
    before_.reserve(steps.size());
    for (const StepPtr& step : steps)
        before_.insert(step.get());
}

// The first step recorded begins the action; each later one joins the step before it.
StepGroup::~StepGroup() {
    if (!layer_)
        return;
    bool first = true;
    for (const StepPtr& step : layer_->steps().value()) {
        if (before_.contains(step.get()))
            continue;
        step->setJoinsPrevious(!first);
        first = false;
    }
}
