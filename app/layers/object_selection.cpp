#include "object_selection.h"

#include "drawing/move_step.h"
#include "drawing/rotate_step.h"
#include "drawing/scale_step.h"

#include <utility>

void ObjectSelection::pressAt(QPointF position, double reach) {
    const StepList hits = hit_testing::findAllStepsAtPosition(position, manager_.layers(), reach);
    const bool onSelected = object_ && hits.contains(object_);
    release();
    stepsOnTap_ = onSelected;
    if (!onSelected)
        object_ = cycle_.next(hits);
    grabbed_ = object_ != nullptr;
    manager_.selectStep(object_);
}

void ObjectSelection::tapAt(QPointF position, double reach) {
    if (!std::exchange(stepsOnTap_, false) || !object_)
        return;
    object_ = cycle_.after(hit_testing::findAllStepsAtPosition(position, manager_.layers(), reach),
                           object_);
    grabbed_ = object_ != nullptr;
    manager_.selectStep(object_);
}

void ObjectSelection::clear() {
    release();
    object_.reset();
    stepsOnTap_ = false;
}

void ObjectSelection::clearBoth() {
    clear();
    manager_.selectStep(nullptr);
}

bool ObjectSelection::endIfHidden() {
    if (!object_ || shownObject())
        return false;
    drag_.cancel();
    grabbed_ = false;
    stepsOnTap_ = false;
    object_.reset();
    return true;
}

StepPtr ObjectSelection::shownObject() const {
    const LayerPtr layer = object_ ? manager_.layerOf(object_) : nullptr;
    return layer && layer->isVisible() ? object_ : nullptr;
}

bool ObjectSelection::dragTo(QPointF position) {
    if (!grabbed_ || !shownObject())
        return false;
    if (!drag_.isActive() && !drag_.begin(object_))
        return false;
    stepsOnTap_ = false;
    drag_.follow(position);
    return true;
}

void ObjectSelection::release() {
    grabbed_ = false;
    if (drag_.isActive())
        drag_.finish();
}

bool ObjectSelection::copy() {
    StepPtr copied = object_actions::copyObject(manager_, shownObject());
    if (!copied)
        return false;
    release();
    object_ = std::move(copied);
    return true;
}

void ObjectSelection::scale(double scaleX, double scaleY) {
    object_actions::scaleObject(manager_, shownObject(), scaleX, scaleY);
    clear();
}

void ObjectSelection::rotate(double radians) {
    object_actions::rotateObject(manager_, shownObject(), radians);
    clear();
}

void ObjectSelection::remove() {
    object_actions::deleteObject(manager_, shownObject());
    clear();
}

void ObjectSelection::nudge(QPointF offset) {
    const StepPtr object = shownObject();
    if (!object || drag_.isActive())
        return;
    object_actions::moveObject(manager_, object, object_actions::placeOf(*object) + offset);
}

void ObjectSelection::restyle(const StepStyle& style) {
    object_actions::restyleObject(manager_, shownObject(), style);
}

void ObjectSelection::reorder(object_actions::OrderChange change) {
    object_actions::reorderObject(manager_, shownObject(), change);
}
