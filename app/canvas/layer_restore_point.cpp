/*
 * Records the manager's layers, selection and undone steps, and puts them back through the
 * manager's own remove and add calls.
 */
#include "layer_restore_point.h"

#include "layer_manager.h"

LayerRestorePoint::LayerRestorePoint(const LayerManager& manager)
    : selectedStep_(manager.selectedStep()), undoneSteps_(manager.undoneSteps()) {
    for (const LayerPtr& layer : manager.layers())
        layers_.append({layer, layer->steps().value(), layer->isVisible(), layer->isLocked()});
}

void LayerRestorePoint::restore(LayerManager& manager, History history) const {
    const QList<LayerPtr> current = manager.layers();
    for (const LayerPtr& layer : current)
        manager.removeLayer(layer);
    for (const KeptLayer& kept : layers_) {
        kept.layer->setVisible(kept.isVisible);
        kept.layer->setLocked(kept.isLocked);
        // Must follow all the removals: removeLayer appends a removed layer's edits to the layer
        // of their object, and this overwrites such additions.
        kept.layer->steps().setValue(kept.steps);
        manager.addLayer(kept.layer);
    }
    if (history == History::moved) {
        // Forgetting the history also empties the undone steps, so they are remembered again
        // afterwards.
        manager.forgetUndoHistory();
        for (const StepPtr& step : undoneSteps_)
            manager.rememberUndoneStep(step);
    }
    manager.selectStep(selectedStep_);
}
