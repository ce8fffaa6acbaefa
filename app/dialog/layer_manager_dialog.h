#pragma once

#include "layers/layer.h"
#include "layers/layer_restore_point.h"

#include <QSet>
#include <QSizeF>
#include <QTimer>
#include <QWidget>

class DrawingSettings;
class LayerManager;
class QLabel;
class QPushButton;
class QVBoxLayout;

// Arranges the document's layers while showing them: reorder, hide, lock, delete and add
// layers, list each layer's steps, move a step to another layer, and undo or redo the moves
// and deletions. Every change takes effect at once. "OK" keeps them; "Cancel" brings back the
// layers, their history and the saved state they had when the dialog opened; closing it
// otherwise keeps them without touching the saved state. When Undo or Redo passes over changes
// that no longer fit the layers, a line under the buttons says so for a few seconds.
class LayerManagerDialog : public QWidget {
    Q_OBJECT

public:
    // canvasSize: the size of a layer added when no layer is left to take the size from.
    LayerManagerDialog(LayerManager& layers, DrawingSettings& settings, QSizeF canvasSize,
                       QWidget* parent = nullptr);

private:
    void rebuild();
    QWidget* buildList();
    QWidget* buildLayerRow(int index, const LayerPtr& layer);
    QWidget* buildStepRow(int layerIndex, const LayerPtr& layer, int stepIndex);
    void moveLayer(const LayerPtr& layer, int by);
    void showDropped(int count);
    void addLayer();
    void confirm();
    void cancel();

    LayerManager& layers_;
    DrawingSettings& settings_;
    QSizeF canvasSize_;
    LayerRestorePoint restorePoint_;
    bool wasSaved_;
    QSet<const Layer*> expanded_;
    QPushButton* undo_;
    QPushButton* redo_;
    QLabel* message_;
    QTimer messageTimer_;
    QVBoxLayout* listHolder_;
    QWidget* list_ = nullptr;
};
