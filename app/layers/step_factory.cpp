/*
 * Builds the step that a press or a drag starts and keeps it following the pointer. Both creating
 * functions share one path: sizes are read from the settings, a drag overwrites those it decides
 * in applyDrag(), newStep() builds the object for the selected tool, and placed() centres it and
 * builds its path. While drawing goes on, followPointer() updates the step, but leaves the path of
 * strokes painted by segments alone until the caller finishes them with updatePath(). Whether the
 * layers can take a drawing at all is a separate question, answered by drawingBlock().
 */
#include "step_factory.h"

#include "drawing/eraser.h"
#include "drawing/image_step.h"
#include "drawing/line.h"
#include "drawing/pen.h"
#include "drawing/polygon.h"
#include "drawing/round_shape.h"
#include "drawing/star.h"
#include "drawing/text_entry_step.h"
#include "layers/shape_drag.h"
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
    // Rounds toward zero, so 97.6 becomes 97.
    return static_cast<qint64>(std::trunc(value));
}

// The sizes a shape is drawn at: the settings' for a click, the drag's for a drag.
struct ShapeSize {
    // Ellipses are held by half sizes and polygons by full width and height, so the two differ by
    // a factor of 2 for the same box. The angle is in radians. A tool reads its own fields and
    // leaves the others unused.
    double radiusX;
    double radiusY;
    qint64 polygonWidth;
    qint64 polygonHeight;
    qint64 innerRadius;
    qint64 outerRadius;
    qint64 lineLength;
    double lineAngle;
};

ShapeSize settingsSize(const DrawingSettings& s) {
    // The values follow the order of the fields in ShapeSize, so both have to change together. The
    // settings hold the angle in degrees: 90 becomes about 1.571.
    return {s.radiusX(),         s.radiusY(),
            s.polygonWidth(),    s.polygonHeight(),
            s.starInnerRadius(), s.starOuterRadius(),
            s.lineLength(),      s.lineAngle() * std::numbers::pi / 180};
}

// Filled shapes are drawn as a body and an outline in the contour colour; the body of an
// ellipse or polygon shrinks by the contour width so the outline keeps the chosen size.
StepPtr roundShape(const DrawingSettings& s, QPointF p, const ShapeSize& size) {
    if (!isFilled(s))
        return std::make_shared<RoundShape>(p, s.selectedColor(), PaintingStyle::stroke,
                                            s.strokeWidth(), size.radiusX, size.radiusY);
    // A radius counts one side only, so the contour width comes off once: radius 50 with a contour
    // of 4 gives a body of 46 inside an outline of 50.
    const double cw = s.contourWidth();
    auto body = std::make_shared<RoundShape>(p, s.selectedColor(), PaintingStyle::fill,
                                             s.strokeWidth(), size.radiusX - cw, size.radiusY - cw);
    body->setContour(std::make_shared<RoundShape>(p, s.contourColor(), PaintingStyle::stroke,
                                                  s.strokeWidth(), size.radiusX, size.radiusY));
    return body;
}

StepPtr polygon(const DrawingSettings& s, QPointF p, const ShapeSize& size) {
    if (!isFilled(s))
        return std::make_shared<Polygon>(p, s.selectedColor(), PaintingStyle::stroke,
                                         s.strokeWidth(), QList<QPointF>{p}, size.polygonWidth,
                                         size.polygonHeight, s.numberOfSides());
    // Width and height span both sides, so the contour width comes off twice: 100 with a contour
    // of 3 leaves a body of 94.
    const double inset = 2 * s.contourWidth();
    auto body = std::make_shared<Polygon>(
        p, s.selectedColor(), PaintingStyle::fill, s.strokeWidth(), QList<QPointF>{p},
        truncated(static_cast<double>(size.polygonWidth) - inset),
        truncated(static_cast<double>(size.polygonHeight) - inset), s.numberOfSides());
    body->setContour(std::make_shared<Polygon>(
        p, s.contourColor(), PaintingStyle::stroke, s.strokeWidth(), QList<QPointF>{p},
        size.polygonWidth, size.polygonHeight, s.numberOfSides()));
    return body;
}

// A filled star keeps its body at full size and pulls only the contour's tips in.
StepPtr star(const DrawingSettings& s, QPointF p, const ShapeSize& size) {
    // Unlike the shapes above, filled and stroked stars share one body of the same size; only the
    // style differs and whether a contour is added. With outer radius 100 and contour width 5 the
    // contour reaches 95, and its inner radius stays the same.
    const PaintingStyle style = isFilled(s) ? PaintingStyle::fill : PaintingStyle::stroke;
    auto body =
        std::make_shared<Star>(p, s.selectedColor(), style, s.strokeWidth(), QList<QPointF>{p},
                               size.innerRadius, size.outerRadius, s.numberOfSides());
    if (isFilled(s))
        body->setContour(std::make_shared<Star>(
            p, s.contourColor(), PaintingStyle::stroke, s.strokeWidth(), QList<QPointF>{p},
            size.innerRadius, truncated(static_cast<double>(size.outerRadius) - s.contourWidth()),
            s.numberOfSides()));
    return body;
}

// Strokes and lines have no inside: the fill chosen for shapes never applies to them.
StepPtr newStep(const DrawingSettings& s, QPointF p, const ShapeSize& size) {
    const quint32 color = s.selectedColor();
    // Used as it stands only by text and pictures; the shape helpers read the settings themselves.
    const PaintingStyle style = s.paintingStyle();
    const double width = s.strokeWidth();
    switch (s.selectedTool()) {
    case DrawingTool::pen:
        return std::make_shared<Pen>(p, color, PaintingStyle::stroke, width, QList<QPointF>{p});
    case DrawingTool::roundShape:
        return roundShape(s, p, size);
    case DrawingTool::eraser:
        // The eraser has a width setting of its own and does not take the stroke width.
        return std::make_shared<Eraser>(p, 0x00000000, PaintingStyle::stroke, s.eraserWidth(),
                                        QList<QPointF>{p});
    case DrawingTool::line:
        return std::make_shared<Line>(p, color, PaintingStyle::stroke, width, false,
                                      size.lineLength, size.lineAngle);
    case DrawingTool::polygon:
        return polygon(s, p, size);
    case DrawingTool::star:
        return star(s, p, size);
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

// Outlines are worked out at this scale, so that integer sizes keep their proportions.
constexpr qint64 kExtentScale = 1000;

// The outline of a shape drawn about (0, 0) at kExtentScale, brought to half sizes of 1.
QRectF unitExtent(DrawStep&& step) {
    // The path has to be built before its bounds are read. Bounds from -1000 to 1000 come out as
    // -1 and a width of 2.
    step.updatePath();
    const QRectF bounds = step.path().boundingRect();
    const double scale = kExtentScale;
    return {bounds.x() / scale, bounds.y() / scale, bounds.width() / scale,
            bounds.height() / scale};
}

QRectF polygonExtent(qint64 sides) {
    // A polygon takes full sizes, so twice the scale gives it half sizes of kExtentScale.
    return unitExtent(Polygon(QPointF(), 0, PaintingStyle::stroke, 1, {}, 2 * kExtentScale,
                              2 * kExtentScale, sides));
}

QRectF starExtent(qint64 spikes, double innerRatio) {
    // A star takes radii, so the scale is passed undoubled. A ratio of 0.4 gives an inner radius
    // of 400 against 1000.
    return unitExtent(Star(QPointF(), 0, PaintingStyle::stroke, 1, {},
                           std::llround(innerRatio * kExtentScale), kExtentScale, spikes));
}

// A dragged size is at least a pixel: a zero size would draw nothing at all.
qint64 dragged(double length) {
    // The upper limit keeps the rounded value within 64 bits. A length of 0.3 rounds to 0 and is
    // raised to 1.
    return std::max<qint64>(1, std::llround(std::min(length, 1e15)));
}

// Where the dragged shape lies and how large it is; the settings keep their own sizes.
QPointF applyDrag(const DrawingSettings& s, QPointF press, QPointF pointer,
                  shape_drag::Modifiers modifiers, ShapeSize& size) {
    // Writes just the fields the selected tool is drawn from, so size has to arrive filled from
    // the settings. The returned point is the centre to build the step at.
    switch (s.selectedTool()) {
    case DrawingTool::roundShape: {
        const QRectF box = shape_drag::box(press, pointer, modifiers);
        size.radiusX = box.width() / 2;
        size.radiusY = box.height() / 2;
        return box.center();
    }
    case DrawingTool::polygon: {
        // A polygon's outline may not reach all four sides of its nominal box. Fitting the
        // measured outline makes the visible shape fill the dragged box, and the nominal size that
        // comes out can be larger than that box.
        const shape_drag::Fit fit =
            shape_drag::fit(polygonExtent(s.numberOfSides()),
                            shape_drag::box(press, pointer, modifiers), modifiers.proportional);
        size.polygonWidth = dragged(2 * fit.halfWidth);
        size.polygonHeight = dragged(2 * fit.halfHeight);
        return fit.center;
    }
    case DrawingTool::star: {
        // The inner radius keeps its proportion to the outer one.
        const double ratio = s.starOuterRadius() != 0 ? static_cast<double>(s.starInnerRadius()) /
                                                            static_cast<double>(s.starOuterRadius())
                                                      : 0.5;
        // A star has a single outer radius, so its width and height cannot be scaled apart. The
        // modifiers are a copy, and the caller's stay as they were.
        modifiers.proportional = true;
        const shape_drag::Fit fit = shape_drag::fit(
            starExtent(s.numberOfSides(), ratio), shape_drag::box(press, pointer, modifiers), true);
        size.outerRadius = dragged(fit.halfWidth);
        // Taken from the outer radius after rounding, so that the two match: 80 at a ratio of 0.4
        // gives 32.
        size.innerRadius = std::llround(static_cast<double>(size.outerRadius) * ratio);
        return fit.center;
    }
    case DrawingTool::line: {
        // A line is anchored at the press, which is returned unchanged; the drag sets length and
        // angle alone.
        const shape_drag::LineSpan span =
            shape_drag::lineSpan(press, pointer, modifiers.proportional);
        size.lineLength = dragged(span.length);
        size.lineAngle = span.angle;
        return press;
    }
    default:
        return press;
    }
}

StepPtr placed(StepPtr step, QPointF center) {
    // The step is null for tools that draw nothing and for a picture not yet chosen, and null is
    // passed on to the caller. The centre is set first so that the path is built for the final
    // place.
    if (step) {
        step->setCenter(center);
        step->updatePath();
    }
    return step;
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
    // No layers at all has to be answered here, because all_of holds for an empty list and would
    // report every layer as locked. The test against crend() guards the dereference when each
    // layer is locked.
    if (layers.isEmpty() || (open != layers.crend() && (*open)->isVisible()))
        return DrawingBlock::none;
    // The narrower reasons come before the mixed one, which would hold for them too. Layers that
    // are all both locked and hidden are reported as locked; one locked and shown beside one open
    // and hidden gives the mixed reason.
    if (all([](const LayerPtr& l) { return l->isLocked(); }))
        return DrawingBlock::everyLayerLocked;
    if (all([](const LayerPtr& l) { return !l->isVisible(); }))
        return DrawingBlock::everyLayerHidden;
    if (all([](const LayerPtr& l) { return l->isLocked() || !l->isVisible(); }))
        return DrawingBlock::everyLayerLockedOrHidden;
    // What remains is a layer that is open and shown, with a hidden open one later in the list.
    return DrawingBlock::drawingLayerHidden;
}

StepPtr createStep(const DrawingSettings& settings, QPointF p) {
    return placed(newStep(settings, p, settingsSize(settings)), p);
}

bool sizesByDrag(DrawingTool tool) {
    return tool == DrawingTool::roundShape || tool == DrawingTool::polygon ||
           tool == DrawingTool::star || tool == DrawingTool::line;
}

StepPtr createDraggedStep(const DrawingSettings& settings, QPointF press, QPointF pointer,
                          shape_drag::Modifiers modifiers) {
    if (!sizesByDrag(settings.selectedTool()))
        return nullptr;
    ShapeSize size = settingsSize(settings);
    // This stays a statement of its own: applyDrag() changes size, and newStep() must read it
    // afterwards, an order that the arguments of a single call would not guarantee.
    const QPointF center = applyDrag(settings, press, pointer, modifiers, size);
    return placed(newStep(settings, center, size), center);
}

bool growsBySegments(const DrawStep& step) {
    // The pointer from strokePoints() serves as the test for a pen or eraser stroke; an empty list
    // of points still passes.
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
    // Strokes gain a point and texts and pictures jump to q. Other kinds change nothing here and
    // move through their centre below.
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
    // The contour is a step with a centre of its own and would stay behind if only the body moved.
    if (const StepPtr& contour = step.contour())
        contour->setCenter(q);
    // A filled, turned or contoured stroke is not painted by segments, so its path is rebuilt at
    // each move, as for the other kinds.
    if (!segments)
        step.updatePath();
}

} // namespace step_factory
