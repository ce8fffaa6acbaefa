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
