#pragma once

#include "layer.h"
#include "layer_command.h"

#include <vector>

// Puts step back at the end of layer. A deletion or a move since may have taken the step off
// the layer; undoing then leaves it where it is, and so does doing it again.
class AddStepCommand : public LayerCommand {
public:
    AddStepCommand(LayerManager& manager, LayerPtr layer, StepPtr step);
    void execute() override;
    void undo() override;
    const StepPtr& step() const { return step_; }

private:
    LayerPtr layer_;
    StepPtr step_;
    bool leftAlone_ = false;
};

// Takes step off layer and, unless told otherwise, offers it to step redo. A step no longer
// on the layer (deleted or moved since) is left where it is, also by undoing.
class RemoveStepCommand : public LayerCommand {
public:
    enum class Redoable { yes, no };

    RemoveStepCommand(LayerManager& manager, LayerPtr layer, StepPtr step,
                      Redoable redoable = Redoable::yes);
    void execute() override;
    void undo() override;
    const StepPtr& step() const { return step_; }

private:
    LayerPtr layer_;
    StepPtr step_;
    Redoable redoable_;
    bool leftAlone_ = false;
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
// step again and offers it to step redo, so that no deletion stays beside its object. Taking
// an object that no layer holds any more does nothing, and so does undoing that.
class PlaceStepsCommand : public LayerCommand {
public:
    enum class Direction { restore, take };

    PlaceStepsCommand(LayerManager& manager, StepPtr object, PlacedSteps placed,
                      Direction direction, LayerPtr deletionLayer = nullptr,
                      StepPtr deletion = nullptr);
    void execute() override;
    void undo() override;

private:
    void insert();
    void remove();

    StepPtr object_;
    PlacedSteps placed_;
    Direction direction_;
    LayerPtr deletionLayer_;
    StepPtr deletion_;
    bool leftAlone_ = false;
};

// Moves step from the end of one layer to the end of another; undo appends it back at the
// end of its old layer, not at its old place.
class MoveStepCommand : public LayerCommand {
public:
    MoveStepCommand(LayerManager& manager, LayerPtr fromLayer, LayerPtr toLayer, StepPtr step);
    void execute() override;
    void undo() override;

private:
    // Whether the step lies on from, one of the manager's layers, and to is one of them too.
    bool canMove(const LayerPtr& from, const LayerPtr& to) const;

    LayerPtr fromLayer_;
    LayerPtr toLayer_;
    StepPtr step_;
};

// Moves the layer at fromIndex to toIndex. Throws std::out_of_range ("Index out of bounds")
// when either index lies outside the layer list, before anything changes.
class MoveLayerCommand : public LayerCommand {
public:
    MoveLayerCommand(LayerManager& manager, int fromIndex, int toIndex);
    void execute() override;
    void undo() override;

private:
    int fromIndex_;
    int toIndex_;
};
