#pragma once

#include "step.h"

// Records that an object was deleted from its layer and keeps it, so that undo can bring
// it back. It draws nothing; the deletion itself is done by the layer.
class DeleteStep : public DrawStep {
public:
    DeleteStep(QPointF center, quint32 color, PaintingStyle paintingStyle, double strokeWidth,
               StepPtr deletedDrawStep);

    const StepPtr& deletedDrawStep() const { return deletedDrawStep_; }

    void updatePath() override {}
    StepPtr clone() const override;
    Json toJson() const override;
    static std::shared_ptr<DeleteStep> fromJson(JsonView json, int depth = 0);

private:
    StepPtr deletedDrawStep_;
};
