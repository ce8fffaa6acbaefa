#pragma once

#include "layer.h"
#include "layer_command.h"

#include <vector>

// Puts step back at the end of layer. It fits while the layer is there and holds the step, to
// undo, and while the step waits for step redo on no layer, to do again.
class AddStepCommand : public LayerCommand {
public:
    AddStepCommand(LayerManager& manager, LayerPtr layer, StepPtr step);
    void execute() override;
    void undo() override;
    bool canExecute() const override;
    bool canUndo() const override;
    const StepPtr& step() const { return step_; }

private:
    LayerPtr layer_;
    StepPtr step_;
};

// Takes step off layer and offers it to step redo; the reverse of AddStepCommand.
class RemoveStepCommand : public LayerCommand {
public:
    RemoveStepCommand(LayerManager& manager, LayerPtr layer, StepPtr step);
    void execute() override;
    void undo() override;
    bool canExecute() const override;
    bool canUndo() const override;
    const StepPtr& step() const { return step_; }

private:
    LayerPtr layer_;
    StepPtr step_;
};

// A step at its place in a layer's list, as a deletion found it.
struct PlacedStep {
    LayerPtr layer;
    qsizetype index;
    StepPtr step;
};
// Every layer's entries in ascending order of index.
using PlacedSteps = std::vector<PlacedStep>;

// Puts a deleted object and the edits aimed at it back where they were (restore), or takes
// them off again (take). Restoring forgets the object in step redo, and undoing a restore
// offers it to step redo again, as adding and removing a single step do. Taking may also
// append the deletion step that records it to a layer; undoing the take then removes that
// step again and offers it to step redo, so that no deletion stays beside its object.
// A take fits only while its own deletion, or none, holds the object: undoing it beside
// another deletion would show the object twice once that one is undone too.
class PlaceStepsCommand : public LayerCommand {
public:
    enum class Direction { restore, take };

    PlaceStepsCommand(LayerManager& manager, StepPtr object, PlacedSteps placed,
                      Direction direction, LayerPtr deletionLayer = nullptr,
                      StepPtr deletion = nullptr);
    void execute() override;
    void undo() override;
    bool canExecute() const override;
    bool canUndo() const override;

private:
    void insert();
    void remove();
    void takeDeletionOff();
    bool objectIsPlaced() const;
    bool objectIsOff() const;

    StepPtr object_;
    PlacedSteps placed_;
    LayerPtr objectLayer_;
    Direction direction_;
    LayerPtr deletionLayer_;
    StepPtr deletion_;
};

// Moves step from the end of one layer to the end of another; undo appends it back at the
// end of its old layer, not at its old place. It fits while the step lies on the layer it
// leaves and the other layer is there.
class MoveStepCommand : public LayerCommand {
public:
    MoveStepCommand(LayerManager& manager, LayerPtr fromLayer, LayerPtr toLayer, StepPtr step);
    void execute() override;
    void undo() override;
    bool canExecute() const override;
    bool canUndo() const override;

private:
    // Whether the step lies on from, one of the manager's layers, and to is one of them too.
    bool canMove(const LayerPtr& from, const LayerPtr& to) const;

    LayerPtr fromLayer_;
    LayerPtr toLayer_;
    StepPtr step_;
};
