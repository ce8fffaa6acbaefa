#include "object_frame.h"

#include "drawing/image_step.h"
#include "drawing/text_entry_step.h"
#include "render/painter.h"
#include "render/step_extent.h"
#include "render/text_layout.h"

#include <cmath>

QTransform ObjectFrame::toDocument() const {
    return QTransform::fromTranslate(pivot.x(), pivot.y())
        .rotateRadians(angle)
        .translate(-pivot.x(), -pivot.y());
}

QPointF ObjectFrame::toLocal(QPointF document) const {
    return toDocument().inverted().map(document);
}

namespace object_frame {
namespace {

// A text turns about its top-left corner, where its lines start.
ObjectFrame textFrame(const TextEntryStep& text) {
    const TextLayout layout(text.text(), text.fontFamily(), text.fontSize(), text.textAlign());
    return {QRectF(text.position(), layout.size()), text.rotation(), text.position()};
}

ObjectFrame imageFrame(const ImageStep& image) {
    const QRectF box(image.position(), QSizeF(image.imageWidth(), image.imageHeight()));
    return {box, image.rotation(), box.center()};
}

// Outlining a path costs about as much as painting it: beyond this many elements (a pen
// stroke, mostly) the box is worked out from the path's corners instead, a little wider.
constexpr int kOutlinedElements = 64;

// What painting the step's path covers: lines are stroked whatever their style.
QRectF coveredArea(const DrawStep& step) {
    const QPainterPath& path = step.path();
    if (path.elementCount() > kOutlinedElements)
        return extentOf(step).rect();
    Paint paint = Painter::pathPaint(step);
    if (step.kind() == StepKind::line)
        paint.style = PaintingStyle::stroke;
    QRectF area = paint.coveredArea(path);
    if (const StepPtr& contour = step.contour())
        area |= Painter::createContourPaint(step).coveredArea(contour->path());
    return area;
}

// Lines, polygons and stars carry their turn in their points, pens and ellipses are turned when
// painted: an unturned copy shows the box in the object's own axes either way.
ObjectFrame shapeFrame(const DrawStep& shape) {
    StepPtr unturned;
    if (shape.rotation() != 0) {
        unturned = shape.clone();
        unturned->updatePath();
        if (const StepPtr& contour = unturned->contour())
            contour->updatePath();
    }
    const QRectF box = coveredArea(unturned ? *unturned : shape);
    const bool finite = std::isfinite(box.left()) && std::isfinite(box.right()) &&
                        std::isfinite(box.top()) && std::isfinite(box.bottom());
    return {finite ? box : QRectF(shape.center(), QSizeF()), shape.rotation(), shape.center()};
}

} // namespace

ObjectFrame of(const DrawStep& object) {
    if (const auto* text = dynamic_cast<const TextEntryStep*>(&object))
        return textFrame(*text);
    if (const auto* image = dynamic_cast<const ImageStep*>(&object))
        return imageFrame(*image);
    return shapeFrame(object);
}

ObjectFrame around(const StepList& objects) {
    QList<ObjectFrame> frames;
    frames.reserve(objects.size());
    for (const StepPtr& object : objects)
        frames.append(of(*object));
    return around(frames);
}

ObjectFrame around(const QList<ObjectFrame>& frames) {
    if (frames.size() == 1)
        return frames.first();
    QRectF all;
    for (const ObjectFrame& frame : frames)
        all |= frame.bounds();
    return {all, 0, all.center()};
}

} // namespace object_frame
