#pragma once

#include "canvas/layer_surface.h"
#include "canvas/pointer_gestures.h"
#include "canvas/selection_overlay.h"
#include "canvas/view_navigation.h"
#include "layers/handle_drag.h"
#include "layers/object_selection.h"
#include "layers/snapping.h"
#include "layers/step_factory.h"
#include "render/layer_rendering.h"

#include <QPointer>
#include <QPointingDevice>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class DrawingSettings;
class GuidelinesProvider;
class LayerManager;
class SnapSetting;

// The canvas: the visible layers inside a black border, and pointer input that draws. A
// press with a drawing tool inside a visible layer starts a step on the layer open for
// drawing and marks the document unsaved; dragging grows a stroke, moves a text or a picture,
// and gives an ellipse, a polygon, a star or a line its size (Shift keeps it regular or a
// line at 15-degree steps, Ctrl draws from the centre), shown beside the pointer. A click
// places a shape at the settings' size; a letter key picks a tool. With the selection
// tool a press selects an object (Shift adds or takes it away), a drag on empty canvas selects
// what a band holds, a drag moves the selection, its grips scale and turn it, and the secondary
// button (a long press on a touch screen) opens its menu; keys act on it as well. The selection
// ends, with its menu or dialog, once its object cannot be seen any more. Scaling and rotating need
// values the canvas does not ask for itself: it requests them, and whoever shows the dialog hands
// the answer back. A press that cannot draw because no layer is both shown and open requests a
// short message saying so. Positions are canvas coordinates: the top-left corner inside the
// border is (0, 0).
//
// The canvas fills the viewport and shows the page through its navigation's view: Ctrl with
// the wheel or a pinch zooms about the pointer; the middle button, or the primary one with
// Space held, drags the page along. While snapping is on, the points a drawing tool presses and
// drags through, and the box of a dragged selection, land on guidelines and on the page's
// edges and centre lines near them; Alt held suspends it. After a zoom the layers are painted anew
// at the new scale once it has settled; until then their pictures stand in, scaled.
class DrawingArea : public QWidget {
    Q_OBJECT

public:
    DrawingArea(LayerManager& layerManager, DrawingSettings& drawingSettings,
                QWidget* parent = nullptr);

    // The border lies just outside the canvas.
    static constexpr int kBorder = 1;
    // Where the canvas's (0, 0) lies in the widget.
    QPoint canvasOrigin() const;
    // From a zoom until the layers are painted anew at its scale.
    bool isZoomSettling() const { return settle_.isActive(); }
    ViewNavigation& navigation() { return navigation_; }
    const ViewNavigation& navigation() const { return navigation_; }

    const StepPtr& currentStep() const { return currentStep_; }

    // The guidelines positions snap to, and whether they do; without them nothing snaps.
    void setSnapping(const GuidelinesProvider* guides, const SnapSetting* setting);
    // Where positions may land now: the guidelines and the page's edges and centre lines.
    snapping::Targets snapTargets() const;
    // The lines holding the position being drawn or dragged, while they hold it.
    const snapping::Caught& caught() const { return caught_; }

    // Whether a press of this kind drags the page along rather than acting with the tool.
    bool pressPans(const QMouseEvent& event) const;
    // The pointer of the tool in hand, as the canvas shows it without anything under it.
    void showToolCursor();

    // The size of the shape a drag is sizing, and where it shows beside the pointer; empty
    // without one.
    const QString& sizeLabel() const { return sizeLabel_; }
    const QRect& sizeLabelArea() const { return sizeLabelArea_; }

    // Places what a click with the current tool places at position, as a finished step: a text
    // or a picture that a press asked for.
    void drawAt(QPointF position);

    // The layer that receives new steps: the last unlocked one, else the last one; never
    // unlocked here. A locked layer ignores presses and drags.
    LayerPtr getEditableLayer() const;

    void onTapDown(QPointF position, QInputDevice::DeviceType device);
    // The press was released without a drag.
    void onTapUp(QPointF position);
    void onPanUpdate(QPointF position);
    void onPanEnd();

    const ObjectSelection& selection() const { return selection_; }
    // What the selection holds and the canvas outlines; empty without a selection.
    StepList selectedObjects() const;
    // Selects exactly these objects, as far as they lie on shown layers.
    void selectObjects(const StepList& objects);
    // Every object on the shown layers, with the selection tool in hand.
    void selectAll();
    // What is shown over the layers: the selected objects' frames, the grips, the band.
    const SelectionOverlay& selectionOverlay() const { return overlay_; }
    // Changes the look of every selected object that has one, each from its own look, as one
    // action; the objects stay selected.
    void restyleSelection(const object_actions::StyleChange& change);
    // The same for one object, selected or not: a text corrected in its dialog.
    void restyleObject(const StepPtr& object, const object_actions::StyleChange& change);
    // The actions on the selected object; each does nothing without one.
    void copySelectedObject();
    void scaleSelectedObject(double scaleX, double scaleY);
    void rotateSelectedObject(double radians);
    void deleteSelectedObject();
    void nudgeSelectedObject(QPointF offset);
    void reorderSelectedObject(object_actions::OrderChange change);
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
    // A press with the text tool before there is a text, or with the picture tool before a
    // picture is chosen: whoever asks for it calls drawAt(position) once it is given.
    void inputWanted(QPointF position);
    // The selection holds other objects, or its objects may look different (an edit, an undo).
    void selectionChanged();
    // A double click on a text with the selection tool: whoever shows the text dialog changes
    // it through restyleObject.
    void textEditRequested(const StepPtr& text);
    // Words for the person, shown briefly over the window.
    void messageRequested(const QString& text);
    // Other lines hold the position being drawn or dragged, or none do any more.
    void caughtChanged(const snapping::Caught& caught);
    // Where the pointer is over the canvas, in canvas coordinates, and that it has left.
    void pointerMoved(QPointF position);
    void pointerLeft();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    // A press of the secondary mouse button, or a finger's long press: the selected object's
    // menu, or with nothing selected, no selected step in the layer dialog either.
    void onSecondaryPress(QPointF windowPosition, QInputDevice::DeviceType device);
    void onLongPress(QPointF windowPosition, QInputDevice::DeviceType device);
    void showContextMenu(QPointF windowPosition);
    void endHiddenSelection();
    void actOnSelection(const std::function<void()>& action);
    void pressWithSelectionTool(QPointF position);
    bool pressGrip(QPointF position);
    void followGrip(QPointF position);
    void finishGrip();
    bool abandonGrip();
    void stretchBand(QPointF position);
    void finishBand();
    void updateOverlay();
    void repaintLayersOf(const StepList& objects);
    void liftSelection(const StepList& objects);
    void cursorOverSelection(QPointF position);
    bool isOnCanvas(QPointF position) const;
    void tellWhyNothingIsDrawn(step_factory::DrawingBlock block);
    void dragSelection(QPointF position);
    void showSelection();
    void followPointer(QPointF position);
    bool snaps() const;
    QPointF snapDrawn(QPointF position);
    QPointF snapDragged(const QRectF& bounds);
    void showCaught(const snapping::Caught& caught);
    bool awaitsInput() const;
    bool pickToolByKey(const QKeyEvent& event);
    void holdDragModifier(const QKeyEvent& event, bool pressed);
    void sizeShape();
    QRect placeSizeLabel(const QString& text) const;
    void paintSizeLabel(QPainter& painter) const;
    void rebuildSurfaces();
    void rebuildSurface(LayerSurface& surface);
    void keepSurfacesCovering(const QRect& area);
    void growSurfaces();
    QRect shownWindow() const;
    QRect surfaceWindow() const;
    double grabReach() const;
    void paintBorder(QPainter& painter) const;
    QRect toScreen(const QRect& canvasArea) const;
    void endPan();
    bool zoomByGesture(QEvent* event);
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
    const GuidelinesProvider* guides_ = nullptr;
    const SnapSetting* snapSetting_ = nullptr;
    snapping::Caught caught_;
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
    // While an action on the selection records its steps.
    bool actionUnderWay_ = false;
    qreal surfacesRatio_ = 0;
    ViewNavigation navigation_;
    // Runs from a zoom until it has settled: the layers are painted anew when it ends.
    QTimer settle_;
    // Runs while the layers' pictures have yet to grow around the view.
    QTimer grow_;
    bool spaceHeld_ = false;
    // The last position of a drag that moves the page, while there is one.
    std::optional<QPointF> panFrom_;
    PointerGestures gestures_;
    // Where a shape that a drag sizes was pressed and where the pointer is, while it is drawn.
    struct ShapeDrag {
        QPointF press;
        QPointF pointer;
    };
    std::optional<ShapeDrag> shapeDrag_;
    shape_drag::Modifiers dragModifiers_;
    // Shift and Alt as a press or a move last reported them, or as the keys changed since.
    // Alt also keeps positions from snapping.
    HandleDrag::Modifiers gripModifiers_;
    // The grip a press took hold of, while its drag lasts, and where the pointer is.
    std::unique_ptr<HandleDrag> gripDrag_;
    QPointF gripPointer_;
    // Where a drag on empty canvas with the selection tool began, while it draws a band, and
    // whether the band adds to the selection (Shift).
    std::optional<QPointF> bandFrom_;
    bool bandAdds_ = false;
    SelectionOverlay overlay_;
    // The objects a drag moves or a grip changes, painted over their layers while it lasts.
    StepList lifted_;
    // The dragged shape's size beside the pointer, and where it is painted; empty without one.
    QString sizeLabel_;
    QRect sizeLabelArea_;
};
