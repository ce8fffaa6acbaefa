#include "frame_edit.h"

#include "object_frame.h"

#include <QLineF>
#include <QTransform>

#include <cmath>

namespace frame_edit {
namespace {

// Moves smaller than this are rounding, not the person's intent.
constexpr double kLeastMove = 1e-6;

void bringCenterTo(ObjectEditor& editor, const StepPtr& object, QPointF target) {
    const QPointF offset = target - object_frame::of(*object).center();
    if (QLineF(QPointF(), offset).length() > kLeastMove)
        editor.moveBy(object, offset);
}

} // namespace

bool scalesEvenly(const DrawStep& object) {
    return object.kind() == StepKind::star || object.kind() == StepKind::text ||
           object.kind() == StepKind::line;
}

namespace {

// Where point lies on the frame's box, as fractions of its width and height from its top left.
QPointF fractionOn(const ObjectFrame& frame, QPointF point) {
    const QRectF& box = frame.box;
    const QPointF local = frame.toLocal(point) - box.topLeft();
    return {box.width() > 0 ? local.x() / box.width() : 0.5,
            box.height() > 0 ? local.y() / box.height() : 0.5};
}

QPointF atFraction(const ObjectFrame& frame, QPointF fraction) {
    const QRectF& box = frame.box;
    return frame.toDocument(box.topLeft() +
                            QPointF(fraction.x() * box.width(), fraction.y() * box.height()));
}

// A lone object keeps its anchor exactly where it was, wherever on its frame that lies.
void scaleAlone(ObjectEditor& editor, const StepPtr& object, const selection_handles::Scaling& by) {
    const QPointF fraction = fractionOn(object_frame::of(*object), by.anchor);
    editor.scale(object, by.sx, by.sy);
    const QPointF offset = by.anchor - atFraction(object_frame::of(*object), fraction);
    if (QLineF(QPointF(), offset).length() > kLeastMove)
        editor.moveBy(object, offset);
}

} // namespace

void scale(ObjectEditor& editor, const StepList& objects, const selection_handles::Scaling& by) {
    if (by.sx == 1 && by.sy == 1)
        return;
    if (objects.size() == 1) {
        scaleAlone(editor, objects.first(), by);
        return;
    }
    // Several objects share an upright frame: each keeps its place in it.
    const QTransform scaling = QTransform::fromTranslate(by.anchor.x(), by.anchor.y())
                                   .scale(by.sx, by.sy)
                                   .translate(-by.anchor.x(), -by.anchor.y());
    const double even = std::sqrt(by.sx * by.sy);
    for (const StepPtr& object : objects) {
        const QPointF target = scaling.map(object_frame::of(*object).center());
        if (scalesEvenly(*object))
            editor.scale(object, even, even);
        else
            editor.scale(object, by.sx, by.sy);
        bringCenterTo(editor, object, target);
    }
}

void turn(ObjectEditor& editor, const StepList& objects, QPointF pivot, double angle) {
    if (angle == 0)
        return;
    const QTransform turning = QTransform::fromTranslate(pivot.x(), pivot.y())
                                   .rotateRadians(angle)
                                   .translate(-pivot.x(), -pivot.y());
    for (const StepPtr& object : objects) {
        const QPointF target = turning.map(object_frame::of(*object).center());
        editor.turnTo(object, object->rotation() + angle);
        bringCenterTo(editor, object, target);
    }
}

} // namespace frame_edit
