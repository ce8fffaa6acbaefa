#include "layer_commands.h"

#include "layer_manager.h"

#include <algorithm>

namespace {

bool holds(const LayerPtr& layer, const StepPtr& step) {
    return layer->steps().value().contains(step);
}

// The step lies on no layer and waits for step redo, where undoing its removal took it.
bool waitsForRedo(const LayerManager& manager, const StepPtr& step) {
    return !manager.layerOf(step) && manager.undoneSteps().contains(step);
}

} // namespace

AddStepCommand::AddStepCommand(LayerManager& manager, LayerPtr layer, StepPtr step)
    : LayerCommand(manager), layer_(std::move(layer)), step_(std::move(step)) {}

void AddStepCommand::execute() {
    layer_->addStep(step_);
    manager().forgetUndoneStep(step_);
    manager().notify();
}

void AddStepCommand::undo() {
    layer_->removeStep(step_);
    manager().rememberUndoneStep(step_);
    manager().notify();
}

bool AddStepCommand::canExecute() const {
    return manager().layers().contains(layer_) && waitsForRedo(manager(), step_);
}

bool AddStepCommand::canUndo() const {
    return manager().layers().contains(layer_) && holds(layer_, step_);
}

RemoveStepCommand::RemoveStepCommand(LayerManager& manager, LayerPtr layer, StepPtr step)
    : LayerCommand(manager), layer_(std::move(layer)), step_(std::move(step)) {}

// Step undo records the command for a step it has taken off already.
void RemoveStepCommand::execute() {
    layer_->removeStep(step_);
    manager().rememberUndoneStep(step_);
    manager().notify();
}

void RemoveStepCommand::undo() {
    layer_->addStep(step_);
    manager().forgetUndoneStep(step_);
    manager().notify();
}

bool RemoveStepCommand::canExecute() const {
    return manager().layers().contains(layer_) && holds(layer_, step_);
}

bool RemoveStepCommand::canUndo() const {
    return manager().layers().contains(layer_) && waitsForRedo(manager(), step_);
}

PlaceStepsCommand::PlaceStepsCommand(LayerManager& manager, StepPtr object, PlacedSteps placed,
                                     Direction direction, LayerPtr deletionLayer, StepPtr deletion)
    : LayerCommand(manager), object_(std::move(object)), placed_(std::move(placed)),
      direction_(direction), deletionLayer_(std::move(deletionLayer)),
      deletion_(std::move(deletion)) {
    const auto found = std::find_if(placed_.begin(), placed_.end(),
                                    [this](const PlacedStep& p) { return p.step == object_; });
    if (found != placed_.end())
        objectLayer_ = found->layer;
}

void PlaceStepsCommand::execute() {
    if (direction_ == Direction::restore) {
        insert();
        return;
    }
    if (deletion_) {
        deletionLayer_->steps().edit().append(deletion_);
        manager().forgetUndoneStep(deletion_);
    }
    remove();
}

void PlaceStepsCommand::undo() {
    if (direction_ == Direction::restore) {
        remove();
        manager().rememberUndoneStep(object_);
        return;
    }
    takeDeletionOff();
    insert();
}

bool PlaceStepsCommand::canExecute() const {
    if (direction_ == Direction::restore)
        return objectIsOff() && manager().undoneSteps().contains(object_);
    const bool deletionFits = !deletion_ || (manager().layers().contains(deletionLayer_) &&
                                             !manager().layerOf(deletion_));
    return objectIsPlaced() && deletionFits;
}

bool PlaceStepsCommand::canUndo() const {
    if (direction_ == Direction::restore)
        return objectIsPlaced();
    const StepPtr holder = manager().deletionOf(object_);
    return objectIsOff() && (!holder || holder == deletion_);
}

// A step undo may have taken the deletion off already and offered it to step redo, and a
// move may have taken it to another layer.
void PlaceStepsCommand::takeDeletionOff() {
    if (!deletion_)
        return;
    if (const LayerPtr layer = manager().layerOf(deletion_)) {
        layer->removeStep(deletion_);
        manager().rememberUndoneStep(deletion_);
    }
}

bool PlaceStepsCommand::objectIsPlaced() const {
    return objectLayer_ && manager().layers().contains(objectLayer_) &&
           holds(objectLayer_, object_);
}

bool PlaceStepsCommand::objectIsOff() const {
    return objectLayer_ && manager().layers().contains(objectLayer_) && !manager().layerOf(object_);
}

// In ascending order each step lands where it was, as long as the rest of its list is as it
// was; otherwise as near as the list allows. A layer that is gone gets nothing, and an edit
// that step undo has taken off since waits for step redo instead.
void PlaceStepsCommand::insert() {
    const QList<LayerPtr>& layers = manager().layers();
    for (const PlacedStep& placed : placed_) {
        if (!layers.contains(placed.layer) ||
            (placed.step != object_ && manager().undoneSteps().contains(placed.step)))
            continue;
        StepList& steps = placed.layer->steps().edit();
        steps.insert(std::min(placed.index, steps.size()), placed.step);
    }
    for (const PlacedStep& placed : placed_)
        placed.layer->steps().notify();
    manager().forgetUndoneStep(object_);
    manager().notify();
}

void PlaceStepsCommand::remove() {
    const QList<LayerPtr>& layers = manager().layers();
    for (const PlacedStep& placed : placed_) {
        if (layers.contains(placed.layer))
            placed.layer->steps().edit().removeOne(placed.step);
    }
    for (const PlacedStep& placed : placed_)
        placed.layer->steps().notify();
    manager().notify();
}

MoveStepCommand::MoveStepCommand(LayerManager& manager, LayerPtr fromLayer, LayerPtr toLayer,
                                 StepPtr step)
    : LayerCommand(manager), fromLayer_(std::move(fromLayer)), toLayer_(std::move(toLayer)),
      step_(std::move(step)) {}

// The first move comes from the dialog, which offers only steps of one layer and other layers;
// a move that does not fit changes nothing.
void MoveStepCommand::execute() {
    if (!canExecute())
        return;
    fromLayer_->removeStep(step_);
    toLayer_->addStep(step_);
    manager().notify();
}

void MoveStepCommand::undo() {
    toLayer_->removeStep(step_);
    fromLayer_->addStep(step_);
    manager().notify();
}

bool MoveStepCommand::canExecute() const {
    return canMove(fromLayer_, toLayer_);
}

bool MoveStepCommand::canUndo() const {
    return canMove(toLayer_, fromLayer_);
}

bool MoveStepCommand::canMove(const LayerPtr& from, const LayerPtr& to) const {
    return from != to && manager().layerOf(step_) == from && manager().layers().contains(to);
}
