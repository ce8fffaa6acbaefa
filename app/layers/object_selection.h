#pragma once

#include "hit_testing.h"
#include "layer_manager.h"
#include "object_actions.h"

#include <QPointF>

// The object picked on the canvas with the selection tool, and what the person does with it.
// It sits beside the layer manager's selected step, which the layer dialog highlights: a
// press sets both, while forgetting the object here leaves that one alone. Only an object
// the person can see is acted on: one whose layer is shown.
class ObjectSelection {
public:
    explicit ObjectSelection(LayerManager& manager) : manager_(manager), drag_(manager) {}

    // The object the painters outline and the actions work on; it may have left every layer
    // since (an undo), and then the actions do nothing.
    const StepPtr& object() const { return object_; }
    // Whether a drag now moves the object: from the press that selected it to the drag's end.
    bool isGrabbed() const { return grabbed_; }

    // A press with the selection tool. A press on the selected object keeps it, so that a drag
    // moves the object the person sees selected; elsewhere the press takes the next object
    // under position, as repeated presses step through them, and with none there clears both
    // selections. Either way the object is grabbed.
    // reach: how near a press must come to a line or a pen stroke, in document units.
    void pressAt(QPointF position, double reach = hit_testing::grabDistance);
    // The press at position was released without a drag: one that kept the selected object
    // steps on to the next object lying there.
    void tapAt(QPointF position, double reach = hit_testing::grabDistance);
    // Forgets the object and lets go of it.
    void clear();
    // Also clears the layer manager's selected step.
    void clearBoth();
    // Ends the selection when its object can no longer be seen: it has left every layer (an
    // undo, a removed layer, another document) or its layer was hidden. A drag of it is let
    // go where it began, unrecorded. True when the selection ended.
    bool endIfHidden();

    // A drag update: the grabbed object follows the pointer. False when nothing moved.
    bool dragTo(QPointF position);
    // The drag's end: the whole drag is recorded as one move; the object stays selected.
    void release();

    // The actions of the object menu and the keys; each does nothing without an object.
    // A copy is selected in its turn; scaling and rotating end the selection. Whether a copy
    // was made.
    bool copy();
    void scale(double scaleX, double scaleY);
    void rotate(double radians);
    void remove();
    // One move by offset, as an arrow key nudges; the object stays selected.
    void nudge(QPointF offset);
    // A change the tool bar makes to the object's look; the object stays selected.
    void restyle(const StepStyle& style);
    // Brings the object to the front of its layer or sends it back; it stays selected.
    void reorder(object_actions::OrderChange change);

private:
    // The selected object while its layer is shown, else nothing.
    StepPtr shownObject() const;

    LayerManager& manager_;
    hit_testing::SelectionCycle cycle_;
    ObjectDrag drag_;
    StepPtr object_;
    bool grabbed_ = false;
    bool stepsOnTap_ = false;
};
