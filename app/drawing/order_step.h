#pragma once

#include "edit_step.h"

#include <QList>

#include <optional>

// Moves its target among the drawn objects of the layer that holds it, from fromIndex to
// toIndex: the list order is the painting order, so the target comes to lie in front of or
// behind other objects. Both indices count the layer's drawn objects only, the target among
// them: edits and deletions draw nothing, so neither this step itself, wherever it lies, nor the
// edits that come and go around the target (step undo, the layer dialog moving steps between
// layers, a removed layer's edits following their objects) change what an index means, and the
// document keeps it as it is.
//
// Taking the target to index k puts it between the other drawn objects k - 1 and k, passing no
// more of the edits that lie there than it must. Each move is remembered, and the next one,
// while the target still lies where that move left it, takes it back exactly where that move
// found it rather than to the index: so undo and redo in one session are each other's exact
// reversal, also where the target no longer lay where this change had put it, and also among
// the edits beside it, where its place changes nothing painted but the stored list. An undo
// after reading the document back takes the target to fromIndex.
//
// The list is the layer's, not the step's: only the layer manager knows which layer holds the
// target, so it hands that list to applyIn and unapplyIn. apply and unapply alone have no list
// to work on and change nothing.
class OrderStep : public EditStep {
public:
    OrderStep(QPointF center, quint32 color, PaintingStyle paintingStyle, double strokeWidth,
              StepPtr drawStep, qsizetype fromIndex, qsizetype toIndex);

    qsizetype fromIndex() const { return fromIndex_; }
    qsizetype toIndex() const { return toIndex_; }

    // Where step lies among the drawn objects of steps; -1 when steps does not hold it.
    static qsizetype drawnIndexOf(const QList<StepPtr>& steps, const StepPtr& step);
    // How many drawn objects steps holds.
    static qsizetype drawnCount(const QList<StepPtr>& steps);

    // Moves the target, wherever it lies in steps, to toIndex among the drawn objects, or back
    // where the last move found it, as above; an index past the last means the last place.
    // Nothing when steps does not hold the target.
    void applyIn(QList<StepPtr>& steps);
    // The same towards fromIndex.
    void unapplyIn(QList<StepPtr>& steps);
    // Whether the target no longer lies where the last move left it, which for an undone change
    // means that the list has changed since and a redo would throw that change away. Lying in
    // no list counts as a place: a change undone while no layer held its target was undone as
    // nothing and is redone as nothing.
    bool isOutdatedIn(const QList<StepPtr>& steps) const;

    void apply() override {}
    void unapply() override {}
    StepPtr clone() const override;
    Json toJson() const override;
    // Throws std::invalid_argument when an index is missing, no integer or negative.
    static std::shared_ptr<OrderStep> fromJson(JsonView json, int depth = 0);

private:
    // Indices in the whole list: where the target was found and where it was put, both -1
    // when the list did not hold it.
    struct Move {
        qsizetype foundAt;
        qsizetype putAt;
    };
    Move moveTarget(QList<StepPtr>& steps, qsizetype drawnIndex) const;

    qsizetype fromIndex_;
    qsizetype toIndex_;
    std::optional<Move> lastMove_;
};
