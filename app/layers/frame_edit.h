#pragma once

#include "layer.h"
#include "selection_handles.h"

// The edits a handle's drag makes, and who carries them out: recorded as steps when the drag
// ends, or made to stand-in copies while it lasts.
class ObjectEditor {
public:
    virtual ~ObjectEditor() = default;
    virtual void scale(const StepPtr& object, double sx, double sy) = 0;
    virtual void moveBy(const StepPtr& object, QPointF offset) = 0;
    virtual void turnTo(const StepPtr& object, double angle) = 0;
};

namespace frame_edit {

// Whether the object keeps its proportions whatever it is scaled by: a star's radii, a
// text's size and a line's length each take one factor.
bool scalesEvenly(const DrawStep& object);

// Scales each object along its own axes, then moves it: a lone object so that the anchor stays
// where it is on its frame, each of several so that its frame's centre lands where scaling
// their shared upright frame about the anchor puts it.
void scale(ObjectEditor& editor, const StepList& objects, const selection_handles::Scaling& by);

// Turns each object by angle and moves it so that its frame's centre turns about pivot with it:
// a lone object turns in place, whatever point its own turn is about.
void turn(ObjectEditor& editor, const StepList& objects, QPointF pivot, double angle);

} // namespace frame_edit
