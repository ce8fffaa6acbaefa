#pragma once

#include "edit_step.h"

// Moves its target so that the target's centre travels from startOffset to endOffset.
class MoveStep : public EditStep {
public:
    MoveStep(QPointF center, quint32 color, PaintingStyle paintingStyle, double strokeWidth,
             StepPtr drawStep, QPointF startOffset, QPointF endOffset);

    QPointF startOffset() const { return startOffset_; }
    QPointF endOffset() const { return endOffset_; }

    void apply() override;
    void unapply() override;
    bool isOutdated() const override;
    StepPtr clone() const override;
    Json toJson() const override;
    static std::shared_ptr<MoveStep> fromJson(JsonView json, int depth = 0);

private:
    void moveTarget(QPointF from, QPointF to);

    QPointF startOffset_;
    QPointF endOffset_;
};
