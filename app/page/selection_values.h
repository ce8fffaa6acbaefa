#pragma once

#include "layers/object_actions.h"
#include "page/control_values.h"

#include <functional>

// The controls that show an object's look in the bar: its colour, its stroke width unless it
// is a text, "Filled" for a shape, the contour colour for a shape that has a contour, and a
// text's text, font, size and alignment. None for an object without a look.
QList<ToolControl> styleControls(const DrawStep& object);

// The first of objects that has a look: the one whose values the bar shows; nullptr for none.
StepPtr firstStylable(const StepList& objects);

// The look of the selected objects as the bar shows and changes it. The values shown are those
// of the first selected object with a look. A change sets its one field in every selected
// object's own look, so that a new colour leaves each object's width as it was, and is one
// action for undo.
class SelectionValues : public ControlValues {
public:
    using Objects = std::function<StepList()>;
    using Restyle = std::function<void(const object_actions::StyleChange&)>;

    // objects tells what is selected now; restyle makes a change to all of it.
    SelectionValues(Objects objects, Restyle restyle);

    QList<ToolControl> controls() const override;
    ControlSubject subject() const override { return ControlSubject::selection; }

    quint32 color() const override;
    quint32 contourColor() const override;
    bool canChooseContour() const override;
    bool isFilled() const override;
    QString text() const override;
    QString fontFamily() const override;
    TextAlign textAlign() const override;
    double number(ToolControl control) const override;

    void setFilled(bool filled) override;
    void setText(const QString& text) override;
    void setFontFamily(const QString& family) override;
    void setTextAlign(TextAlign align) override;
    void setNumber(ToolControl control, double value) override;

private:
    StepStyle look() const;
    TextStyle textLook() const;

    Objects objects_;
    Restyle restyle_;
};
