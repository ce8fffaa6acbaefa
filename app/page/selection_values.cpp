/*
 * Reads and changes the look of the selection without keeping any copy of it. Each getter asks
 * objects_ for the current selection, takes the first object with a look and picks one field from
 * its style, or from a default style when there is none. Each setter passes restyle_ a small
 * function that changes one field of the style it is given.
 */
#include "selection_values.h"

#include "drawing/step.h"

#include <algorithm>
#include <cmath>

QList<ToolControl> styleControls(const DrawStep& object) {
    using C = ToolControl;
    switch (object.kind()) {
    case StepKind::roundShape:
    case StepKind::polygon:
    case StepKind::star:
        // The contour control appears only for a shape that has a contour now, so the same kind of
        // shape can show three controls or four.
        if (object.contour())
            return {C::color, C::strokeWidth, C::filled, C::contour};
        return {C::color, C::strokeWidth, C::filled};
    case StepKind::pen:
    case StepKind::line:
        return {C::color, C::strokeWidth};
    case StepKind::text:
        return {C::color, C::text, C::font, C::fontSize, C::alignment};
    default:
        return {};
    }
}

StepPtr firstStylable(const StepList& objects) {
    const auto found = std::find_if(objects.begin(), objects.end(), [](const StepPtr& object) {
        // Null entries are skipped before they are dereferenced.
        return object && step_style::isStylable(*object);
    });
    return found == objects.end() ? nullptr : *found;
}

SelectionValues::SelectionValues(Objects objects, Restyle restyle)
    : objects_(std::move(objects)), restyle_(std::move(restyle)) {}

StepStyle SelectionValues::look() const {
    const StepPtr shown = firstStylable(objects_());
    return shown ? step_style::of(*shown) : StepStyle{};
}

TextStyle SelectionValues::textLook() const {
    // An object that is not a text, or an empty selection, gives the default text style.
    return look().text.value_or(TextStyle{});
}

QList<ToolControl> SelectionValues::controls() const {
    const StepPtr shown = firstStylable(objects_());
    return shown ? styleControls(*shown) : QList<ToolControl>{};
}

quint32 SelectionValues::color() const {
    return look().color;
}

quint32 SelectionValues::contourColor() const {
    // Zero stands in when there is no contour colour; canChooseContour() tells that case from a
    // real colour of 0.
    return look().contourColor.value_or(0);
}

bool SelectionValues::canChooseContour() const {
    return look().contourColor.has_value();
}

bool SelectionValues::isFilled() const {
    return look().paintingStyle == PaintingStyle::fill;
}

QString SelectionValues::text() const {
    return textLook().text;
}

QString SelectionValues::fontFamily() const {
    return textLook().fontFamily;
}

TextAlign SelectionValues::textAlign() const {
    return textLook().textAlign;
}

double SelectionValues::number(ToolControl control) const {
    const StepStyle style = look();
    if (control == ToolControl::strokeWidth)
        return style.strokeWidth;
    if (control == ToolControl::fontSize && style.text)
        return style.text->fontSize;
    // NaN means there is no such number here, for instance the font size of a polygon;
    // shownValue() turns it into the field's minimum.
    return std::nan("");
}

// An object that cannot be filled keeps its own painting style (see step_style::fittedTo).
void SelectionValues::setFilled(bool filled) {
    // The new value is captured by copy, so the change does not depend on the caller's argument
    // staying alive.
    restyle_([filled](StepStyle& style) {
        style.paintingStyle = filled ? PaintingStyle::fill : PaintingStyle::stroke;
    });
}

// The text fields change only texts; other selected objects keep their looks.
void SelectionValues::setText(const QString& text) {
    restyle_([text](StepStyle& style) {
        if (style.text)
            style.text->text = text;
    });
}

void SelectionValues::setFontFamily(const QString& family) {
    restyle_([family](StepStyle& style) {
        if (style.text)
            style.text->fontFamily = family;
    });
}

void SelectionValues::setTextAlign(TextAlign align) {
    restyle_([align](StepStyle& style) {
        if (style.text)
            style.text->textAlign = align;
    });
}

void SelectionValues::setNumber(ToolControl control, double value) {
    // A control other than these two makes no call to restyle_, so it starts no change at all.
    if (control == ToolControl::strokeWidth)
        restyle_([value](StepStyle& style) { style.strokeWidth = value; });
    else if (control == ToolControl::fontSize)
        restyle_([value](StepStyle& style) {
            if (style.text)
                style.text->fontSize = value;
        });
}
