#pragma once

#include "drawing/step_style.h"
#include "layer_manager.h"

#include <QPointF>
#include <QRectF>

#include <functional>
#include <memory>
#include <optional>

class DeleteStep;
class MoveStep;
class OrderStep;
class RotateStep;
class ScaleStep;
class StyleStep;

// What a person can do with a selected object: copy, move, scale, rotate, restyle, reorder and
// delete it. Each action changes the object at once, records its step on the layer that step
// undo works on, and marks the document edited. An action on no object, on an edit step or on an
// object that no layer holds (one deleted already) does nothing and returns nothing.
namespace object_actions {

inline constexpr QPointF copyOffset{10, 10};

// A change of one part of a look, such as its colour, made to each object's own look.
using StyleChange = std::function<void(StepStyle&)>;

// Where a move picks the object up: a text's or picture's corner, else its centre.
QPointF placeOf(const DrawStep& object);

// A drawn object that one of the manager's layers holds: what the actions work on.
bool canActOn(const LayerManager& manager, const StepPtr& object);

// A copy of object, copyOffset further right and down, appended to the layer drawing goes to
// (which need not be the object's layer) and made the layer manager's selected step. The copy
// is turned as the object is, its outline too; step undo takes it off again. Nothing when that
// layer is hidden, where the copy would be made unseen.
StepPtr copyObject(LayerManager& manager, const StepPtr& object);

// One move of the object's centre (a text's or picture's corner) to position: for a key
// press that nudges it. Nothing for a position that is no finite point or no move.
std::shared_ptr<MoveStep> moveObject(LayerManager& manager, const StepPtr& object,
                                     QPointF position);

// Scales the object by the factors about its centre. Factors of 0, or with no finite inverse,
// could not be undone and are refused.
std::shared_ptr<ScaleStep> scaleObject(LayerManager& manager, const StepPtr& object, double sx,
                                       double sy);

// Turns the object to the absolute angle in radians, whatever its rotation before.
std::shared_ptr<RotateStep> rotateObject(LayerManager& manager, const StepPtr& object,
                                         double angle);

// Gives the object style, as far as it shows one (step_style::fittedTo). Nothing for a picture
// or an eraser stroke, which have no style, when the object shows style already, or for a
// width or font size that is no finite number.
std::shared_ptr<StyleStep> restyleObject(LayerManager& manager, const StepPtr& object,
                                         const StepStyle& style);

// Makes change to the look of each object that has one, as one action that one step undo
// takes back: one style step per object whose look it changes.
void restyleObjects(LayerManager& manager, const StepList& objects, const StyleChange& change);

enum class OrderChange { toFront, forward, backward, toBack };

// Moves the object within its own layer, whose order is the painting order: in front of the
// next drawn object (forward) or behind the previous one (backward), edits passed over since
// they draw nothing, or in front of (toFront) or behind (toBack) all of the layer's drawn
// objects. Nothing when the object is there already.
std::shared_ptr<OrderStep> reorderObject(LayerManager& manager, const StepPtr& object,
                                         OrderChange change);

// Takes the object off its own layer with its edits, and records the
// deletion on the editable layer; step undo puts the object back on its own layer.
std::shared_ptr<DeleteStep> deleteObject(LayerManager& manager, const StepPtr& object);

} // namespace object_actions

// Dragging objects with the pointer: the one taken hold of follows every pointer position
// during the drag, the others keep their distance to it, and the whole drag is recorded as one
// move of each from where it was before, one action for step undo, so that undo puts them back
// exactly.
class ObjectDrag {
public:
    explicit ObjectDrag(LayerManager& manager) : manager_(manager) {}

    // Takes hold of the object; false, holding nothing, when it cannot be moved.
    bool begin(StepPtr object) { return begin({object}, object); }
    // Takes hold of lead and the others, as far as they can be moved; false, holding nothing,
    // when lead cannot be.
    bool begin(const StepList& objects, StepPtr lead);
    bool isActive() const { return lead_ != nullptr; }
    const StepPtr& object() const { return lead_; }

    // The lead's centre (a text's or picture's corner) lands on position.
    void follow(QPointF position);
    // The upright box around what the objects paint, were the lead at position.
    QRectF boundsAt(QPointF position) const;

    // Lets go and records the drag; nothing for an object that ends where it started. The
    // lead's move.
    std::shared_ptr<MoveStep> finish();
    // Lets go of objects that are gone: they go back to where the drag took them from, so that
    // a redo that brings them back puts them where they were, and nothing is recorded.
    void cancel();

private:
    struct Held {
        StepPtr object;
        QPointF startCenter;
        QPointF start;
    };
    static void place(const Held& held, QPointF position);

    LayerManager& manager_;
    StepPtr lead_;
    QList<Held> held_;
    // Around what the objects painted where the drag took them from; found when first asked.
    mutable std::optional<QRectF> startBounds_;
};
