#include "layer_commands.h"

#include "layer_manager.h"

#include <algorithm>

AddStepCommand::AddStepCommand(LayerManager& manager, LayerPtr layer, StepPtr step)
    : LayerCommand(manager), layer_(std::move(layer)), step_(std::move(step)) {}

void AddStepCommand::execute() {
    if (leftAlone_)
        return;
    layer_->addStep(step_);
    manager().forgetUndoneStep(step_);
    manager().notify();
}

void AddStepCommand::undo() {
    leftAlone_ = !layer_->steps().value().contains(step_);
    if (leftAlone_)
        return;
    layer_->removeStep(step_);
    manager().rememberUndoneStep(step_);
    manager().notify();
}

RemoveStepCommand::RemoveStepCommand(LayerManager& manager, LayerPtr layer, StepPtr step,
                                     Redoable redoable)
    : LayerCommand(manager), layer_(std::move(layer)), step_(std::move(step)), redoable_(redoable) {
}

void RemoveStepCommand::execute() {
    leftAlone_ = !layer_->steps().value().contains(step_);
    if (leftAlone_)
        return;
    layer_->removeStep(step_);
    if (redoable_ == Redoable::yes)
        manager().rememberUndoneStep(step_);
    manager().notify();
}

void RemoveStepCommand::undo() {
    if (leftAlone_)
        return;
    layer_->addStep(step_);
    manager().forgetUndoneStep(step_);
    manager().notify();
}

PlaceStepsCommand::PlaceStepsCommand(LayerManager& manager, StepPtr object, PlacedSteps placed,
                                     Direction direction, LayerPtr deletionLayer, StepPtr deletion)
    : LayerCommand(manager), object_(std::move(object)), placed_(std::move(placed)),
      direction_(direction), deletionLayer_(std::move(deletionLayer)),
      deletion_(std::move(deletion)) {}

void PlaceStepsCommand::execute() {
    if (direction_ == Direction::restore) {
        insert();
        return;
    }
    // Another deletion may have taken the object since; this one then has nothing to take.
    leftAlone_ = !manager().layerOf(object_);
    if (leftAlone_)
        return;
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
    if (leftAlone_)
        return;
    // A step undo may have taken the deletion off already and offered it to step redo.
    if (deletion_ && deletionLayer_->steps().value().contains(deletion_)) {
        deletionLayer_->removeStep(deletion_);
        deletionLayer_->steps().notify();
        manager().rememberUndoneStep(deletion_);
    }
    insert();
}

// In ascending order each step lands where it was, as long as the rest of its list is as it
// was; otherwise as near as the list allows.
void PlaceStepsCommand::insert() {
    for (const PlacedStep& placed : placed_) {
        StepList& steps = placed.layer->steps().edit();
        steps.insert(std::min(placed.index, steps.size()), placed.step);
    }
    for (const PlacedStep& placed : placed_)
        placed.layer->steps().notify();
    manager().forgetUndoneStep(object_);
    manager().notify();
}

void PlaceStepsCommand::remove() {
    for (const PlacedStep& placed : placed_)
        placed.layer->steps().edit().removeOne(placed.step);
    for (const PlacedStep& placed : placed_)
        placed.layer->steps().notify();
    manager().notify();
}

MoveStepCommand::MoveStepCommand(LayerManager& manager, LayerPtr fromLayer, LayerPtr toLayer,
                                 StepPtr step)
    : LayerCommand(manager), fromLayer_(std::move(fromLayer)), toLayer_(std::move(toLayer)),
      step_(std::move(step)) {}

// A removed layer's edits follow their objects to other layers, and a step undo may take the
// step off, so the step may lie elsewhere or nowhere by the time this command is undone or
// redone; it then stays where it is, never on two layers, and never goes to a layer that is
// gone.
void MoveStepCommand::execute() {
    if (!canMove(fromLayer_, toLayer_))
        return;
    fromLayer_->removeStep(step_);
    toLayer_->addStep(step_);
    manager().notify();
}

void MoveStepCommand::undo() {
    if (!canMove(toLayer_, fromLayer_))
        return;
    toLayer_->removeStep(step_);
    fromLayer_->addStep(step_);
    manager().notify();
}

bool MoveStepCommand::canMove(const LayerPtr& from, const LayerPtr& to) const {
    return manager().layerOf(step_) == from && manager().layers().contains(to);
}

MoveLayerCommand::MoveLayerCommand(LayerManager& manager, int fromIndex, int toIndex)
    : LayerCommand(manager), fromIndex_(fromIndex), toIndex_(toIndex) {}

void MoveLayerCommand::execute() {
    if (fromIndex_ != toIndex_)
        manager().relocateLayer(fromIndex_, toIndex_);
}

void MoveLayerCommand::undo() {
    if (fromIndex_ != toIndex_)
        manager().relocateLayer(toIndex_, fromIndex_);
}
