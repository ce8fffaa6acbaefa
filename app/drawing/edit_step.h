#pragma once

#include "step.h"

// A change to a drawn object that can be performed and reverted. It holds the very object
// of the layer (its target), draws nothing itself, and keeps the target's colour, style,
// width and centre of the moment it was made only as information.
class EditStep : public DrawStep {
public:
    const StepPtr& drawStep() const { return drawStep_; }
    // Re-links the edit to the equal object of its layer after a document was read.
    void setDrawStep(StepPtr target) { drawStep_ = std::move(target); }

    virtual void apply() = 0;
    virtual void unapply() = 0;
    // Whether redoing this undone edit would undo a later change of its target: it sets an
    // absolute value, and the target no longer holds the value the edit started from.
    virtual bool isOutdated() const { return false; }

    void updatePath() override {}

protected:
    EditStep(StepKind kind, QPointF center, quint32 color, PaintingStyle paintingStyle,
             double strokeWidth, StepPtr drawStep)
        : DrawStep(kind, center, color, paintingStyle, strokeWidth),
          drawStep_(std::move(drawStep)) {}

    // Clones share the target: copying an edit never copies the object it edits.
    template <typename Edit, typename... Values>
    StepPtr cloneEdit(Values... values) const {
        auto copy = std::make_shared<Edit>(center(), color(), paintingStyle(), strokeWidth(),
                                           drawStep_, values...);
        copy->setContour(cloneContour());
        return copy;
    }

private:
    StepPtr drawStep_;
};
