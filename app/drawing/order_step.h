#pragma once

#include "edit_step.h"

#include <QList>

// Moves its target within the list of the layer that holds it, from fromIndex to toIndex:
// the list order is the painting order, so the target comes to lie in front of or behind
// other objects. Both indices count in that list as it is without this step, which is
// appended only after the move: the list a saved document holds has the target at toIndex,
// and undo after reading it back puts the target at fromIndex again.
//
// The list is the layer's, not the step's: only the layer manager knows which layer holds
// the target, so it hands that list to applyIn and unapplyIn. apply and unapply alone have
// no list to work on and change nothing.
class OrderStep : public EditStep {
public:
    OrderStep(QPointF center, quint32 color, PaintingStyle paintingStyle, double strokeWidth,
              StepPtr drawStep, qsizetype fromIndex, qsizetype toIndex);

    qsizetype fromIndex() const { return fromIndex_; }
    qsizetype toIndex() const { return toIndex_; }

    // Moves the target, wherever it lies in steps, to toIndex; redone after an undo, back to
    // where that undo found it. An index past the list's end, as a hand-edited file may hold,
    // means the last place. Nothing when steps does not hold the target.
    void applyIn(QList<StepPtr>& steps);
    // Moves the target, wherever it lies in steps, to fromIndex.
    void unapplyIn(QList<StepPtr>& steps);
    // Whether redoing would move the target of an undone change from a place other than the
    // one the undo left it at: the list has changed since, and toIndex means another place.
    bool isOutdatedIn(const QList<StepPtr>& steps) const;

    void apply() override {}
    void unapply() override {}
    StepPtr clone() const override;
    Json toJson() const override;
    // Throws std::invalid_argument when an index is missing, no integer or negative.
    static std::shared_ptr<OrderStep> fromJson(JsonView json, int depth = 0);

private:
    // Where the target was found and where it was put; both -1 when nothing moved it.
    struct Move {
        qsizetype from = -1;
        qsizetype to = -1;
    };
    Move moveTarget(QList<StepPtr>& steps, qsizetype index) const;

    qsizetype fromIndex_;
    qsizetype toIndex_;
    // The last undo's move, so that redo puts the target exactly where it was before it.
    Move undone_;
};
