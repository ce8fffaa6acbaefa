#pragma once

#include "drawing/line.h"
#include "drawing/polygon.h"
#include "drawing/star.h"

#include <memory>

// Small steps for tests of layers and history, built and ready to draw.
namespace testing {

inline std::shared_ptr<Polygon> makePolygon(QPointF center = {50, 50}) {
    auto step = std::make_shared<Polygon>(center, 0xFF000000, PaintingStyle::stroke, 1.0,
                                          QList<QPointF>{center}, 25, 25, 3);
    step->updatePath();
    return step;
}

inline std::shared_ptr<Star> makeStar(QPointF center = {50, 50}) {
    auto step = std::make_shared<Star>(center, 0xFF000000, PaintingStyle::stroke, 1.0,
                                       QList<QPointF>{center}, 30, 60, 5);
    step->updatePath();
    return step;
}

inline std::shared_ptr<Line> makeLine(QPointF start = {10, 10}) {
    auto step =
        std::make_shared<Line>(start, 0xFF000000, PaintingStyle::stroke, 1.0, false, 100, 0.0);
    step->updatePath();
    return step;
}

// An edit of target with the target's attributes, as the canvas makes them.
template <typename Edit, typename... Values>
std::shared_ptr<Edit> makeEdit(const StepPtr& target, Values... values) {
    return std::make_shared<Edit>(target->center(), target->color(), target->paintingStyle(),
                                  target->strokeWidth(), target, values...);
}

} // namespace testing
