#pragma once

#include "canvas/layer_rendering.h"
#include "canvas/layer_surface.h"

#include <QPointer>
#include <QPointingDevice>
#include <QTimer>
#include <QWidget>

#include <optional>
#include <vector>

class DrawingSettings;
class LayerManager;

// The canvas: the visible layers inside a black border, and pointer input that draws. A
// press with a drawing tool inside a visible layer starts a step on the layer open for
// drawing and marks the document unsaved; dragging grows or moves it. Positions are canvas
// coordinates: the top-left corner inside the border is (0, 0).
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
    void onPanUpdate(QPointF position);
    void onPanEnd();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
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
    void reportTap();
    void reportLongPress();

    LayerManager& layerManager_;
    DrawingSettings& drawingSettings_;
    std::vector<LayerSurface> surfaces_;
    std::vector<QMetaObject::Connection> layerConnections_;
    StepPtr currentStep_;
    LayerPtr currentLayer_;
    StepPtr selectedObject_;
    bool isSelectionGrabbed_ = false;
    std::optional<QInputDevice::DeviceType> lastPointerKind_;
    QPointF lastGlobalPosition_;
    QPointF lastDragPosition_;
    PixelColors pixelColors_;
    bool inLiveUpdate_ = false;
    qreal surfacesRatio_ = 0;
    // The part of the canvas (canvas coordinates) whose pictures the surfaces keep.
    QRect cachedArea_;
    // The gesture of the current press: where it began, whether it became a drag, and for
    // touch, whether the tap was reported yet and whether the finger rested into a long press.
    static constexpr int kTouchPressDelayMs = 100;
    std::optional<QPointF> pressPosition_;
    QInputDevice::DeviceType pressDevice_ = QInputDevice::DeviceType::Mouse;
    bool dragging_ = false;
    bool tapReported_ = false;
    bool longPressed_ = false;
    QTimer tapTimer_;
    QTimer longPressTimer_;
};
