/*
 * Builds the drawings that the benchmarks run on. Everything is computed from an object's or
 * point's index, without randomness, so the same count gives the same drawing in every run.
 * generateDrawing mixes the kinds of object and puts an edit after every hundredth, while
 * generateLongStroke makes a single pen stroke. sharedDrawing keeps generated drawings for
 * benchmarks that can use the same one.
 */
#include "document_generator.h"

#include "drawing/line.h"
#include "drawing/move_step.h"
#include "drawing/pen.h"
#include "drawing/polygon.h"
#include "drawing/rotate_step.h"
#include "drawing/round_shape.h"
#include "drawing/scale_step.h"
#include "drawing/star.h"

#include <cmath>
#include <map>

namespace {

constexpr double kWidth = 1223;
constexpr double kHeight = 539;

// Wraps both coordinates at the page's size: object 100 comes from (3730, 1970) to (61, 353). Just
// this point is kept on the page; the object around it may reach past the edge.
QPointF placeOf(int i) {
    return {std::fmod(i * 37.3, kWidth), std::fmod(i * 19.7, kHeight)};
}

template <typename Shape, typename... Sizes>
StepPtr shape(int i, Sizes... sizes) {
    const QPointF at = placeOf(i);
    const bool filled = i % 3 == 0;
    // The unsigned product wraps, its low 24 bits give the colour and the top byte makes it
    // opaque: 0 gives black, 1 gives 0xFF3779B1.
    const quint32 color = 0xFF000000u | static_cast<quint32>(i * 2654435761u & 0xFFFFFF);
    auto step = std::make_shared<Shape>(
        at, color, filled ? PaintingStyle::fill : PaintingStyle::stroke, 2.0, sizes...);
    if (filled)
        step->setContour(
            std::make_shared<Shape>(at, 0xFF000000, PaintingStyle::stroke, 1.0, sizes...));
    step->updatePath();
    return step;
}

StepPtr pen(int i) {
    const QPointF at = placeOf(i);
    QList<QPointF> points;
    for (int k = 0; k < 50; ++k)
        points.append(at + QPointF(k * 1.5, 10 * std::sin(k * 0.3)));
    auto step =
        std::make_shared<Pen>(points.last(), 0xFF224466, PaintingStyle::stroke, 3.0, points);
    step->updatePath();
    return step;
}

// The kind repeats every 5 objects and the fill in shape() every 3, so the mix repeats after 15.
// Lines and pens do not go through shape() and are always outlined.
StepPtr object(int i) {
    const QPointF at = placeOf(i);
    switch (i % 5) {
    case 0:
        return shape<RoundShape>(i, 30.0, 20.0);
    case 1:
        return shape<Polygon>(i, QList<QPointF>{at}, qint64(40), qint64(30), qint64(6));
    case 2:
        return shape<Star>(i, QList<QPointF>{at}, qint64(15), qint64(30), qint64(5));
    case 3: {
        auto line = std::make_shared<Line>(at, 0xFF000000, PaintingStyle::stroke, 1.0, false,
                                           qint64(80), 0.5);
        line->updatePath();
        return line;
    }
    default:
        return pen(i);
    }
}

StepPtr editOf(const StepPtr& target, int i) {
    const QPointF c = target->center();
    switch (i % 3) {
    case 0:
        return std::make_shared<MoveStep>(c, target->color(), target->paintingStyle(),
                                          target->strokeWidth(), target, c, c + QPointF(5, 5));
    case 1:
        return std::make_shared<ScaleStep>(c, target->color(), target->paintingStyle(),
                                           target->strokeWidth(), target, 1.0, 1.5, 1.0, 1.5);
    default:
        return std::make_shared<RotateStep>(c, target->color(), target->paintingStyle(),
                                            target->strokeWidth(), target, 0.0, 0.3);
    }
}

} // namespace

QList<LayerPtr> generateDrawing(int objectCount) {
    StepList steps;
    steps.reserve(objectCount + objectCount / 100);
    for (int i = 0; i < objectCount; ++i) {
        steps.append(object(i));
        if (i % 100 == 99) {
            // Numbers ending in 99 leave 4 when divided by 5, so the edited object is always a pen
            // stroke. Dividing by 100 makes the edits take turns: 99 is moved, 199 scaled, 299
            // rotated. The cast is unchecked and relies on editOf returning nothing but edit
            // steps.
            const auto edit = std::static_pointer_cast<EditStep>(editOf(steps.last(), i / 100));
            edit->apply();
            steps.append(edit);
        }
    }
    return {std::make_shared<Layer>(std::move(steps), kWidth, kHeight)};
}

QList<LayerPtr> generateLongStroke(int pointCount) {
    QList<QPointF> points;
    points.reserve(pointCount);
    // A scribble that sweeps the page back and forth, as a long session with the pen does.
    for (int k = 0; k < pointCount; ++k) {
        const double t = k * 0.01;
        // The slow wave stops 20 short of the edges and the small loops add at most 15, so the
        // points stay at least 5 inside the page.
        points.append(
            {kWidth / 2 + (kWidth / 2 - 20) * std::sin(t * 0.013) + 15 * std::sin(t),
             kHeight / 2 + (kHeight / 2 - 20) * std::sin(t * 0.031) + 15 * std::cos(t * 1.3)});
    }
    // Needs at least one point, as last() may not be called on an empty list.
    auto stroke =
        std::make_shared<Pen>(points.last(), 0xFF224466, PaintingStyle::stroke, 3.0, points);
    stroke->updatePath();
    return {std::make_shared<Layer>(StepList{stroke}, kWidth, kHeight)};
}

const QList<LayerPtr>& sharedDrawing(int objectCount) {
    static std::map<int, QList<LayerPtr>> drawings;
    // References into a map stay valid when other counts are added, so callers may hold on to
    // theirs. They share the layers themselves, so a change made through one is seen by the next.
    QList<LayerPtr>& drawing = drawings[objectCount];
    if (drawing.isEmpty())
        drawing = generateDrawing(objectCount);
    return drawing;
}
