#pragma once

#include "layers/layer.h"

#include <QSet>

class LayerManager;

// One action of several steps, such as moving or deleting several objects at once: everything
// recorded on the layer that step undo works on while the group lives is taken back by one
// step undo and brought back by one redo. Each step stays a step of its own kind.
class StepGroup {
public:
    explicit StepGroup(LayerManager& manager);
    ~StepGroup();

    StepGroup(const StepGroup&) = delete;
    StepGroup& operator=(const StepGroup&) = delete;

private:
    LayerPtr layer_;
    // What the layer held before: a deletion takes objects out as it records its step, so
    // what was recorded is told by what is new, not by a count.
    QSet<const DrawStep*> before_;
};
