#pragma once

#include "edit_step.h"

// Scales its target by the end factors about the target's centre. The start factors are
// kept and stored but take no part. Truncated integer sizes make a scale and its reversal
// not exactly inverse (a width of 25 scaled by 1.5 and back gives 24).
class ScaleStep : public EditStep {
public:
    ScaleStep(QPointF center, quint32 color, PaintingStyle paintingStyle, double strokeWidth,
              StepPtr drawStep, double startScaleFactorX, double endScaleFactorX,
              double startScaleFactorY, double endScaleFactorY);

    double startScaleFactorX() const { return startScaleFactorX_; }
    double endScaleFactorX() const { return endScaleFactorX_; }
    double startScaleFactorY() const { return startScaleFactorY_; }
    double endScaleFactorY() const { return endScaleFactorY_; }

    // A factor that can be applied and reverted: finite, not zero, with a finite inverse.
    static bool isUsableFactor(double factor);
    // Whether apply() and unapply() take effect; a step with an unusable factor does nothing.
    bool isUsable() const;

    void apply() override;
    void unapply() override;
    StepPtr clone() const override;
    Json toJson() const override;
    static std::shared_ptr<ScaleStep> fromJson(JsonView json, int depth = 0);

private:
    enum class Direction { forward, back };
    void scaleTarget(Direction direction);
    void scaleDrawStep(DrawStep& step, Direction direction) const;

    double startScaleFactorX_;
    double endScaleFactorX_;
    double startScaleFactorY_;
    double endScaleFactorY_;
};
