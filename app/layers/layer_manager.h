#pragma once

#include "layer.h"
#include "layer_command.h"
#include "layer_commands.h"
#include "platform/observable.h"

#include <QHash>
#include <QList>

#include <memory>
#include <unordered_map>
#include <vector>

class DeleteStep;
class EditStep;

// The document's layers, bottom first, with the two ways of undoing: the command history
// (undo/redo, used by the layer dialog) and step undo/redo of the editable layer (the
// toolbox's backward and forward buttons), which records some of its changes as commands.
// changed() follows every change; edited() only those that change the document itself, so
// that a selection or a fresh canvas does not count as unsaved work.
class LayerManager : public Observable {
    Q_OBJECT

public:
    using History = std::vector<std::shared_ptr<LayerCommand>>;

    LayerManager();
    ~LayerManager() override;

    const QList<LayerPtr>& layers() const { return layers_; }
    const History& history() const { return history_; }
    int currentIndex() const { return currentIndex_; }
    const StepList& undoneSteps() const { return undoneSteps_; }
    const StepPtr& selectedStep() const { return selectedStep_; }

    void addLayer(LayerPtr layer);
    // Takes the layer off with its steps, recording nothing; an edit on it of an object that
    // another layer holds goes to the end of that layer, as the object keeps the edit's effect.
    void removeLayer(const LayerPtr& layer);
    // Takes the layer off as removeLayer does, as a command of the history, whose undo puts
    // it back in its place with its steps.
    void deleteLayer(const LayerPtr& layer);
    void moveLayer(int fromIndex, int toIndex);
    void toggleVisibility(const LayerPtr& layer);
    // Locks an unlocked layer; unlocking a locked one locks every other layer.
    void toggleLock(const LayerPtr& layer);
    void resetLayers(const QList<LayerPtr>& layers);
    // Puts these very layers in place of the current ones, recording nothing: for going back
    // to layers as they were.
    void setLayers(QList<LayerPtr> layers);
    // Forgets the layers and, when there were any, the selection and the history.
    // Does not notify.
    void clearLayers();
    void clearAndInitialize(double width, double height);
    // Forgets both undo mechanisms, for a document that starts afresh. Does not notify.
    void forgetUndoHistory();
    // Both undo mechanisms as they were at an earlier moment whose layers are back.
    // Does not notify.
    void restoreHistory(History history, int currentIndex, StepList undoneSteps);

    // The last unlocked layer, or the last layer (then unlocked) when all are locked;
    // nothing when there is no layer. Does not notify.
    LayerPtr getEditableLayer();
    // The layer drawing goes to: as getEditableLayer, but a locked layer stays locked.
    LayerPtr drawingLayer() const;

    void moveStepToLayer(const StepPtr& step, const LayerPtr& fromLayer, const LayerPtr& toLayer);
    // Takes step and every edit of it off the editable layer.
    void removeStep(const StepPtr& step);
    // Appends a finished step or edit to layer; the document counts as edited.
    void appendStep(const LayerPtr& layer, StepPtr step);
    // The layer whose list holds that very step, or nothing.
    LayerPtr layerOf(const StepPtr& step) const;
    // The deletion on a layer that took that very object off, or nothing.
    StepPtr deletionOf(const StepPtr& object) const;
    // Takes the deleted object off the layer that holds it, which need not be the editable one,
    // with every edit of it on any layer, and appends deletion to the
    // editable layer. Step undo of the deletion returns the object to that layer while it
    // exists. False, changing nothing, when no layer holds the object.
    bool deleteStep(const std::shared_ptr<DeleteStep>& deletion);
    void selectStep(StepPtr step);

    void executeCommand(std::unique_ptr<LayerCommand> command);
    // Undo and redo drop the commands on their way that no longer fit the layers, telling so
    // by commandsDropped(), and then undo or redo the next one that fits, if any.
    void undo();
    void redo();
    // Whether undo and redo would find a command that fits.
    bool canUndo() const;
    bool canRedo() const;

    void undoDrawStep();
    void redoDrawStep();

    // For the commands: the stack of steps that step redo brings back, and the layer order.
    void rememberUndoneStep(StepPtr step);
    void forgetUndoneStep(const StepPtr& step);
    // Takes the layer off as removeLayer does, without notifying; where the edits that left it
    // for other layers went.
    PlacedSteps takeLayer(const LayerPtr& layer);
    // Puts the layer, one of the list or not, right above below, or at the bottom when below
    // is none. Does not notify.
    void putLayerAbove(const LayerPtr& layer, const LayerPtr& below);

signals:
    void edited();
    // Undo or redo passed over that many commands that no longer fitted, and forgot them.
    void commandsDropped(int count);

private:
    void notifyEdited();
    void finishHistoryMove(int dropped, bool moved);
    void dropOutdatedSteps();
    void forgetUndoneAt(qsizetype index);
    bool undoLastStep(const LayerPtr& layer);
    void redoLastUndoneStep(const LayerPtr& layer);
    // Carries out the edit (forward) or reverts it.
    void performEdit(EditStep& edit, bool forward);
    bool isOutdated(const EditStep& edit) const;
    // The edits of the removed layer whose objects lie on another layer
    // follow their objects there.
    PlacedSteps keepEditsOfOtherLayers(const Layer& removed);
    // Where the object and every edit aimed at it lie, layer after layer.
    PlacedSteps placesOf(const StepPtr& object) const;
    // Where a deletion took its steps from. An edit whose layer is gone goes to the end of its
    // object's layer; the object goes to the end of fallback, its edits after it, when its place
    // is unknown (a deletion read from a file) or its layer is gone.
    PlacedSteps deletedPlaces(const DeleteStep& deletion, const StepPtr& key,
                              const LayerPtr& fallback) const;
    void takeOff(const std::shared_ptr<DeleteStep>& deletion);

    QList<LayerPtr> layers_;
    History history_;
    StepPtr selectedStep_;
    int currentIndex_ = -1;
    StepList undoneSteps_;
    // Which step undo took each undone step back in, so that redo brings back exactly what one
    // undo took; counted from 1.
    QHash<const DrawStep*, quint64> actionOfUndone_;
    quint64 undoneActions_ = 0;
    std::unordered_map<StepPtr, PlacedSteps> deletedPlaces_;
};
