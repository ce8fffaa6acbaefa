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

void scale(ObjectEditor& editor, const StepList& objects, const selection_handles::Scaling& by) {
    if (by.sx == 1 && by.sy == 1)
        return;
    // The factors lie along the frame's axes: a lone object's own, several objects' upright.
    const double angle = objects.size() == 1 ? objects.first()->rotation() : 0.0;
    const QTransform scaling = QTransform::fromTranslate(by.anchor.x(), by.anchor.y())
                                   .rotateRadians(angle)
                                   .scale(by.sx, by.sy)
                                   .rotateRadians(-angle)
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
