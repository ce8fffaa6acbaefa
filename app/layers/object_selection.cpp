/*
 * Turns presses, taps and drags into a list of picked objects and passes commands on them to the
 * object actions. A press decides which object is held, the first movement starts the drag, and
 * release records it; a tap instead narrows the selection or steps it on. Changes of selection let
 * go of a running drag first, so its moves are recorded, except when objects vanish and the drag
 * is cancelled. Commands work on the picked objects whose layer is shown, inside one step group.
 */
#include "object_selection.h"

#include "object_frame.h"
#include "step_group.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <utility>

namespace {

// The upper of the hits that is selected.
StepPtr upperSelected(const StepList& hits, const StepList& selected) {
    // Hits run from the lowest to the uppermost, so the search starts at the end: of hits A, B and
    // C with A and B selected, B is found.
    for (auto hit = hits.rbegin(); hit != hits.rend(); ++hit) {
        if (selected.contains(*hit))
            return *hit;
    }
    return nullptr;
}

} // namespace

bool ObjectSelection::pressAt(QPointF position, double reach) {
    const StepList hits = hit_testing::findAllStepsAtPosition(position, manager_.layers(), reach);
    release();
    // A selected object wins even when an unselected one lies above it; otherwise a drag could not
    // start on a selected object that is partly covered.
    pressed_ = upperSelected(hits, objects_);
    stepsOnTap_ = pressed_ != nullptr;
    if (!pressed_) {
        pressed_ = cycle_.next(hits);
        setObjects(pressed_ ? StepList{pressed_} : StepList{});
    }
    // Set after setObjects, which can end a grab but not start one.
    grabbed_ = pressed_ != nullptr;
    manager_.selectStep(object());
    return grabbed_;
}

void ObjectSelection::tapAt(QPointF position, double reach) {
    // The flag is used up here and is set just by a press on an object that was already selected.
    // A press that has newly picked an object therefore keeps it on release.
    if (!std::exchange(stepsOnTap_, false) || objects_.isEmpty())
        return;
    // With several selected, pressed_ stays as the press left it, so a tap on B among A, B and C
    // leaves B alone selected.
    if (objects_.size() == 1)
        pressed_ = cycle_.after(
            hit_testing::findAllStepsAtPosition(position, manager_.layers(), reach), object());
    setObjects(pressed_ ? StepList{pressed_} : StepList{});
    grabbed_ = pressed_ != nullptr;
    manager_.selectStep(object());
}

bool ObjectSelection::togglePressAt(QPointF position, double reach) {
    release();
    stepsOnTap_ = false;
    const StepList hits = hit_testing::findAllStepsAtPosition(position, manager_.layers(), reach);
    if (hits.isEmpty())
        return false;
    StepList objects = objects_;
    // An object that is not in the list is appended at the end, which also makes it the one
    // object() returns.
    if (!objects.removeOne(hits.last()))
        objects.append(hits.last());
    setObjects(std::move(objects));
    manager_.selectStep(object());
    return true;
}

void ObjectSelection::selectInside(const QRectF& area, bool adding) {
    StepList objects = adding ? objects_ : StepList{};
    for (const LayerPtr& layer : manager_.layers()) {
        if (!layer->isVisible())
            continue;
        for (const StepPtr& step : layer->steps().value()) {
            // The costly frame is worked out last, after the kind and duplicate tests. A turned
            // object is judged by the upright box around its outline, which may reach beyond what
            // it paints.
            if (object_actions::canActOn(manager_, step) && !objects.contains(step) &&
                area.contains(object_frame::of(*step).bounds()))
                objects.append(step);
        }
    }
    release();
    stepsOnTap_ = false;
    setObjects(std::move(objects));
    manager_.selectStep(object());
}

void ObjectSelection::selectAll() {
    StepList objects;
    for (const LayerPtr& layer : manager_.layers()) {
        if (!layer->isVisible())
            continue;
        for (const StepPtr& step : layer->steps().value()) {
            if (object_actions::canActOn(manager_, step))
                objects.append(step);
        }
    }
    select(objects);
}

void ObjectSelection::select(const StepList& objects) {
    release();
    stepsOnTap_ = false;
    StepList shown;
    for (const StepPtr& object : objects) {
        if (isShown(object) && !shown.contains(object))
            shown.append(object);
    }
    setObjects(std::move(shown));
    manager_.selectStep(object());
}

// Keeps two rules for the other methods: pressed_ is empty or one of the objects, and grabbed_
// holds only while pressed_ is set.
void ObjectSelection::setObjects(StepList objects) {
    objects_ = std::move(objects);
    if (pressed_ && !objects_.contains(pressed_))
        pressed_.reset();
    grabbed_ = grabbed_ && pressed_;
}

void ObjectSelection::clear() {
    release();
    objects_.clear();
    pressed_.reset();
    stepsOnTap_ = false;
}

void ObjectSelection::clearBoth() {
    clear();
    manager_.selectStep(nullptr);
}

bool ObjectSelection::endIfHidden() {
    const StepList shown = shownObjects();
    // The shown objects are a filtered copy of the list, so equal sizes mean that nothing was
    // dropped.
    if (shown.size() == objects_.size())
        return false;
    // Cancelled and not released, since release would record moves. One vanished object ends the
    // drag for all of them.
    drag_.cancel();
    grabbed_ = false;
    stepsOnTap_ = false;
    setObjects(shown);
    return true;
}

bool ObjectSelection::isShown(const StepPtr& object) const {
    const LayerPtr layer = object ? manager_.layerOf(object) : nullptr;
    return layer && layer->isVisible();
}

// Looked up layer by layer at once: asking each object's layer would search every layer for
// each of thousands of objects.
StepList ObjectSelection::shownObjects() const {
    if (objects_.size() == 1)
        return isShown(objects_.first()) ? objects_ : StepList{};
    // Plain pointers serve as keys because the layers and objects_ keep the steps alive during the
    // call.
    QSet<const DrawStep*> shown;
    for (const LayerPtr& layer : manager_.layers()) {
        if (!layer->isVisible())
            continue;
        for (const StepPtr& step : layer->steps().value())
            shown.insert(step.get());
    }
    StepList objects;
    // Filtering objects_ instead of collecting from the layers keeps the picking order, on which
    // object() depends.
    std::copy_if(objects_.begin(), objects_.end(), std::back_inserter(objects),
                 [&shown](const StepPtr& object) { return shown.contains(object.get()); });
    return objects;
}

bool ObjectSelection::dragTo(QPointF position, const BoxSnap& snap) {
    if (!grabbed_ || !isShown(pressed_))
        return false;
    // The drag begins with the first movement, so a press without one leaves nothing to record.
    if (!drag_.isActive() && !drag_.begin(shownObjects(), pressed_))
        return false;
    // Once moved, the press no longer counts as a tap, and its release must not step on to another
    // object.
    stepsOnTap_ = false;
    if (snap)
        position += snap(drag_.boundsAt(position));
    drag_.follow(position);
    return true;
}

void ObjectSelection::release() {
    grabbed_ = false;
    if (drag_.isActive())
        drag_.finish();
}

bool ObjectSelection::copy() {
    StepList copies;
    {
        const StepGroup group(manager_);
        // The loop runs over a list of its own, so copies appended to a layer are not copied
        // again.
        for (const StepPtr& object : shownObjects()) {
            if (StepPtr copied = object_actions::copyObject(manager_, object))
                copies.append(std::move(copied));
        }
    }
    if (copies.isEmpty())
        return false;
    release();
    // The last copy is already the manager's selected step through copyObject and becomes object()
    // here, so the two agree without another call.
    setObjects(std::move(copies));
    return true;
}

void ObjectSelection::scale(double scaleX, double scaleY) {
    {
        const StepGroup group(manager_);
        // Each object is scaled about its own centre, so the distances between centres stay as
        // they are.
        for (const StepPtr& object : shownObjects())
            object_actions::scaleObject(manager_, object, scaleX, scaleY);
    }
    clear();
}

void ObjectSelection::rotate(double radians) {
    {
        const StepGroup group(manager_);
        // All of the objects end at the same absolute angle, whatever their rotations were.
        for (const StepPtr& object : shownObjects())
            object_actions::rotateObject(manager_, object, radians);
    }
    clear();
}

void ObjectSelection::remove() {
    {
        const StepGroup group(manager_);
        for (const StepPtr& object : shownObjects())
            object_actions::deleteObject(manager_, object);
    }
    clear();
}

void ObjectSelection::nudge(QPointF offset) {
    // A nudge during a drag would be lost, because the next update places each object from where
    // the drag began.
    if (drag_.isActive())
        return;
    const StepGroup group(manager_);
    for (const StepPtr& object : shownObjects())
        object_actions::moveObject(manager_, object, object_actions::placeOf(*object) + offset);
}

void ObjectSelection::restyle(const object_actions::StyleChange& change) {
    // No group is opened here, as restyleObjects opens its own.
    object_actions::restyleObjects(manager_, shownObjects(), change);
}

// Each object keeps its place among the others: the one nearest where they all go moves first.
void ObjectSelection::reorder(object_actions::OrderChange change) {
    // Pairs compare by layer first and then by place in the list. Raw positions, edits included,
    // will do, since they are used just to sort and not as target indexes.
    QHash<const DrawStep*, std::pair<qsizetype, qsizetype>> depth;
    const QList<LayerPtr>& layers = manager_.layers();
    for (qsizetype layer = 0; layer < layers.size(); ++layer) {
        const StepList& steps = layers[layer]->steps().value();
        for (qsizetype at = 0; at < steps.size(); ++at)
            depth.insert(steps[at].get(), {layer, at});
    }
    StepList objects = shownObjects();
    using object_actions::OrderChange;
    // With A, B, C in a layer and A and B selected, forward moves B first, giving A, C, B, then A,
    // giving C, A, B. Starting with A would give B, A, C and then A, B, C again, so nothing would
    // have changed.
    const bool frontFirst = change == OrderChange::toBack || change == OrderChange::forward;
    std::sort(objects.begin(), objects.end(),
              [&depth, frontFirst](const StepPtr& a, const StepPtr& b) {
                  return frontFirst ? depth.value(b.get()) < depth.value(a.get())
                                    : depth.value(a.get()) < depth.value(b.get());
              });
    const StepGroup group(manager_);
    for (const StepPtr& object : objects)
        object_actions::reorderObject(manager_, object, change);
}
