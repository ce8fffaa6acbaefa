#pragma once

#include "canvas/layer_surface.h"
#include "canvas/pointer_gestures.h"
#include "canvas/view_transform.h"
#include "layers/object_selection.h"
#include "layers/step_factory.h"
#include "render/layer_rendering.h"

#include <QPointer>
#include <QPointingDevice>
#include <QWidget>

#include <optional>
#include <vector>

class DrawingSettings;
class LayerManager;

// The canvas: the visible layers inside a black border, and pointer input that draws. A
// press with a drawing tool inside a visible layer starts a step on the layer open for
// drawing and marks the document unsaved; dragging grows or moves it. With the selection
// tool a press selects an object, a drag moves it, and the secondary button (a long press on
// a touch screen) opens its menu; keys act on it as well. The selection ends, with its menu
// or dialog, once its object cannot be seen any more. Scaling and rotating need values the
// canvas does not ask for itself: it requests them, and whoever shows the dialog hands the
// answer back. A press that cannot draw because no layer is both shown and open requests a
// short message saying so. Positions are canvas coordinates: the top-left corner inside the
// border is (0, 0).
class DrawingArea : public QWidget {
    Q_OBJECT

public:
    DrawingArea(LayerManager& layerManager, DrawingSettings& drawingSettings,
                QWidget* parent = nullptr);

    // The widget sits one pixel up and left of the canvas so the border lies outside it.
    static constexpr int kBorder = 1;
    QPoint canvasOrigin() const;

    const StepPtr& currentStep() const { return currentStep_; }

    // The layer that receives new steps: the last unlocked one, else the last one; never
    // unlocked here. A locked layer ignores presses and drags.
    LayerPtr getEditableLayer() const;

    void onTapDown(QPointF position, QInputDevice::DeviceType device);
    // The press was released without a drag.
    void onTapUp(QPointF position);
    void onPanUpdate(QPointF position);
    void onPanEnd();

    const ObjectSelection& selection() const { return selection_; }
    // The actions on the selected object; each does nothing without one.
    void copySelectedObject();
    void scaleSelectedObject(double scaleX, double scaleY);
    void rotateSelectedObject(double radians);
    void deleteSelectedObject();
    void nudgeSelectedObject(QPointF offset);
    void clearSelection();
    // A menu or dialog that acts on the selected object: it closes once that object cannot be
    // seen any more.
    void attachObjectPrompt(QWidget* prompt);
    // The dialog opened for scaleRequested or rotateRequested has closed, with an answer or
    // without: the object is no longer selected, while the layer dialog keeps its step.
    void finishObjectDialog();

signals:
    // The menu's "Skalieren" and "Rotieren" on a selected object: the factors and the angle
    // come back through scaleSelectedObject and rotateSelectedObject.
    void scaleRequested();
    void rotateRequested(double currentRotation);
    // Words for the person, shown briefly over the window.
    void messageRequested(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // A press of the secondary mouse button, or a finger's long press: the selected object's
    // menu, or with nothing selected, no selected step in the layer dialog either.
    void onSecondaryPress(QPointF windowPosition, QInputDevice::DeviceType device);
    void onLongPress(QPointF windowPosition, QInputDevice::DeviceType device);
    void showContextMenu(QPointF windowPosition);
    void endHiddenSelection();
    bool isOnCanvas(QPointF position) const;
    void tellWhyNothingIsDrawn(step_factory::DrawingBlock block);
    void dragSelection(QPointF position);
    void showSelection();
    void followPointer(QPointF position);
    void rebuildSurfaces();
    void rebuildSurface(LayerSurface& surface);
    void cacheAround(const QRect& dirty);
    LayerSurface* surfaceOf(const LayerPtr& layer);
    bool isOnVisibleLayer(QPointF position) const;
    void createNewStep(QPointF position, const LayerPtr& layer);
    void finishStep();
    void pickColor(QPointF position);
    // The canvas area a step covers, grown by its stroke so antialiased edges are included.
    QRect dirtyRect(const DrawStep& step) const;
    static QRectF paintedArea(const DrawStep& step);
    QRect changedByDrag(const DrawStep& step, QPointF next) const;
    QPointF toCanvas(QPointF widgetPosition) const;
    static bool drawsWith(QInputDevice::DeviceType device);

    LayerManager& layerManager_;
    DrawingSettings& drawingSettings_;
    std::vector<LayerSurface> surfaces_;
    std::vector<QMetaObject::Connection> layerConnections_;
    StepPtr currentStep_;
    LayerPtr currentLayer_;
    ObjectSelection selection_;
    std::optional<QInputDevice::DeviceType> lastPointerKind_;
    QPointF lastGlobalPosition_;
    // The open menu or dialog of the selected object.
    QPointer<QWidget> objectPrompt_;
    bool inLiveUpdate_ = false;
    qreal surfacesRatio_ = 0;
    // The part of the canvas (canvas coordinates) whose pictures the surfaces keep.
    QRect cachedArea_;
    // Between the widget and the document: the canvas starts inside the border.
    ViewTransform view_{QPointF(kBorder, kBorder)};
    PointerGestures gestures_;
};
