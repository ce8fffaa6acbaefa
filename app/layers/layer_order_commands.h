#pragma once

#include "layer.h"
#include "layer_command.h"
#include "layer_commands.h"

// Moves the layer at fromIndex to toIndex. The layer is known by itself and its place by the
// layer right below it, so that undoing and redoing find them wherever other changes left
// them; the command fits while the layer lies where it left it or where it put it, and those
// neighbours are still there. Executing it the first time throws std::out_of_range
// ("Index out of bounds") when either index lies outside the layer list, before anything
// changes.
class MoveLayerCommand : public LayerCommand {
public:
    MoveLayerCommand(LayerManager& manager, int fromIndex, int toIndex);
    void execute() override;
    void undo() override;
    bool canExecute() const override;
    bool canUndo() const override;

private:
    // Whether the layer lies right above from and to is there: the bottom when none.
    bool canMove(const LayerPtr& from, const LayerPtr& to) const;
    void moveAbove(const LayerPtr& below);

    bool isMove_;
    LayerPtr layer_;
    LayerPtr belowBefore_;
    LayerPtr belowAfter_;
};

// Takes a layer off with its steps. The edits on it of objects that other layers hold go to
// the ends of those layers meanwhile, as the objects keep the edits' effects; undoing puts the
// layer back right above the layer it lay on, as it was when it went, and takes those edits
// back. An edit taken on since, by step undo or with its deleted object, stays where it went.
// What the layer held is kept with the command: a layer brought back by undo may change, and
// the history may later go back to a moment when the command was done, as the layer dialog's
// Cancel does.
class RemoveLayerCommand : public LayerCommand {
public:
    RemoveLayerCommand(LayerManager& manager, LayerPtr layer);
    void execute() override;
    void undo() override;
    bool canExecute() const override;
    bool canUndo() const override;

private:
    LayerPtr layer_;
    LayerPtr below_;
    StepList steps_;
    bool isVisible_ = true;
    bool isLocked_ = false;
    PlacedSteps movedEdits_;
};
