#pragma once

#include "hit_testing.h"
#include "layer_manager.h"
#include "object_actions.h"

#include <QPointF>
#include <QRectF>

#include <functional>

// The objects picked on the canvas with the selection tool, and what the person does with them.
// It sits beside the layer manager's selected step, which the layer dialog highlights and which
// follows the object picked last, while forgetting the objects here leaves that one alone. Only
// objects the person can see are acted on: those whose layer is shown. Each action on several
// objects is one action for step undo.
class ObjectSelection {
public:
    explicit ObjectSelection(LayerManager& manager) : manager_(manager), drag_(manager) {}

    // The selected objects in the order they were picked; they may have left every layer since
    // (an undo), and then the actions pass them over.
    const StepList& objects() const { return objects_; }
    // The object picked last, which the actions on one object (the scale and rotate dialogs'
    // current values) look at; none without a selection.
    StepPtr object() const { return objects_.isEmpty() ? nullptr : objects_.last(); }
    bool contains(const StepPtr& object) const { return objects_.contains(object); }
    // Whether a drag now moves the objects: from the press that took hold of them to its end.
    bool isGrabbed() const { return grabbed_; }

    // A press with the selection tool. A press on a selected object keeps the selection, so
    // that a drag moves what the person sees selected; elsewhere the press takes the next
    // object under position alone, as repeated presses step through them, and with none there
    // clears both selections. Either way the selection is grabbed.
    // reach: how near a press must come to a line or a pen stroke, in document units.
    // Whether an object lay there.
    bool pressAt(QPointF position, double reach = hit_testing::grabDistance);
    // The press at position was released without a drag. One that kept a lone selected object
    // steps on to the next object lying there; one that kept several selects the one pressed.
    void tapAt(QPointF position, double reach = hit_testing::grabDistance);
    // A press with Shift: the upper object under position joins the selection, or leaves it
    // when it was selected. Nothing is grabbed. Whether an object lay there.
    bool togglePressAt(QPointF position, double reach = hit_testing::grabDistance);
    // The objects on shown layers that lie wholly inside area, instead of the selection or
    // added to it.
    void selectInside(const QRectF& area, bool adding = false);
    // Every object on the shown layers.
    void selectAll();
    // Exactly these objects, as far as they lie on shown layers.
    void select(const StepList& objects);
    // The press now down keeps the selection when it is released: a double click's.
    void stayOnRelease() { stepsOnTap_ = false; }
    // Forgets the objects and lets go of them.
    void clear();
    // Also clears the layer manager's selected step.
    void clearBoth();
    // Drops the objects that can no longer be seen: they have left every layer (an undo, a
    // removed layer, another document) or their layer was hidden. A drag of them is let go
    // where it began, unrecorded. True when the selection changed.
    bool endIfHidden();

    // A drag update: the object pressed follows the pointer, the others keep their distance to
    // it. snap may shift the position: it is given the box around what the objects would paint
    // there and answers with the shift. False when nothing moved.
    using BoxSnap = std::function<QPointF(const QRectF& bounds)>;
    bool dragTo(QPointF position, const BoxSnap& snap = {});
    // The drag's end: the whole drag is recorded as one move of each; the objects stay selected.
    void release();

    // The actions of the object menu and the keys; each does nothing without objects. Copies
    // are selected in their turn; scaling and rotating end the selection. Whether a copy was
    // made.
    bool copy();
    void scale(double scaleX, double scaleY);
    void rotate(double radians);
    void remove();
    // One move by offset, as an arrow key nudges; the objects stay selected.
    void nudge(QPointF offset);
    // A change the tool bar makes to the objects' looks, each from its own; they stay selected.
    void restyle(const object_actions::StyleChange& change);

    // The selected objects whose layer is shown.
    StepList shownObjects() const;
    // Brings the objects to the front of their layers or sends them back, as one action; they
    // stay selected.
    void reorder(object_actions::OrderChange change);

private:
    bool isShown(const StepPtr& object) const;
    void setObjects(StepList objects);

    LayerManager& manager_;
    hit_testing::SelectionCycle cycle_;
    ObjectDrag drag_;
    StepList objects_;
    // The object the press that grabbed the selection lay on.
    StepPtr pressed_;
    bool grabbed_ = false;
    bool stepsOnTap_ = false;
};
