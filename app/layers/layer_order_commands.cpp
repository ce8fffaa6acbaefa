/*
 * Reorders and removes layers as undoable commands that find a layer's place by the neighbour
 * below it, not by an index. Both check that neighbour against the manager's current list and
 * leave the placing to putLayerAbove. Before undo or redo the manager asks canUndo or canExecute,
 * and drops a command that no longer fits.
 */
#include "layer_order_commands.h"

#include "layer_manager.h"

#include <stdexcept>

MoveLayerCommand::MoveLayerCommand(LayerManager& manager, int fromIndex, int toIndex)
    : LayerCommand(manager), isMove_(fromIndex != toIndex) {
    const QList<LayerPtr>& layers = manager.layers();
    const auto count = layers.size();
    if (!isMove_ || fromIndex < 0 || toIndex < 0 || fromIndex >= count || toIndex >= count)
        return;
    // The new neighbour is read from a reordered copy, as taking the layer out shifts the others:
    // moving 0 to 2 in A, B, C gives B, C, A, so belowAfter_ is C, where the old list would give
    // B.
    QList<LayerPtr> moved = layers;
    moved.move(fromIndex, toIndex);
    layer_ = layers[fromIndex];
    belowBefore_ = fromIndex > 0 ? layers[fromIndex - 1] : nullptr;
    belowAfter_ = toIndex > 0 ? moved[toIndex - 1] : nullptr;
}

void MoveLayerCommand::execute() {
    if (!isMove_)
        return;
    // executeCommand records a command only after execute returns, so throwing here keeps this one
    // out of the history.
    if (!layer_)
        throw std::out_of_range("Index out of bounds");
    if (canExecute())
        moveAbove(belowAfter_);
}

void MoveLayerCommand::undo() {
    if (isMove_ && canUndo())
        moveAbove(belowBefore_);
}

bool MoveLayerCommand::canExecute() const {
    return !isMove_ || (layer_ && canMove(belowBefore_, belowAfter_));
}

bool MoveLayerCommand::canUndo() const {
    return !isMove_ || (layer_ && canMove(belowAfter_, belowBefore_));
}

bool MoveLayerCommand::canMove(const LayerPtr& from, const LayerPtr& to) const {
    const QList<LayerPtr>& layers = manager().layers();
    const auto index = layers.indexOf(layer_);
    if (index < 0 || (to && (to == layer_ || !layers.contains(to))))
        return false;
    return from ? index > 0 && layers[index - 1] == from : index == 0;
}

void MoveLayerCommand::moveAbove(const LayerPtr& below) {
    manager().putLayerAbove(layer_, below);
    manager().notify();
}

RemoveLayerCommand::RemoveLayerCommand(LayerManager& manager, LayerPtr layer)
    : LayerCommand(manager), layer_(std::move(layer)) {}

void RemoveLayerCommand::execute() {
    const QList<LayerPtr>& layers = manager().layers();
    const auto index = layers.indexOf(layer_);
    if (index < 0)
        return;
    // Read before takeLayer, which removes the layer from the list, and read afresh at every redo,
    // as the layer may have changed since.
    below_ = index > 0 ? layers[index - 1] : nullptr;
    steps_ = layer_->steps().value();
    isVisible_ = layer_->isVisible();
    isLocked_ = layer_->isLocked();
    movedEdits_ = manager().takeLayer(layer_);
    manager().notify();
}

void RemoveLayerCommand::undo() {
    if (!canUndo())
        return;
    StepList steps = steps_;
    for (const PlacedStep& moved : movedEdits_) {
        const bool atHome = manager().layers().contains(moved.layer) &&
                            moved.layer->steps().edit().removeOne(moved.step);
        // An edit no longer where takeLayer put it is left out of the restored list too; otherwise
        // an edit undone meanwhile would reappear on the layer.
        if (atHome)
            moved.layer->steps().notify();
        else
            steps.removeOne(moved.step);
    }
    layer_->setVisible(isVisible_);
    layer_->setLocked(isLocked_);
    manager().putLayerAbove(layer_, below_);
    layer_->steps().setValue(std::move(steps));
    manager().notify();
}

bool RemoveLayerCommand::canExecute() const {
    return manager().layers().contains(layer_);
}

bool RemoveLayerCommand::canUndo() const {
    const QList<LayerPtr>& layers = manager().layers();
    return !layers.contains(layer_) && (!below_ || layers.contains(below_));
}
