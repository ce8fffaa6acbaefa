#include "layer_manager.h"

#include "drawing/delete_step.h"
#include "drawing/edit_step.h"
#include "layer_commands.h"

#include <stdexcept>

namespace {

// Takes step and every move, scale and rotate aimed at it out of steps; whether any left.
bool removeWithEdits(StepList& steps, const StepPtr& step) {
    return steps.removeIf([&step](const StepPtr& s) {
        if (s == step)
            return true;
        const auto* edit = dynamic_cast<const EditStep*>(s.get());
        return edit && edit->drawStep() == step;
    }) > 0;
}

} // namespace

LayerManager::LayerManager() = default;
LayerManager::~LayerManager() = default;

void LayerManager::addLayer(LayerPtr layer) {
    layers_.append(std::move(layer));
    notifyEdited();
}

void LayerManager::removeLayer(const LayerPtr& layer) {
    if (layers_.removeOne(layer))
        notifyEdited();
    else
        notify();
}

void LayerManager::moveLayer(int fromIndex, int toIndex) {
    executeCommand(std::make_unique<MoveLayerCommand>(*this, fromIndex, toIndex));
    notify();
}

void LayerManager::toggleVisibility(const LayerPtr& layer) {
    layer->toggleVisibility();
    notifyEdited();
}

void LayerManager::toggleLock(const LayerPtr& layer) {
    if (!layer->isLocked()) {
        layer->setLocked(true);
    } else {
        for (const LayerPtr& other : std::as_const(layers_))
            other->setLocked(other != layer);
    }
    notifyEdited();
}

void LayerManager::resetLayers(const QList<LayerPtr>& layers) {
    QList<LayerPtr> copies;
    copies.reserve(layers.size());
    for (const LayerPtr& layer : layers)
        copies.append(layer->clone());
    layers_ = std::move(copies);
    notifyEdited();
}

void LayerManager::clearLayers() {
    if (layers_.isEmpty())
        return;
    layers_.clear();
    selectedStep_.reset();
    history_.clear();
    currentIndex_ = -1;
    deletedFrom_.clear();
}

// A fresh canvas is no edit: it must not ask to be saved.
void LayerManager::clearAndInitialize(double width, double height) {
    layers_.clear();
    layers_.append(std::make_shared<Layer>(StepList{}, width, height));
    notify();
}

void LayerManager::forgetUndoHistory() {
    history_.clear();
    currentIndex_ = -1;
    undoneSteps_.clear();
    deletedFrom_.clear();
}

LayerPtr LayerManager::getEditableLayer() {
    LayerPtr layer = drawingLayer();
    if (layer)
        layer->setLocked(false);
    return layer;
}

LayerPtr LayerManager::drawingLayer() const {
    for (auto it = layers_.crbegin(); it != layers_.crend(); ++it) {
        if (!(*it)->isLocked())
            return *it;
    }
    return layers_.isEmpty() ? nullptr : layers_.last();
}

void LayerManager::moveStepToLayer(const StepPtr& step, const LayerPtr& fromLayer,
                                   const LayerPtr& toLayer) {
    executeCommand(std::make_unique<MoveStepCommand>(*this, fromLayer, toLayer, step));
    notify();
}

void LayerManager::removeStep(const StepPtr& step) {
    const LayerPtr layer = getEditableLayer();
    if (!layer)
        return;
    // step may be held only by the list it leaves.
    const StepPtr doomed = step;
    removeWithEdits(layer->steps().edit(), doomed);
    layer->steps().notify();
    emit edited();
}

void LayerManager::appendStep(const LayerPtr& layer, StepPtr step) {
    layer->addStep(std::move(step));
    emit edited();
}

LayerPtr LayerManager::layerOf(const StepPtr& step) const {
    for (const LayerPtr& layer : layers_) {
        if (layer->steps().value().contains(step))
            return layer;
    }
    return nullptr;
}

bool LayerManager::deleteStep(const std::shared_ptr<DeleteStep>& deletion) {
    const StepPtr& object = deletion->deletedDrawStep();
    const LayerPtr home = layerOf(object);
    if (!home)
        return false;
    const LayerPtr editable = getEditableLayer();
    editable->steps().edit().append(deletion);
    for (const LayerPtr& layer : std::as_const(layers_)) {
        if (removeWithEdits(layer->steps().edit(), object) || layer == editable)
            layer->steps().notify();
    }
    deletedFrom_[deletion] = home;
    notifyEdited();
    return true;
}

LayerPtr LayerManager::deletedFrom(const StepPtr& deletion, const LayerPtr& fallback) const {
    const auto found = deletedFrom_.find(deletion);
    if (found == deletedFrom_.end())
        return fallback;
    const LayerPtr home = found->second.lock();
    return home && layers_.contains(home) ? home : fallback;
}

void LayerManager::selectStep(StepPtr step) {
    selectedStep_ = std::move(step);
    notify();
}

void LayerManager::executeCommand(std::unique_ptr<LayerCommand> command) {
    const auto kept = static_cast<std::size_t>(currentIndex_ + 1);
    if (history_.size() > kept)
        history_.resize(kept);
    command->execute();
    history_.push_back(std::move(command));
    ++currentIndex_;
    notifyEdited();
}

void LayerManager::undo() {
    if (!canUndo())
        return;
    history_[static_cast<std::size_t>(currentIndex_)]->undo();
    --currentIndex_;
    notifyEdited();
}

void LayerManager::redo() {
    if (!canRedo())
        return;
    ++currentIndex_;
    history_[static_cast<std::size_t>(currentIndex_)]->execute();
    notifyEdited();
}

bool LayerManager::canUndo() const {
    return currentIndex_ >= 0;
}

bool LayerManager::canRedo() const {
    return currentIndex_ < static_cast<int>(history_.size()) - 1;
}

void LayerManager::undoDrawStep() {
    const LayerPtr layer = getEditableLayer();
    if (!layer || layer->steps().value().isEmpty())
        return;
    const StepPtr step = layer->steps().edit().takeLast();
    if (const auto deletion = std::dynamic_pointer_cast<DeleteStep>(step)) {
        executeCommand(std::make_unique<AddStepCommand>(*this, deletedFrom(step, layer),
                                                        deletion->deletedDrawStep()));
        rememberUndoneStep(step);
    } else if (const auto edit = std::dynamic_pointer_cast<EditStep>(step)) {
        edit->unapply();
        rememberUndoneStep(step);
    } else {
        executeCommand(std::make_unique<RemoveStepCommand>(*this, layer, step));
    }
    layer->steps().notify();
    notifyEdited();
}

void LayerManager::redoDrawStep() {
    const LayerPtr layer = getEditableLayer();
    if (!layer || undoneSteps_.isEmpty())
        return;
    const StepPtr step = undoneSteps_.takeLast();
    if (const auto deletion = std::dynamic_pointer_cast<DeleteStep>(step)) {
        layer->steps().edit().append(step);
        // Deleting again must not offer the object to a further redo: that would bring a
        // deleted object back while its delete step is still on the layer.
        executeCommand(std::make_unique<RemoveStepCommand>(*this, deletedFrom(step, layer),
                                                           deletion->deletedDrawStep(),
                                                           RemoveStepCommand::Redoable::no));
    } else if (const auto edit = std::dynamic_pointer_cast<EditStep>(step)) {
        layer->steps().edit().append(step);
        edit->apply();
    } else {
        executeCommand(std::make_unique<AddStepCommand>(*this, layer, step));
    }
    layer->steps().notify();
    notifyEdited();
}

void LayerManager::notifyEdited() {
    notify();
    emit edited();
}

void LayerManager::rememberUndoneStep(StepPtr step) {
    undoneSteps_.append(std::move(step));
}

void LayerManager::forgetUndoneStep(const StepPtr& step) {
    undoneSteps_.removeOne(step);
}

void LayerManager::relocateLayer(int fromIndex, int toIndex) {
    const auto count = layers_.size();
    if (fromIndex < 0 || toIndex < 0 || fromIndex >= count || toIndex >= count)
        throw std::out_of_range("Index out of bounds");
    layers_.move(fromIndex, toIndex);
    notify();
}
