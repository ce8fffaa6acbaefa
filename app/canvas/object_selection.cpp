/*
 * Follows the picked object from press to release: pressAt picks and grabs it, dragTo moves it
 * with the pointer, and release ends the drag. The menu and key actions pass the object to
 * object_actions together with the layer manager.
 */
#include "object_selection.h"

#include "drawing/move_step.h"
#include "drawing/rotate_step.h"
#include "drawing/scale_step.h"

void ObjectSelection::pressAt(QPointF position) {
    clear();
    object_ = cycle_.next(hit_testing::findAllStepsAtPosition(position, manager_.layers()));
    grabbed_ = object_ != nullptr;
    manager_.selectStep(object_);
}

void ObjectSelection::clear() {
    release();
    object_.reset();
}

void ObjectSelection::clearBoth() {
    clear();
    manager_.selectStep(nullptr);
}

bool ObjectSelection::dragTo(QPointF position) {
    if (!grabbed_ || !object_)
        return false;
    // The drag begins with the first movement, so a press and release without one leaves release
    // no drag to finish.
    if (!drag_.isActive() && !drag_.begin(object_))
        return false;
    drag_.follow(position);
    return true;
}

void ObjectSelection::release() {
    grabbed_ = false;
    if (drag_.isActive())
        drag_.finish();
}

void ObjectSelection::copy() {
    if (StepPtr copied = object_actions::copyObject(manager_, object_)) {
        // A running drag is finished before the copy takes the place of the object being dragged.
        release();
        object_ = std::move(copied);
    }
}

void ObjectSelection::scale(double scaleX, double scaleY) {
    object_actions::scaleObject(manager_, object_, scaleX, scaleY);
    clear();
}

void ObjectSelection::rotate(double radians) {
    object_actions::rotateObject(manager_, object_, radians);
    clear();
}

void ObjectSelection::remove() {
    object_actions::deleteObject(manager_, object_);
    clear();
}

void ObjectSelection::nudge(QPointF offset) {
    if (!object_ || drag_.isActive())
        return;
    // moveObject is given the new place, not the offset: from (10, 20), a nudge by (1, 0) passes
    // (11, 20).
    object_actions::moveObject(manager_, object_, object_actions::placeOf(*object_) + offset);
}
