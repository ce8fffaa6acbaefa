/*
 * Turns each request on a drawn object into a step that holds the state before and after, applies
 * it to the object and appends it to the manager's drawing layer. The single-object actions share
 * one path: find that layer, refuse values that change nothing or cannot be stored, then build,
 * apply and append the step. Copying appends the copy itself, and deleting leaves the bookkeeping
 * to the manager. A drag runs from begin through any number of follow calls, which move the
 * objects without recording, to finish, which appends the moves, or cancel, which puts the objects
 * back.
 */
#include "object_actions.h"

#include "drawing/delete_step.h"
#include "drawing/image_step.h"
#include "drawing/move_step.h"
#include "drawing/order_step.h"
#include "drawing/pen.h"
#include "drawing/rotate_step.h"
#include "drawing/scale_step.h"
#include "drawing/style_step.h"
#include "drawing/text_entry_step.h"
#include "object_frame.h"
#include "step_group.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

bool isFinite(QPointF p) {
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

// A file cannot hold an infinite width or font size, and a path built from one is useless.
bool hasFiniteSizes(const StepStyle& style) {
    return std::isfinite(style.strokeWidth) && (!style.text || std::isfinite(style.text->fontSize));
}

} // namespace

namespace object_actions {

// A scaled text or picture keeps its centre apart from its corner; moving by the corner
// carries that centre along, so that undoing the move restores both.
QPointF placeOf(const DrawStep& object) {
    if (const auto* text = dynamic_cast<const TextEntryStep*>(&object))
        return text->position();
    if (const auto* image = dynamic_cast<const ImageStep*>(&object))
        return image->position();
    return object.center();
}

bool canActOn(const LayerManager& manager, const StepPtr& object) {
    // Being held by a layer is not enough, because edit steps are appended to layers as well; the
    // kind tells the two apart.
    if (!object || !isDrawnKind(object->kind()))
        return false;
    return manager.layerOf(object) != nullptr;
}

namespace {

// Where the change takes the object at index at among count drawn objects; at when it stays.
qsizetype reorderedIndex(qsizetype at, qsizetype count, OrderChange change) {
    // The result stays within 0 to count - 1. With four objects, forward takes 1 to 2, but 3 gives
    // min(4, 3) = 3, which reorderObject reads as no move.
    switch (change) {
    case OrderChange::toFront:
        return count - 1;
    case OrderChange::forward:
        return std::min(at + 1, count - 1);
    case OrderChange::backward:
        // The type is spelled out because std::max needs both arguments of one type and the
        // literal 0 is an int.
        return std::max<qsizetype>(at - 1, 0);
    case OrderChange::toBack:
        return 0;
    }
    return at;
}

// Edits go where the person draws; step undo finds them on that same layer.
LayerPtr editLayer(LayerManager& manager, const StepPtr& object) {
    // Null covers both an object that cannot be acted on and a manager without a drawing layer.
    // Callers test it before they dereference object, so this is their null check too.
    return canActOn(manager, object) ? manager.drawingLayer() : nullptr;
}

// A fresh copy of a step is unturned. The rotation is stored with the copy, so that it is
// turned again when the document is read, without a rotate step of its own.
void turnLike(DrawStep& copy, const DrawStep& original) {
    copy.setRotation(original.rotation());
    if (copy.contour() && original.contour())
        copy.contour()->setRotation(original.contour()->rotation());
}

// Shifts whichever coordinates the kind of step is placed by. The rotation has to be set before
// this runs, as the paths are rebuilt at its end.
void offsetCopy(DrawStep& copy, QPointF offset) {
    if (auto* text = dynamic_cast<TextEntryStep*>(&copy)) {
        text->setPosition(text->position() + offset);
    } else if (auto* image = dynamic_cast<ImageStep*>(&copy)) {
        image->setPosition(image->position() + offset);
    } else {
        copy.setCenter(copy.center() + offset);
        if (auto* pen = dynamic_cast<Pen*>(&copy)) {
            // A pen stroke keeps its points in document coordinates beside its centre, so both
            // need the offset: with (10, 10), the points (0, 0) and (5, 5) become (10, 10) and
            // (15, 15).
            QList<QPointF> points = pen->points();
            for (QPointF& point : points)
                point += offset;
            pen->setPoints(std::move(points));
        }
        if (const StepPtr& contour = copy.contour())
            contour->setCenter(contour->center() + offset);
    }
    copy.updatePath();
    if (const StepPtr& contour = copy.contour())
        contour->updatePath();
}

// Edit's constructor must take the object's centre, colour, painting style, width and the object
// itself, followed by the values from before and after. Callers read the old values as arguments,
// so they are copied before apply overwrites them.
template <typename Edit, typename... Values>
std::shared_ptr<Edit> recordEdit(LayerManager& manager, const LayerPtr& layer,
                                 const StepPtr& object, Values... values) {
    auto edit = std::make_shared<Edit>(object->center(), object->color(), object->paintingStyle(),
                                       object->strokeWidth(), object, values...);
    // Appending is just the record, as ObjectDrag::finish shows by appending moves already made;
    // the change to the object comes from this call.
    edit->apply();
    manager.appendStep(layer, edit);
    return edit;
}

} // namespace

StepPtr copyObject(LayerManager& manager, const StepPtr& object) {
    const LayerPtr layer = editLayer(manager, object);
    // The layer tested is the one that receives the copy, so an object on a shown layer is still
    // refused while the drawing layer is hidden.
    if (!layer || !layer->isVisible())
        return nullptr;
    const StepPtr copy = object->clone();
    turnLike(*copy, *object);
    offsetCopy(*copy, copyOffset);
    manager.appendStep(layer, copy);
    manager.selectStep(copy);
    return copy;
}

std::shared_ptr<MoveStep> moveObject(LayerManager& manager, const StepPtr& object,
                                     QPointF position) {
    const LayerPtr layer = editLayer(manager, object);
    // QPointF compares approximately, so a position that differs by a rounding error counts as no
    // move.
    if (!layer || !isFinite(position) || position == placeOf(*object))
        return nullptr;
    return recordEdit<MoveStep>(manager, layer, object, placeOf(*object), position);
}

std::shared_ptr<ScaleStep> scaleObject(LayerManager& manager, const StepPtr& object, double sx,
                                       double sy) {
    const LayerPtr layer = editLayer(manager, object);
    if (!layer || !ScaleStep::isUsableFactor(sx) || !ScaleStep::isUsableFactor(sy))
        return nullptr;
    // The factors are relative to the object as it stands, so the state before is 1 on both axes;
    // scaling by 2 twice records two steps from 1 to 2.
    return recordEdit<ScaleStep>(manager, layer, object, 1.0, sx, 1.0, sy);
}

std::shared_ptr<RotateStep> rotateObject(LayerManager& manager, const StepPtr& object,
                                         double angle) {
    const LayerPtr layer = editLayer(manager, object);
    if (!layer || !std::isfinite(angle))
        return nullptr;
    // The angle replaces the rotation instead of adding to it: an object at 0.5 asked for 1.2
    // records 0.5 to 1.2, not 1.7.
    return recordEdit<RotateStep>(manager, layer, object, object->rotation(), angle);
}

std::shared_ptr<StyleStep> restyleObject(LayerManager& manager, const StepPtr& object,
                                         const StepStyle& style) {
    const LayerPtr layer = editLayer(manager, object);
    if (!layer || !step_style::isStylable(*object))
        return nullptr;
    const StepStyle before = step_style::of(*object);
    // Fitting comes before comparing, so a style that differs just in parts this object does not
    // show records nothing.
    const StepStyle after = step_style::fittedTo(*object, style);
    if (after == before || !hasFiniteSizes(after))
        return nullptr;
    return recordEdit<StyleStep>(manager, layer, object, before, after);
}

void restyleObjects(LayerManager& manager, const StepList& objects, const StyleChange& change) {
    // The group must be a named variable: it stays open until the function returns, and a
    // temporary would close before the first restyle.
    const StepGroup group(manager);
    for (const StepPtr& object : objects) {
        if (!object || !step_style::isStylable(*object))
            continue;
        // Starting from the object's own style keeps what change leaves alone, so a new colour
        // does not level out different stroke widths.
        StepStyle style = step_style::of(*object);
        change(style);
        restyleObject(manager, object, style);
    }
}

// The object's layer changes at once; the step that records it goes where the other edits go.
std::shared_ptr<OrderStep> reorderObject(LayerManager& manager, const StepPtr& object,
                                         OrderChange change) {
    const LayerPtr layer = editLayer(manager, object);
    if (!layer)
        return nullptr;
    const LayerPtr home = manager.layerOf(object);
    const StepList& steps = home->steps().value();
    // Both numbers count drawn objects, not list positions. In a list of A, an edit and B, A is 0
    // and B is 1 of 2, so forward takes A from 0 to 1 past the edit.
    const qsizetype from = OrderStep::drawnIndexOf(steps, object);
    const qsizetype to = reorderedIndex(from, OrderStep::drawnCount(steps), change);
    if (to == from)
        return nullptr;
    auto order =
        std::make_shared<OrderStep>(object->center(), object->color(), object->paintingStyle(),
                                    object->strokeWidth(), object, from, to);
    // The new order is made in the layer's list before the step is appended, because home and
    // layer may be the same and the append would then change that list too.
    order->applyIn(home->steps().edit());
    home->steps().notify();
    manager.appendStep(layer, order);
    return order;
}

std::shared_ptr<DeleteStep> deleteObject(LayerManager& manager, const StepPtr& object) {
    if (!canActOn(manager, object))
        return nullptr;
    auto deletion = std::make_shared<DeleteStep>(
        object->center(), object->color(), object->paintingStyle(), object->strokeWidth(), object);
    // The manager can still refuse the deletion; the unused step is then dropped and the caller
    // gets null.
    return manager.deleteStep(deletion) ? deletion : nullptr;
}

} // namespace object_actions

using object_actions::placeOf;

// Any earlier hold is dropped without being recorded, so a running drag has to be finished or
// cancelled first.
bool ObjectDrag::begin(const StepList& objects, StepPtr lead) {
    lead_.reset();
    held_.clear();
    if (!object_actions::canActOn(manager_, lead))
        return false;
    // The lead must stay first: boundsAt, follow and finish take held_.first() as the object the
    // pointer holds.
    held_.append({lead, lead->center(), placeOf(*lead)});
    for (const StepPtr& object : objects) {
        if (object != lead && object_actions::canActOn(manager_, object))
            held_.append({object, object->center(), placeOf(*object)});
    }
    lead_ = std::move(lead);
    startBounds_.reset();
    return true;
}

QRectF ObjectDrag::boundsAt(QPointF position) const {
    if (held_.isEmpty())
        return {};
    // The objects may have moved already; they all moved alike.
    if (!startBounds_) {
        // An empty rectangle united with a box gives that box, so the first object sets the bounds
        // and the others widen them.
        startBounds_ = QRectF();
        for (const Held& each : held_)
            *startBounds_ |= object_frame::of(*each.object).bounds();
        // Shifts the measured box back to the start. If the lead began at (0, 0) and is at (5, 0)
        // now, the box moves by (-5, 0), and later calls need just one translation from there.
        startBounds_->translate(held_.first().start - placeOf(*held_.first().object));
    }
    return startBounds_->translated(position - held_.first().start);
}

// Borrows MoveStep for its way of moving every kind of object, then discards it, so pointer
// updates leave no steps behind.
void ObjectDrag::place(const Held& held, QPointF position) {
    const StepPtr& object = held.object;
    MoveStep(object->center(), object->color(), object->paintingStyle(), object->strokeWidth(),
             object, placeOf(*object), position)
        .apply();
}

void ObjectDrag::follow(QPointF position) {
    if (!lead_ || !isFinite(position))
        return;
    // Measured from the start and not from the last position, so updates do not add up. A lead
    // from (10, 10) followed to (25, 10) gives (15, 0), and an object that began at (40, 5) goes
    // to (55, 5).
    const QPointF offset = position - held_.first().start;
    for (const Held& held : std::as_const(held_))
        place(held, held.start + offset);
}

// With nothing held the loop is empty, so callers need not ask first whether a drag is active.
void ObjectDrag::cancel() {
    for (const Held& held : std::as_const(held_))
        place(held, held.start);
    lead_.reset();
    held_.clear();
}

std::shared_ptr<MoveStep> ObjectDrag::finish() {
    lead_.reset();
    // The hold is emptied before steps are appended, so a call back into this object meanwhile
    // finds no drag to finish twice.
    const QList<Held> held = std::exchange(held_, {});
    const LayerPtr layer = manager_.drawingLayer();
    if (!layer)
        return nullptr;
    const StepGroup group(manager_);
    std::shared_ptr<MoveStep> leadMove;
    for (const Held& each : held) {
        const StepPtr& object = each.object;
        if (placeOf(*object) == each.start)
            continue;
        // The object is already where the drag left it; the step only records the way there.
        auto move =
            std::make_shared<MoveStep>(each.startCenter, object->color(), object->paintingStyle(),
                                       object->strokeWidth(), object, each.start, placeOf(*object));
        manager_.appendStep(layer, move);
        if (object == held.first().object)
            leadMove = move;
    }
    return leadMove;
}
