#pragma once

#include "drawing/step.h"
#include "settings/drawing_tool.h"

class DrawingSettings;

// What a press and a drag with a drawing tool do to the drawing, apart from any widget.
namespace step_factory {

// The step a press at p starts with the current tool and settings, ready to draw: centred
// at p, its path (and its contour's) built. Nothing for tools that draw no step.
StepPtr createStep(const DrawingSettings& settings, QPointF p);

// Moves the step being drawn to the pointer at q: strokes grow by q, texts and pictures
// move their corner there, every kind (and its contour) centres on q.
void followPointer(DrawStep& step, QPointF q);

} // namespace step_factory
