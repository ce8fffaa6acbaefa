#include "layer_manager.h"

#include "drawing/delete_step.h"
#include "drawing/edit_step.h"
#include "drawing/order_step.h"
#include "layer_commands.h"
#include "layer_order_commands.h"

#include <QSet>

#include <algorithm>
#include <limits>

namespace {

// An index past every list: inserting there appends.
constexpr qsizetype atEnd = std::numeric_limits<qsizetype>::max();

// Takes step and every edit aimed at it out of steps; whether any left.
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
    if (!layers_.contains(layer)) {
        notify();
        return;
    }
    takeLayer(layer);
    notifyEdited();
}

void LayerManager::deleteLayer(const LayerPtr& layer) {
    if (!layers_.contains(layer))
        return;
    executeCommand(std::make_unique<RemoveLayerCommand>(*this, layer));
}

PlacedSteps LayerManager::takeLayer(const LayerPtr& layer) {
    // The caller's pointer may be the list's own entry, which removing it destroys.
    const LayerPtr removed = layer;
    if (!layers_.removeOne(removed))
        return {};
    return keepEditsOfOtherLayers(*removed);
}

// A document restores an object's rotation only from a rotate step it holds; one left behind on
// a removed layer would lose the rotation that the object still shows at the next reading.
PlacedSteps LayerManager::keepEditsOfOtherLayers(const Layer& removed) {
    PlacedSteps moved;
    for (const StepPtr& step : removed.steps().value()) {
        const auto* edit = dynamic_cast<const EditStep*>(step.get());
        if (!edit)
            continue;
        if (const LayerPtr home = layerOf(edit->drawStep())) {
            moved.push_back({home, home->steps().value().size(), step});
            home->steps().edit().append(step);
            home->steps().notify();
        }
    }
    return moved;
}

void LayerManager::putLayerAbove(const LayerPtr& layer, const LayerPtr& below) {
    const LayerPtr moving = layer;
    layers_.removeOne(moving);
    layers_.insert(below ? layers_.indexOf(below) + 1 : 0, moving);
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

void LayerManager::setLayers(QList<LayerPtr> layers) {
    layers_ = std::move(layers);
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
    actionOfUndone_.clear();
    deletedPlaces_.clear();
}

// Where deletions took their steps from stays: it is known only for deletions made since the
// document was opened, and a deletion made before that moment still needs it.
void LayerManager::restoreHistory(History history, int currentIndex, StepList undoneSteps) {
    history_ = std::move(history);
    currentIndex_ = currentIndex;
    undoneSteps_ = std::move(undoneSteps);
    QSet<const DrawStep*> undone;
    for (const StepPtr& step : std::as_const(undoneSteps_))
        undone.insert(step.get());
    actionOfUndone_.removeIf(
        [&undone](const auto& entry) { return !undone.contains(entry.key()); });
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

StepPtr LayerManager::deletionOf(const StepPtr& object) const {
    for (const LayerPtr& layer : layers_) {
        for (const StepPtr& step : layer->steps().value()) {
            const auto* deletion = dynamic_cast<const DeleteStep*>(step.get());
            if (deletion && deletion->deletedDrawStep() == object)
                return step;
        }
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

// An edit left out would lose its effect, which the object keeps, at the next reading of the
// document; so every edit comes back, on its object's layer when its own is gone.
PlacedSteps LayerManager::deletedPlaces(const DeleteStep& deletion, const StepPtr& key,
                                        const LayerPtr& fallback) const {
    const StepPtr& object = deletion.deletedDrawStep();
    PlacedSteps kept;
    PlacedSteps homeless;
    if (const auto found = deletedPlaces_.find(key); found != deletedPlaces_.end()) {
        for (const PlacedStep& step : found->second)
            (layers_.contains(step.layer) ? kept : homeless).push_back(step);
    }
    const auto objectAt = std::find_if(kept.begin(), kept.end(),
                                       [&object](const PlacedStep& p) { return p.step == object; });
    if (objectAt == kept.end()) {
        PlacedSteps atFallback{{fallback, atEnd, object}};
        for (const PlacedStep& step : kept)
            atFallback.push_back({fallback, atEnd, step.step});
        for (const PlacedStep& step : homeless) {
            if (step.step != object)
                atFallback.push_back({fallback, atEnd, step.step});
        }
        return atFallback;
    }
    const LayerPtr home = objectAt->layer;
    for (const PlacedStep& step : homeless)
        kept.push_back({home, atEnd, step.step});
    return kept;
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
    int dropped = 0;
    while (currentIndex_ >= 0 && !history_[static_cast<std::size_t>(currentIndex_)]->canUndo()) {
        history_.erase(history_.begin() + currentIndex_);
        --currentIndex_;
        ++dropped;
    }
    const bool undoing = currentIndex_ >= 0;
    if (undoing) {
        history_[static_cast<std::size_t>(currentIndex_)]->undo();
        --currentIndex_;
    }
    finishHistoryMove(dropped, undoing);
}

void LayerManager::redo() {
    const auto next = [this] { return static_cast<std::size_t>(currentIndex_ + 1); };
    int dropped = 0;
    while (next() < history_.size() && !history_[next()]->canExecute()) {
        history_.erase(history_.begin() + static_cast<std::ptrdiff_t>(next()));
        ++dropped;
    }
    const bool redoing = next() < history_.size();
    if (redoing) {
        history_[next()]->execute();
        ++currentIndex_;
    }
    finishHistoryMove(dropped, redoing);
}

void LayerManager::finishHistoryMove(int dropped, bool moved) {
    if (dropped > 0)
        emit commandsDropped(dropped);
    if (moved)
        notifyEdited();
    else if (dropped > 0)
        notify();
}

bool LayerManager::canUndo() const {
    for (int index = currentIndex_; index >= 0; --index) {
        if (history_[static_cast<std::size_t>(index)]->canUndo())
            return true;
    }
    return false;
}

bool LayerManager::canRedo() const {
    for (auto index = static_cast<std::size_t>(currentIndex_ + 1); index < history_.size();
         ++index) {
        if (history_[index]->canExecute())
            return true;
    }
    return false;
}

// Steps that join the one before them were one action with it: the action goes back whole.
void LayerManager::undoDrawStep() {
    const LayerPtr layer = getEditableLayer();
    if (!layer || layer->steps().value().isEmpty())
        return;
    const quint64 action = ++undoneActions_;
    bool joined = true;
    while (joined && !layer->steps().value().isEmpty()) {
        const StepPtr step = layer->steps().value().last();
        joined = undoLastStep(layer);
        actionOfUndone_[step.get()] = action;
    }
    layer->steps().notify();
    notifyEdited();
}

// Whether the step undone joined the one before it.
bool LayerManager::undoLastStep(const LayerPtr& layer) {
    const StepPtr step = layer->steps().value().last();
    const bool joined = step->joinsPrevious();
    if (const auto deletion = std::dynamic_pointer_cast<DeleteStep>(step)) {
        layer->steps().edit().removeLast();
        executeCommand(std::make_unique<PlaceStepsCommand>(*this, deletion->deletedDrawStep(),
                                                           deletedPlaces(*deletion, step, layer),
                                                           PlaceStepsCommand::Direction::restore));
        rememberUndoneStep(step);
    } else if (const auto edit = std::dynamic_pointer_cast<EditStep>(step)) {
        layer->steps().edit().removeLast();
        performEdit(*edit, false);
        rememberUndoneStep(step);
    } else {
        executeCommand(std::make_unique<RemoveStepCommand>(*this, layer, step));
    }
    return joined;
}

// The undone steps are taken back last first, so the steps that joined an action's first one
// come after it.
void LayerManager::redoDrawStep() {
    const LayerPtr layer = getEditableLayer();
    if (!layer)
        return;
    dropOutdatedSteps();
    if (undoneSteps_.isEmpty())
        return;
    // Only what one undo took back comes back together: a step left over from another action
    // never joins this one.
    const quint64 action = actionOfUndone_.value(undoneSteps_.last().get());
    do {
        actionOfUndone_.remove(undoneSteps_.last().get());
        redoLastUndoneStep(layer);
        dropOutdatedSteps();
    } while (!undoneSteps_.isEmpty() && undoneSteps_.last()->joinsPrevious() && action != 0 &&
             actionOfUndone_.value(undoneSteps_.last().get()) == action);
    layer->steps().notify();
    notifyEdited();
}

void LayerManager::redoLastUndoneStep(const LayerPtr& layer) {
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
        // Before the step is back on its layer, which may be its object's: an order change
        // then works in the list as it was made in, without the step.
        performEdit(*edit, true);
        layer->steps().edit().append(step);
    } else {
        executeCommand(std::make_unique<AddStepCommand>(*this, layer, step));
    }
}

// An order change needs the list of the layer that holds its object, which only the manager
// knows; the other edits change their object alone. An object that no layer holds, as one
// that left with its layer while the order change stayed, lies in no list: it stays as it is.
void LayerManager::performEdit(EditStep& edit, bool forward) {
    auto* order = dynamic_cast<OrderStep*>(&edit);
    if (!order) {
        forward ? edit.apply() : edit.unapply();
        return;
    }
    const LayerPtr home = layerOf(order->drawStep());
    StepList none;
    StepList& steps = home ? home->steps().edit() : none;
    forward ? order->applyIn(steps) : order->unapplyIn(steps);
    if (home)
        home->steps().notify();
}

bool LayerManager::isOutdated(const EditStep& edit) const {
    const auto* order = dynamic_cast<const OrderStep*>(&edit);
    if (!order)
        return edit.isOutdated();
    const LayerPtr home = layerOf(order->drawStep());
    return order->isOutdatedIn(home ? home->steps().value() : StepList{});
}

// Undone steps that no longer fit the drawing are passed over. A deletion whose object was
// deleted again since, or left with its layer, has nothing left to delete: redoing it would
// leave a deletion that undo turns into a second copy. An edit whose target was changed since
// by one that sets the same absolute value would throw that change away; so would an order
// change whose object no longer lies where its undo left it.
void LayerManager::dropOutdatedSteps() {
    while (!undoneSteps_.isEmpty()) {
        const StepPtr& step = undoneSteps_.last();
        const auto* deletion = dynamic_cast<const DeleteStep*>(step.get());
        const auto* edit = dynamic_cast<const EditStep*>(step.get());
        const bool outdated =
            deletion ? !layerOf(deletion->deletedDrawStep()) : edit && isOutdated(*edit);
        if (!outdated)
            return;
        forgetUndoneAt(undoneSteps_.size() - 1);
    }
}

// The rest of an action whose first step is gone is brought back as an action of its own, not
// as part of whatever redo comes before it. An action's first step lies above the others in the
// stack, as undo takes it last.
void LayerManager::forgetUndoneAt(qsizetype index) {
    const StepPtr step = undoneSteps_.takeAt(index);
    actionOfUndone_.remove(step.get());
    if (!step->joinsPrevious() && index > 0 && undoneSteps_[index - 1]->joinsPrevious())
        undoneSteps_[index - 1]->setJoinsPrevious(false);
}

void LayerManager::notifyEdited() {
    notify();
    emit edited();
}

void LayerManager::rememberUndoneStep(StepPtr step) {
    undoneSteps_.append(std::move(step));
}

void LayerManager::forgetUndoneStep(const StepPtr& step) {
    if (const qsizetype index = undoneSteps_.indexOf(step); index >= 0)
        forgetUndoneAt(index);
}
