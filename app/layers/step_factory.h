#pragma once

#include "drawing/step.h"
#include "layers/layer.h"
#include "layers/shape_drag.h"
#include "settings/drawing_tool.h"

#include <QList>

class DrawingSettings;

// What a press and a drag with a drawing tool do to the drawing, apart from any widget.
namespace step_factory {

// Whether a press with the tool starts a step.
bool drawsSteps(DrawingTool tool);

// Why a press with a drawing tool cannot draw on these layers, none when it can: the layer
// drawing goes to, the last open one, has to be shown, or the press would draw unseen.
enum class DrawingBlock {
    none,
    everyLayerLocked,
    everyLayerHidden,
    everyLayerLockedOrHidden,
    // A shown layer below is open, but drawing goes to the hidden one above it.
    drawingLayerHidden,
};
DrawingBlock drawingBlock(const QList<LayerPtr>& layers);

// The step a press at p starts with the current tool and settings, ready to draw: centred
// at p, its path (and its contour's) built. Nothing for tools that draw no step.
StepPtr createStep(const DrawingSettings& settings, QPointF p);

// Whether a drag with the tool gives the shape its size, rather than moving it.
bool sizesByDrag(DrawingTool tool);

// The step a drag from press to pointer makes with the current tool and settings: an ellipse,
// polygon or star filling the drag's box (a star's box is always square), a line from press
// towards pointer. The drag gives the size, at least a pixel; the settings everything else.
// Nothing for tools that a drag does not size.
StepPtr createDraggedStep(const DrawingSettings& settings, QPointF press, QPointF pointer,
                          shape_drag::Modifiers modifiers);

// Whether the step is a stroke that is painted from its points while it grows: a pen or
// eraser stroke, unturned, without contour and not filled.
bool growsBySegments(const DrawStep& step);

// The points of a pen or eraser stroke; nothing for other kinds.
const QList<QPointF>* strokePoints(const DrawStep& step);

// Moves the step being drawn to the pointer at q: strokes grow by q, texts and pictures
// move their corner there, every kind (and its contour) centres on q. A stroke that grows
// by segments keeps its path until updatePath() is called when it is finished: rebuilding
// it at every move would cost as much as the stroke is long.
void followPointer(DrawStep& step, QPointF q);

} // namespace step_factory
