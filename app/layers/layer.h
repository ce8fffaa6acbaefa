#pragma once

#include "drawing/step.h"
#include "platform/observable.h"

#include <QList>

#include <memory>
#include <vector>

using StepList = QList<StepPtr>;

class Layer;
using LayerPtr = std::shared_ptr<Layer>;

// One layer of a document: its steps in drawing order (draw steps and the edits of them),
// the canvas size it was made for, and whether it is shown and open for drawing.
class Layer {
public:
    explicit Layer(StepList steps, double width, double height, bool isVisible = true,
                   bool isLocked = false);

    double width() const { return width_; }
    double height() const { return height_; }
    bool isVisible() const { return isVisible_; }
    void setVisible(bool visible) { isVisible_ = visible; }
    bool isLocked() const { return isLocked_; }
    void setLocked(bool locked) { isLocked_ = locked; }

    // Callers that draw may change the list in place through edit() and then notify().
    ObservableValue<StepList>& steps() { return steps_; }
    const ObservableValue<StepList>& steps() const { return steps_; }

    void addStep(StepPtr step);
    // Removes every occurrence of that very object.
    void removeStep(const StepPtr& step);
    void toggleVisibility();

    // A copy with every step cloned; the copied steps have empty paths until rebuilt.
    LayerPtr clone() const;

    Json toJson() const;
    // A step as the layer writes it: its own JSON, and whether it joins the step before it.
    static Json stepJson(const DrawStep& step);
    // Throws std::invalid_argument when the layer or any of its steps cannot be read.
    // storedSteps, when given, receives each step's stored form in order, gathered while the
    // steps are read rather than in a second walk over a large document.
    static LayerPtr fromJson(JsonView json, std::vector<JsonView>* storedSteps = nullptr);

private:
    double width_;
    double height_;
    ObservableValue<StepList> steps_;
    bool isVisible_;
    bool isLocked_;
};
