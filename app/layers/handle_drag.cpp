/*
 * Turns the movement of a selection grip into a scaling or a turn of the dragged objects, first as
 * a preview and at the end as recorded steps. Both go through the same edit(), which derives the
 * change from the frame, the press point and the pointer; only the editor passed in differs. Each
 * preview is made from the untouched objects, so changes do not add up from one pointer move to
 * the next. The objects return to their layers' lists before anything is recorded.
 */
#include "handle_drag.h"

#include "drawing/move_step.h"
#include "drawing/rotate_step.h"
#include "drawing/scale_step.h"
#include "frame_edit.h"
#include "object_actions.h"
#include "step_group.h"

#include <numbers>

namespace {

using selection_handles::Handle;

constexpr double kTurnStep = std::numbers::pi / 12;

// Edits made straight to the stand-ins, recorded nowhere.
class StandInEditor : public ObjectEditor {
public:
    void scale(const StepPtr& object, double sx, double sy) override {
        perform<ScaleStep>(object, 1.0, sx, 1.0, sy);
    }
    void moveBy(const StepPtr& object, QPointF offset) override {
        const QPointF place = object_actions::placeOf(*object);
        perform<MoveStep>(object, place, place + offset);
    }
    void turnTo(const StepPtr& object, double angle) override {
        perform<RotateStep>(object, object->rotation(), angle);
    }

private:
    // Builds a temporary edit step with the object's own centre, colour and stroke, applies it at
    // once and drops it at the end of the statement.
    template <typename Edit, typename... Values>
    static void perform(const StepPtr& object, Values... values) {
        Edit(object->center(), object->color(), object->paintingStyle(), object->strokeWidth(),
             object, values...)
            .apply();
    }
};

// Edits recorded as the steps the object actions make.
class RecordingEditor : public ObjectEditor {
public:
    explicit RecordingEditor(LayerManager& manager) : manager_(manager) {}

    void scale(const StepPtr& object, double sx, double sy) override {
        object_actions::scaleObject(manager_, object, sx, sy);
    }
    void moveBy(const StepPtr& object, QPointF offset) override {
        object_actions::moveObject(manager_, object, object_actions::placeOf(*object) + offset);
    }
    void turnTo(const StepPtr& object, double angle) override {
        object_actions::rotateObject(manager_, object, angle);
    }

private:
    LayerManager& manager_;
};

// A copy that looks like the object: copies start unturned.
StepPtr standInFor(const DrawStep& object) {
    StepPtr copy = object.clone();
    copy->setRotation(object.rotation());
    if (copy->contour() && object.contour())
        copy->contour()->setRotation(object.contour()->rotation());
    // A clone's path is empty until rebuilt, and rebuilding has to wait until the rotation is set.
    copy->updatePath();
    if (const StepPtr& contour = copy->contour())
        contour->updatePath();
    return copy;
}

} // namespace

HandleDrag::HandleDrag(LayerManager& manager, StepList objects, Handle handle, ObjectFrame frame,
                       QPointF press)
    : manager_(manager), handle_(handle), frame_(frame), press_(press) {
    for (StepPtr& object : objects) {
        // An object that lies on no layer is left out of the drag.
        if (LayerPtr layer = manager_.layerOf(object))
            places_.append({std::move(layer), std::move(object), nullptr});
    }
}

HandleDrag::~HandleDrag() {
    putBack();
}

StepList HandleDrag::shown() const {
    StepList steps;
    for (const Place& place : places_)
        steps.append(place.standIn ? place.standIn : place.object);
    return steps;
}

void HandleDrag::follow(QPointF pointer, Modifiers modifiers) {
    StepList standIns;
    for (Place& place : places_) {
        StepPtr standIn = standInFor(*place.object);
        show(place, standIn);
        place.standIn = standIn;
        standIns.append(std::move(standIn));
    }
    StandInEditor editor;
    edit(editor, standIns, pointer, modifiers);
}

void HandleDrag::finish(QPointF pointer, Modifiers modifiers) {
    putBack();
    StepList objects;
    for (const Place& place : places_)
        objects.append(place.object);
    // With no places left, the destructor's putBack() has nothing to do.
    places_.clear();
    // Named so that it lives until the function returns and spans every step that edit() records.
    const StepGroup group(manager_);
    RecordingEditor editor(manager_);
    edit(editor, objects, pointer, modifiers);
}

void HandleDrag::cancel() {
    putBack();
    places_.clear();
}

void HandleDrag::edit(ObjectEditor& editor, const StepList& objects, QPointF pointer,
                      Modifiers modifiers) const {
    if (handle_ == Handle::turn) {
        double angle = selection_handles::turnFor(frame_, press_, pointer);
        if (modifiers.shift) {
            // A lone object comes to rest at a multiple of the step, several turn by one.
            const double start = objects.size() == 1 ? objects.first()->rotation() : 0.0;
            // The snap applies to the final rotation, and start is then taken off again: an object
            // at 20 degrees dragged by 27 reaches 47, snaps to 45 and is turned by 25.
            angle = selection_handles::snapped(start + angle, kTurnStep) - start;
        }
        frame_edit::turn(editor, objects, frame_.center(), angle);
        return;
    }
    // The object's own kind can force even scaling only when it is alone; with several, Shift
    // decides here.
    const bool even = objects.size() == 1 && frame_edit::scalesEvenly(*objects.first());
    frame_edit::scale(editor, objects,
                      selection_handles::scalingFor(handle_, frame_, press_, pointer,
                                                    {modifiers.shift || even, modifiers.alt}));
}

void HandleDrag::putBack() {
    for (Place& place : places_) {
        if (place.standIn)
            show(place, place.object);
        // Reset only after show() has used it to find the slot; a repeated putBack() then changes
        // nothing.
        place.standIn.reset();
    }
}

// The stand-in takes the object's place in the list, so it paints at the object's depth.
void HandleDrag::show(const Place& place, const StepPtr& step) {
    StepList& steps = place.layer->steps().edit();
    const qsizetype at = steps.indexOf(place.standIn ? place.standIn : place.object);
    // A step that has left the list meanwhile is skipped. No listener is notified here, so showing
    // the change is up to the caller.
    if (at >= 0)
        steps[at] = step;
}
