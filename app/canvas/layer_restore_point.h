#pragma once

#include "layer.h"

#include <QList>

class LayerManager;

// The layers of a document as they were at one moment, to go back to: the very layer objects
// in their order, each with its list of steps, visibility and lock, and the manager's selection
// and the steps that step redo would bring back. Steps are kept rather than copied: arranging
// layers never changes a step itself, so the kept steps are drawable as they are, every move,
// scale and rotate stays bound to its object and every delete can still be undone.
class LayerRestorePoint {
public:
    enum class History { unchanged, moved };

    explicit LayerRestorePoint(const LayerManager& manager);

    // Puts the layers back. When the command history moved meanwhile (an undo, a redo or a new
    // command), its commands no longer fit the restored layers: undoing one could add a step
    // twice or move a layer that is not there. The history is then forgotten.
    void restore(LayerManager& manager, History history) const;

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
};
