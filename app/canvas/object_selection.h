#pragma once

#include "hit_testing.h"
#include "layer_manager.h"
#include "object_actions.h"

#include <QPointF>

// The object picked on the canvas with the selection tool, and what the person does with it.
// It sits beside the layer manager's selected step, which the layer dialog highlights: a
// press sets both, while forgetting the object here leaves that one alone.
class ObjectSelection {
public:
    explicit ObjectSelection(LayerManager& manager) : manager_(manager), drag_(manager) {}

    // The object the painters outline and the actions work on; it may have left every layer
    // since (an undo), and then the actions do nothing.
    const StepPtr& object() const { return object_; }
    // Whether a drag now moves the object: from the press that selected it to the drag's end.
    bool isGrabbed() const { return grabbed_; }

    // A press with the selection tool: takes the next object under position, as repeated
    // presses step through them, and grabs it; with none there, clears both selections.
    void pressAt(QPointF position);
    // Forgets the object and lets go of it.
    void clear();
    // Also clears the layer manager's selected step.
    void clearBoth();

    // A drag update: the grabbed object follows the pointer. False when nothing moved.
    bool dragTo(QPointF position);
    // The drag's end: the whole drag is recorded as one move; the object stays selected.
    void release();

    // The actions of the object menu and the keys; each does nothing without an object.
    // A copy is selected in its turn; scaling and rotating end the selection.
    void copy();
    void scale(double scaleX, double scaleY);
    void rotate(double radians);
    void remove();
    // One move by offset, as an arrow key nudges; the object stays selected.
    void nudge(QPointF offset);

private:
    LayerManager& manager_;
    hit_testing::SelectionCycle cycle_;
    ObjectDrag drag_;
    StepPtr object_;
    bool grabbed_ = false;
};
