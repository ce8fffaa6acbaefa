/*
 * Captures the manager's layers, selection and undo state, and later writes them back into the
 * same layer objects, which the kept commands still point to.
 */
#include "layer_restore_point.h"

LayerRestorePoint::LayerRestorePoint(const LayerManager& manager)
    : selectedStep_(manager.selectedStep()), undoneSteps_(manager.undoneSteps()),
      history_(manager.history()), currentIndex_(manager.currentIndex()) {
    for (const LayerPtr& layer : manager.layers())
        layers_.append({layer, layer->steps().value(), layer->isVisible(), layer->isLocked()});
}

// The history's commands fit the layers as they were, which come back with them.
void LayerRestorePoint::restore(LayerManager& manager) const {
    QList<LayerPtr> layers;
    layers.reserve(layers_.size());
    for (const KeptLayer& kept : layers_) {
        kept.layer->setVisible(kept.isVisible);
        kept.layer->setLocked(kept.isLocked);
        kept.layer->steps().setValue(kept.steps);
        layers.append(kept.layer);
    }
    // Goes first because it does not notify, while setLayers and selectStep do: whoever reacts to
    // them finds the history already matching the layers.
    manager.restoreHistory(history_, currentIndex_, undoneSteps_);
    manager.setLayers(std::move(layers));
    manager.selectStep(selectedStep_);
}
