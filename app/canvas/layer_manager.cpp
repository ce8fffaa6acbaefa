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
    // The caller's pointer may be the list's own entry, which removing it destroys.
    const LayerPtr removed = layer;
    if (!layers_.removeOne(removed)) {
        notify();
        return;
    }
    keepEditsOfOtherLayers(*removed);
    notifyEdited();
}

// A document restores an object's rotation only from a rotate step it holds; one left behind on
// a removed layer would lose the rotation that the object still shows at the next reading.
void LayerManager::keepEditsOfOtherLayers(const Layer& removed) {
    for (const StepPtr& step : removed.steps().value()) {
        const auto* edit = dynamic_cast<const EditStep*>(step.get());
        if (!edit)
            continue;
        if (const LayerPtr home = layerOf(edit->drawStep())) {
            home->steps().edit().append(step);
            home->steps().notify();
        }
    }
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
    deletedPlaces_.clear();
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
    deletedPlaces_.clear();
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
    if (!layerOf(deletion->deletedDrawStep()))
        return false;
    getEditableLayer()->steps().edit().append(deletion);
    takeOff(deletion);
    notifyEdited();
    return true;
}

// The deletion is on the editable layer already; its object and the edits aimed at it leave
// their layers, and where they were is kept for undoing the deletion.
void LayerManager::takeOff(const std::shared_ptr<DeleteStep>& deletion) {
    PlacedSteps placed = placesOf(deletion->deletedDrawStep());
    for (auto it = placed.crbegin(); it != placed.crend(); ++it)
        it->layer->steps().edit().removeAt(it->index);
    for (const LayerPtr& layer : std::as_const(layers_))
        layer->steps().notify();
    deletedPlaces_[deletion] = std::move(placed);
}

PlacedSteps LayerManager::placesOf(const StepPtr& object) const {
    PlacedSteps placed;
    for (const LayerPtr& layer : layers_) {
        const StepList& steps = layer->steps().value();
        for (qsizetype i = 0; i < steps.size(); ++i) {
            const auto* edit = dynamic_cast<const EditStep*>(steps[i].get());
            if (steps[i] == object || (edit && edit->drawStep() == object))
                placed.push_back({layer, i, steps[i]});
        }
    }
    return placed;
}

PlacedSteps LayerManager::deletedPlaces(const DeleteStep& deletion, const StepPtr& key,
                                        const LayerPtr& fallback) const {
    const StepPtr& object = deletion.deletedDrawStep();
    PlacedSteps placed;
    if (const auto found = deletedPlaces_.find(key); found != deletedPlaces_.end()) {
        for (const PlacedStep& step : found->second) {
            if (layers_.contains(step.layer))
                placed.push_back(step);
        }
    }
    const bool hasObject = std::any_of(placed.begin(), placed.end(),
                                       [&object](const PlacedStep& p) { return p.step == object; });
    if (!hasObject)
        placed = {{fallback, fallback->steps().value().size(), object}};
    return placed;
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
    // A command that no longer fits the layers fails, and then it stays undone.
    history_[static_cast<std::size_t>(currentIndex_ + 1)]->execute();
    ++currentIndex_;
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
    const StepPtr step = layer->steps().value().last();
    if (const auto deletion = std::dynamic_pointer_cast<DeleteStep>(step)) {
        layer->steps().edit().removeLast();
        executeCommand(std::make_unique<PlaceStepsCommand>(*this, deletion->deletedDrawStep(),
                                                           deletedPlaces(*deletion, step, layer),
                                                           PlaceStepsCommand::Direction::restore));
        rememberUndoneStep(step);
    } else if (const auto edit = std::dynamic_pointer_cast<EditStep>(step)) {
        layer->steps().edit().removeLast();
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
    if (!layer)
        return;
    dropOutdatedSteps();
    if (undoneSteps_.isEmpty())
        return;
    const StepPtr step = undoneSteps_.takeLast();
    if (const auto deletion = std::dynamic_pointer_cast<DeleteStep>(step)) {
        // Deleting again must not offer the object to a further redo: that would bring a
        // deleted object back while its delete step is still on the layer.
        PlacedSteps placed = placesOf(deletion->deletedDrawStep());
        deletedPlaces_[step] = placed;
        executeCommand(std::make_unique<PlaceStepsCommand>(
            *this, deletion->deletedDrawStep(), std::move(placed),
            PlaceStepsCommand::Direction::take, layer, step));
    } else if (const auto edit = std::dynamic_pointer_cast<EditStep>(step)) {
        layer->steps().edit().append(step);
        edit->apply();
    } else {
        executeCommand(std::make_unique<AddStepCommand>(*this, layer, step));
    }
    layer->steps().notify();
    notifyEdited();
}

// Undone steps that no longer fit the drawing are passed over. A deletion whose object was
// deleted again since, or left with its layer, has nothing left to delete: redoing it would
// leave a deletion that undo turns into a second copy. An edit whose target was changed since
// by one that sets the same absolute value would throw that change away.
void LayerManager::dropOutdatedSteps() {
    while (!undoneSteps_.isEmpty()) {
        const StepPtr& step = undoneSteps_.last();
        const auto* deletion = dynamic_cast<const DeleteStep*>(step.get());
        const auto* edit = dynamic_cast<const EditStep*>(step.get());
        const bool outdated =
            deletion ? !layerOf(deletion->deletedDrawStep()) : edit && edit->isOutdated();
        if (!outdated)
            return;
        undoneSteps_.removeLast();
    }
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
