/*
 * Turns drawing steps into QPainter calls. paint() walks the list and paintStep() takes a single
 * step; both save the canvas, prepare it and restore it around drawStep(). That and
 * drawStepAsVectors() lead to drawFor(), which picks a routine by the step's kind and then paints
 * the contour on top. Colours, widths and blend modes travel in Paint values, while text and
 * images rely on the state that prepare() has set. The selection outline is built from
 * calculateBoundingRect(), turned about the step's centre.
 */
#include "painter.h"

#include "drawing/eraser.h"
#include "drawing/image_step.h"
#include "drawing/line.h"
#include "drawing/pen.h"
#include "drawing/polygon.h"
#include "drawing/round_shape.h"
#include "drawing/star.h"
#include "drawing/text_entry_step.h"
#include "long_stroke.h"
#include "path_drawing.h"
#include "text_layout.h"

#include <QPainter>
#include <QTransform>
#include <QtMath>

#include <algorithm>

namespace {

constexpr quint32 selectionFillColor = 0x80EEEEEE;
constexpr quint32 selectionStrokeColor = 0xB3BDBDBD;
constexpr double selectionStrokeWidth = 2.0;

// The rectangle spanned by the points; one without points has no extent and sits at
// fallback.
QRectF boundsOf(const QList<QPointF>& points, QPointF fallback) {
    if (points.isEmpty())
        return QRectF(fallback, fallback);
    // The two axes are searched separately, so the corners need not be points of the list: (3, 8)
    // and (10, 2) give the rectangle from (3, 2) to (10, 8).
    const auto [left, right] = std::minmax_element(
        points.begin(), points.end(), [](QPointF a, QPointF b) { return a.x() < b.x(); });
    const auto [top, bottom] = std::minmax_element(
        points.begin(), points.end(), [](QPointF a, QPointF b) { return a.y() < b.y(); });
    return QRectF(QPointF(left->x(), top->y()), QPointF(right->x(), bottom->y()));
}

// QTransform applies the last call first: a point is moved so that the pivot is the origin,
// turned, then moved back. A quarter turn about (10, 10) takes (12, 10) to (2, 0), then (0, 2),
// then (10, 12).
QTransform turnAbout(QPointF pivot, double radians) {
    return QTransform::fromTranslate(pivot.x(), pivot.y())
        .rotateRadians(radians)
        .translate(-pivot.x(), -pivot.y());
}

} // namespace

// The list is kept by reference, so it must outlive the painter.
Painter::Painter(const ObservableValue<StepList>& steps, StepPtr selectedStep)
    : steps_(steps), selectedStep_(std::move(selectedStep)) {}

void Painter::prepare(QPainter& canvas) {
    canvas.setRenderHint(QPainter::Antialiasing, true);
    canvas.setRenderHint(QPainter::TextAntialiasing, true);
    // Without smoothing, a scaled image keeps hard pixel edges.
    canvas.setRenderHint(QPainter::SmoothPixmapTransform, false);
    canvas.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void Painter::paintStep(QPainter& canvas, const DrawStep& step) {
    canvas.save();
    prepare(canvas);
    drawStep(canvas, step);
    canvas.restore();
}

void Painter::paint(QPainter& canvas, QSizeF) const {
    canvas.save();
    prepare(canvas);
    for (const StepPtr& step : steps_.value()) {
        drawStep(canvas, *step);
        // The steps are dereferenced above, so the list must hold no null, and a null selection
        // matches none of them.
        if (step == selectedStep_)
            drawSelection(canvas, *step);
    }
    canvas.restore();
}

void Painter::drawStep(QPainter& canvas, const DrawStep& step) {
    drawFor(Target::pixels, canvas, step);
}

void Painter::drawStepAsVectors(QPainter& canvas, const DrawStep& step) {
    drawFor(Target::vectors, canvas, step);
}

// The casts trust kind() to name the step's real class. The target matters for texts and long
// strokes; images and lines are drawn alike for both.
void Painter::drawFor(Target target, QPainter& canvas, const DrawStep& step) {
    switch (step.kind()) {
    case StepKind::text:
        drawTextStep(target, canvas, static_cast<const TextEntryStep&>(step));
        break;
    case StepKind::image:
        drawImageStep(canvas, static_cast<const ImageStep&>(step));
        break;
    case StepKind::eraser:
        drawEraserStep(target, canvas, static_cast<const Eraser&>(step));
        break;
    case StepKind::line:
        drawLineStep(canvas, static_cast<const Line&>(step));
        break;
    default:
        // A stroked pen polyline of 4096 elements still goes out as one path; from 4097 it is
        // thinned and tiled.
        if (target == Target::pixels && isLongStroke(step))
            LongStroke(step).paint(canvas);
        else
            createPaint(step).drawPath(canvas, step.path());
        break;
    }
    // isLongStroke() refuses a step with a contour, so a tiled stroke never gets one drawn over
    // it.
    if (step.contour())
        createContourPaint(step).drawPath(canvas, step.contour()->path());
}

Paint Painter::createPaint(const DrawStep& step) {
    return Paint{step.color(), step.paintingStyle(), step.strokeWidth()};
}

Paint Painter::pathPaint(const DrawStep& step) {
    // Clear mode ignores the source colour, so the black here has no effect on the result.
    if (step.kind() == StepKind::eraser)
        return Paint{0xFF000000, step.paintingStyle(), step.strokeWidth(),
                     QPainter::CompositionMode_Clear};
    return createPaint(step);
}

Paint Painter::createContourPaint(const DrawStep& step) {
    const StepPtr& contour = step.contour();
    // With no alpha, this paint leaves the canvas unchanged if it is used anyway.
    if (!contour)
        return Paint{0x00000000, PaintingStyle::stroke, 0.0};
    return Paint{contour->color(), contour->paintingStyle(), contour->strokeWidth()};
}

void Painter::drawLineStep(QPainter& canvas, const Line& line) {
    createPaint(line).drawLine(canvas, line.center(), line.endPoint());
}

void Painter::drawEraserStep(Target target, QPainter& canvas, const Eraser& eraser) {
    // Paint::drawPath() leaves its blend mode set on the canvas. Without this save, a text or
    // image after the eraser, which sets no mode itself, would clear pixels too.
    canvas.save();
    if (target == Target::pixels && isLongStroke(eraser))
        LongStroke(eraser).paint(canvas);
    else
        pathPaint(eraser).drawPath(canvas, eraser.path());
    canvas.restore();
}

void Painter::drawImageStep(QPainter& canvas, const ImageStep& step) {
    const QImage& image = step.image();
    if (image.isNull())
        return;
    const QRectF target(step.position(), QSizeF(step.imageWidth(), step.imageHeight()));
    canvas.save();
    // The turn is combined with the transform already in place, so the caller's zoom and offset
    // still apply.
    canvas.setTransform(turnAbout(target.center(), step.rotation()), true);
    canvas.drawImage(target, image, QRectF(image.rect()));
    canvas.restore();
}

void Painter::drawTextStep(Target target, QPainter& canvas, const TextEntryStep& step) {
    const TextLayout layout(step.text(), step.fontFamily(), step.fontSize(), step.textAlign());
    canvas.save();
    // Moving the origin to the text's position first makes the rotation turn about that point, and
    // the layout can then draw at (0, 0).
    canvas.translate(step.position());
    canvas.rotate(qRadiansToDegrees(step.rotation()));
    canvas.setPen(QColor::fromRgba(step.color()));
    if (target == Target::vectors)
        layout.drawAsText(canvas, QPointF());
    else
        layout.draw(canvas, QPointF());
    canvas.restore();
}

void Painter::drawSelection(QPainter& canvas, const DrawStep& step) {
    QPainterPath outline;
    outline.addPolygon(
        turnAbout(step.center(), step.rotation()).map(QPolygonF(calculateBoundingRect(step))));
    outline.closeSubpath();
    // Paint's own pen scales with the canvas, so it does just the fill here. It also sets the
    // blend mode that the outline below is drawn with.
    Paint{selectionFillColor, PaintingStyle::fill}.drawPath(canvas, outline);
    // The outline is as thin on the screen at every zoom; at 100 % it is two pixels wide.
    QPen pen(QColor::fromRgba(selectionStrokeColor), selectionStrokeWidth, Qt::SolidLine,
             Qt::FlatCap, Qt::SvgMiterJoin);
    pen.setCosmetic(true);
    canvas.setPen(pen);
    canvas.setBrush(Qt::NoBrush);
    path_drawing::draw(canvas, outline);
}

QRectF Painter::calculateBoundingRect(const DrawStep& step) {
    switch (step.kind()) {
    case StepKind::image: {
        const auto& image = static_cast<const ImageStep&>(step);
        return QRectF(image.position(),
                      image.position() + QPointF(image.imageWidth(), image.imageHeight()));
    }
    case StepKind::text: {
        const auto& text = static_cast<const TextEntryStep&>(step);
        const TextLayout layout(text.text(), TextLayout::defaultFontFamily(), text.fontSize(),
                                TextAlign::left, 1);
        return QRectF(text.position(), layout.size());
    }
    case StepKind::line:
        // A line may run left or up: from (10, 5) to (2, 9) the raw width is -8, and normalizing
        // gives left 2, width 8.
        return QRectF(step.center(), static_cast<const Line&>(step).endPoint()).normalized();
    // The bounds span the points alone; the stroke's width reaches beyond them.
    case StepKind::pen:
        return boundsOf(static_cast<const Pen&>(step).points(), step.center());
    case StepKind::star:
        return boundsOf(static_cast<const Star&>(step).getTransformedPoints(), step.center());
    case StepKind::polygon:
        return boundsOf(static_cast<const Polygon&>(step).getTransformedPoints(), step.center());
    case StepKind::roundShape: {
        const auto& shape = static_cast<const RoundShape&>(step);
        // A centre of (50, 40) with radii 10 and 5 gives the rectangle from (40, 35) to (60, 45).
        const QPointF radii(shape.radiusX(), shape.radiusY());
        return QRectF(shape.center() - radii, shape.center() + radii);
    }
    // Erasers end up here as well.
    default:
        return QRectF();
    }
}
