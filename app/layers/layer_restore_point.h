#pragma once

#include "layer.h"
#include "layer_manager.h"

#include <QList>

// The layers of a document as they were at one moment, to go back to: the very layer objects
// in their order, each with its list of steps, visibility and lock, the manager's selection,
// the steps that step redo would bring back and the command history with its position, so
// that both ways of undoing go on from there as if nothing had happened since. Steps are kept
// rather than copied: arranging layers never changes a step itself, so the kept steps are
// drawable as they are, every edit stays bound to its object and every
// delete can still be undone, at its object's old place.
class LayerRestorePoint {
public:
    explicit LayerRestorePoint(const LayerManager& manager);

    void restore(LayerManager& manager) const;

private:
    struct KeptLayer {
        LayerPtr layer;
        StepList steps;
        bool isVisible;
        bool isLocked;
    };

    QList<KeptLayer> layers_;
    StepPtr selectedStep_;
    StepList undoneSteps_;
    LayerManager::History history_;
    int currentIndex_;
};
