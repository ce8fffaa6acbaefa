#pragma once

#include "drawing/step.h"
#include "layers/layer.h"
#include "paint.h"
#include "platform/observable.h"

#include <QRectF>
#include <QSizeF>

class QPainter;
class Eraser;
class ImageStep;
class Line;
class TextEntryStep;

// Paints the steps of one layer in list order and outlines the selected step right after
// it, so later steps cover the outline. It paints no background: what no step covers stays
// as it was, and an eraser clears what was painted before it on the same canvas.
class Painter {
public:
    // Reads the list held by steps at every paint; selectedStep may be null.
    Painter(const ObservableValue<StepList>& steps, StepPtr selectedStep);

    // size is the layer's size; nothing is clipped to it.
    void paint(QPainter& canvas, QSizeF size) const;

    // One step as paint() draws it, for a canvas that keeps the steps before it cached.
    static void paintStep(QPainter& canvas, const DrawStep& step);

    // Sets the canvas up as paint() does; a caller painting with drawStep() saves the canvas
    // before and restores it after.
    static void prepare(QPainter& canvas);

    // One step as paint() draws it on a prepared canvas, without saving the canvas.
    static void drawStep(QPainter& canvas, const DrawStep& step);

    // The same step for a canvas that keeps vectors, as a PDF page does: a text is handed
    // over as text, a long stroke as one path, rather than shaped for pixels.
    static void drawStepAsVectors(QPainter& canvas, const DrawStep& step);

    // What the step's own path is painted with; an eraser's paint clears. Lines, texts and
    // pictures are not painted as paths.
    static Paint pathPaint(const DrawStep& step);
    static Paint createContourPaint(const DrawStep& step);

    // The outline paint() draws over the selected step.
    static void drawSelection(QPainter& canvas, const DrawStep& step);

    // The step's extent before its rotation is applied; the selection outline turns it
    // about the step's centre. Steps without an extent give an empty rectangle.
    static QRectF calculateBoundingRect(const DrawStep& step);

private:
    enum class Target { pixels, vectors };

    static void drawFor(Target target, QPainter& canvas, const DrawStep& step);
    static Paint createPaint(const DrawStep& step);
    static void drawLineStep(QPainter& canvas, const Line& line);
    static void drawEraserStep(Target target, QPainter& canvas, const Eraser& eraser);
    static void drawImageStep(QPainter& canvas, const ImageStep& step);
    static void drawTextStep(Target target, QPainter& canvas, const TextEntryStep& step);

    const ObservableValue<StepList>& steps_;
    StepPtr selectedStep_;
};
