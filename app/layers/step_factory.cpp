#include "step_factory.h"

#include "drawing/eraser.h"
#include "drawing/image_step.h"
#include "drawing/line.h"
#include "drawing/pen.h"
#include "drawing/polygon.h"
#include "drawing/round_shape.h"
#include "drawing/star.h"
#include "drawing/text_entry_step.h"
#include "settings/drawing_settings.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace step_factory {
namespace {

bool isFilled(const DrawingSettings& s) {
    return s.paintingStyle() == PaintingStyle::fill;
}

qint64 truncated(double value) {
    return static_cast<qint64>(std::trunc(value));
}

// Filled shapes are drawn as a body and an outline in the contour colour; the body of an
// ellipse or polygon shrinks by the contour width so the outline keeps the chosen size.
StepPtr roundShape(const DrawingSettings& s, QPointF p) {
    if (!isFilled(s))
        return std::make_shared<RoundShape>(p, s.selectedColor(), PaintingStyle::stroke,
                                            s.strokeWidth(), s.radiusX(), s.radiusY());
    const double cw = s.contourWidth();
    auto body = std::make_shared<RoundShape>(p, s.selectedColor(), PaintingStyle::fill,
                                             s.strokeWidth(), s.radiusX() - cw, s.radiusY() - cw);
    body->setContour(std::make_shared<RoundShape>(p, s.contourColor(), PaintingStyle::stroke,
                                                  s.strokeWidth(), s.radiusX(), s.radiusY()));
    return body;
}

StepPtr polygon(const DrawingSettings& s, QPointF p) {
    if (!isFilled(s))
        return std::make_shared<Polygon>(p, s.selectedColor(), PaintingStyle::stroke,
                                         s.strokeWidth(), QList<QPointF>{p}, s.polygonWidth(),
                                         s.polygonHeight(), s.numberOfSides());
    const double inset = 2 * s.contourWidth();
    auto body = std::make_shared<Polygon>(
        p, s.selectedColor(), PaintingStyle::fill, s.strokeWidth(), QList<QPointF>{p},
        truncated(static_cast<double>(s.polygonWidth()) - inset),
        truncated(static_cast<double>(s.polygonHeight()) - inset), s.numberOfSides());
    body->setContour(std::make_shared<Polygon>(p, s.contourColor(), PaintingStyle::stroke,
                                               s.strokeWidth(), QList<QPointF>{p}, s.polygonWidth(),
                                               s.polygonHeight(), s.numberOfSides()));
    return body;
}

// A filled star keeps its body at full size and pulls only the contour's tips in.
StepPtr star(const DrawingSettings& s, QPointF p) {
    const PaintingStyle style = isFilled(s) ? PaintingStyle::fill : PaintingStyle::stroke;
    auto body =
        std::make_shared<Star>(p, s.selectedColor(), style, s.strokeWidth(), QList<QPointF>{p},
                               s.starInnerRadius(), s.starOuterRadius(), s.numberOfSides());
    if (isFilled(s))
        body->setContour(std::make_shared<Star>(
            p, s.contourColor(), PaintingStyle::stroke, s.strokeWidth(), QList<QPointF>{p},
            s.starInnerRadius(),
            truncated(static_cast<double>(s.starOuterRadius()) - s.contourWidth()),
            s.numberOfSides()));
    return body;
}

// Strokes and lines have no inside: the fill chosen for shapes never applies to them.
StepPtr newStep(const DrawingSettings& s, QPointF p) {
    const quint32 color = s.selectedColor();
    const PaintingStyle style = s.paintingStyle();
    const double width = s.strokeWidth();
    switch (s.selectedTool()) {
    case DrawingTool::pen:
        return std::make_shared<Pen>(p, color, PaintingStyle::stroke, width, QList<QPointF>{p});
    case DrawingTool::roundShape:
        return roundShape(s, p);
    case DrawingTool::eraser:
        return std::make_shared<Eraser>(p, 0x00000000, PaintingStyle::stroke, s.eraserWidth(),
                                        QList<QPointF>{p});
    case DrawingTool::line:
        return std::make_shared<Line>(p, color, PaintingStyle::stroke, width, false, s.lineLength(),
                                      s.lineAngle() * std::numbers::pi / 180);
    case DrawingTool::polygon:
        return polygon(s, p);
    case DrawingTool::star:
        return star(s, p);
    case DrawingTool::text:
        return std::make_shared<TextEntryStep>(p, color, style, width, s.text(), s.fontFamily(),
                                               s.fontSize(), s.textAlign(), p);
    case DrawingTool::graphic:
        // Before a picture is chosen there is nothing to show.
        if (s.imagePath().isEmpty())
            return nullptr;
        return std::make_shared<ImageStep>(p, color, style, width, s.imagePath(), p, s.imageWidth(),
                                           s.imageHeight());
    case DrawingTool::none:
    case DrawingTool::objectSelection:
    case DrawingTool::pipette:
        break;
    }
    return nullptr;
}

} // namespace

bool drawsSteps(DrawingTool tool) {
    return tool != DrawingTool::none && tool != DrawingTool::objectSelection &&
           tool != DrawingTool::pipette;
}

DrawingBlock drawingBlock(const QList<LayerPtr>& layers) {
    const auto all = [&layers](auto holds) {
        return std::all_of(layers.begin(), layers.end(), holds);
    };
    // Drawing goes to the last open layer; it has to be seen.
    const auto open = std::find_if(layers.crbegin(), layers.crend(),
                                   [](const LayerPtr& l) { return !l->isLocked(); });
    if (layers.isEmpty() || (open != layers.crend() && (*open)->isVisible()))
        return DrawingBlock::none;
    if (all([](const LayerPtr& l) { return l->isLocked(); }))
        return DrawingBlock::everyLayerLocked;
    if (all([](const LayerPtr& l) { return !l->isVisible(); }))
        return DrawingBlock::everyLayerHidden;
    if (all([](const LayerPtr& l) { return l->isLocked() || !l->isVisible(); }))
        return DrawingBlock::everyLayerLockedOrHidden;
    return DrawingBlock::drawingLayerHidden;
}

StepPtr createStep(const DrawingSettings& settings, QPointF p) {
    StepPtr step = newStep(settings, p);
    if (step) {
        step->setCenter(p);
        step->updatePath();
    }
    return step;
}

bool growsBySegments(const DrawStep& step) {
    return strokePoints(step) && step.paintingStyle() == PaintingStyle::stroke &&
           step.rotation() == 0 && !step.contour();
}

const QList<QPointF>* strokePoints(const DrawStep& step) {
    if (step.kind() == StepKind::pen)
        return &static_cast<const Pen&>(step).points();
    if (step.kind() == StepKind::eraser)
        return &static_cast<const Eraser&>(step).points();
    return nullptr;
}

void followPointer(DrawStep& step, QPointF q) {
    switch (step.kind()) {
    case StepKind::pen:
        static_cast<Pen&>(step).addPoint(q);
        break;
    case StepKind::eraser:
        static_cast<Eraser&>(step).addPoint(q);
        break;
    case StepKind::text:
        static_cast<TextEntryStep&>(step).setPosition(q);
        break;
    case StepKind::image:
        static_cast<ImageStep&>(step).setPosition(q);
        break;
    default:
        break;
    }
    const bool segments = growsBySegments(step);
    step.setCenter(q);
    if (const StepPtr& contour = step.contour())
        contour->setCenter(q);
    if (!segments)
        step.updatePath();
}

} // namespace step_factory
