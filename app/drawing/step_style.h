#pragma once

#include "json_view.h"
#include "painting_style.h"

#include <QString>

#include <optional>

class DrawStep;

// What a text shows beside its colour.
struct TextStyle {
    QString text;
    QString fontFamily;
    double fontSize = 16.0;
    TextAlign textAlign = TextAlign::start;

    bool operator==(const TextStyle&) const = default;
};

// The look of a drawn object that the tool bar shows and changes. The contour colour is there
// only for an object with a contour, the text style only for a text.
struct StepStyle {
    quint32 color = 0xFF000000;
    PaintingStyle paintingStyle = PaintingStyle::stroke;
    double strokeWidth = 1.0;
    std::optional<quint32> contourColor;
    std::optional<TextStyle> text;

    bool operator==(const StepStyle&) const = default;
};

namespace step_style {

// Whether the object has a look that a style changes: pictures and eraser strokes have none.
bool isStylable(const DrawStep& object);

// The object's current look.
StepStyle of(const DrawStep& object);

// style reduced to what the object shows, the rest taken from the object: only shapes have an
// inside to fill, texts have no stroke, and a contour colour or text style the object cannot
// hold is dropped. Applying the result changes the object exactly as applying style would.
StepStyle fittedTo(const DrawStep& object, StepStyle style);

// Whether the object shows style: compares what fittedTo keeps, so that the fields a file
// does not store for the object (a text's stroke) never count.
bool isShownBy(const DrawStep& object, const StepStyle& style);

// Gives the object style and rebuilds its geometry, its contour's too. Only what the object
// shows changes (see fittedTo). A shape turned from an outline to filled without a contour
// simply fills its body: the outline the tools draw around a filled shape is its contour,
// which such a shape never had. A filled shape turned to an outline keeps its contour.
void apply(DrawStep& object, const StepStyle& style);

Json toJson(const StepStyle& style);
// Throws std::invalid_argument naming the key when a value is missing or of the wrong type.
StepStyle fromJson(JsonView json);

} // namespace step_style
