#pragma once

#include "edit_step.h"
#include "step_style.h"

// Changes its target's look (colours, fill, stroke width, a text's text and font) from before
// to after. Both are absolute: undoing gives the target before exactly, whatever it held.
class StyleStep : public EditStep {
public:
    StyleStep(QPointF center, quint32 color, PaintingStyle paintingStyle, double strokeWidth,
              StepPtr drawStep, StepStyle before, StepStyle after);

    const StepStyle& before() const { return before_; }
    const StepStyle& after() const { return after_; }

    void apply() override;
    void unapply() override;
    bool isOutdated() const override;
    StepPtr clone() const override;
    Json toJson() const override;
    static std::shared_ptr<StyleStep> fromJson(JsonView json, int depth = 0);

private:
    void styleTarget(const StepStyle& style);

    StepStyle before_;
    StepStyle after_;
};
