/*
 * Decides from tables and switches which controls a tool shows, how their numbers are read and
 * stored, and what their tips say. toolControls gives the list for a tool; numberField gives the
 * table row through which a number control reaches DrawingSettings. Tips come from tables with one
 * text for the next object and one for the selection, and a number falls back to the tip in its
 * own row. The tables are constant and live as long as the program, so pointers into them stay
 * valid.
 */
#include "tool_controls.h"

#include "settings/drawing_settings.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>

namespace {

// The getter is a template argument, so each use makes an ordinary function that can stand in a
// table row without an object.
template <double (DrawingSettings::*get)() const>
double readNumber(const DrawingSettings& s) {
    return (s.*get)();
}

template <qint64 (DrawingSettings::*get)() const>
double readWhole(const DrawingSettings& s) {
    // Whole settings are shown through the same double interface as the others; applyWhole rounds
    // on the way back.
    return static_cast<double>((s.*get)());
}

template <void (DrawingSettings::*store)(double)>
void applyNumber(DrawingSettings& s, double value) {
    (s.*store)(value);
    s.notify();
}

// Rounds to the nearest whole number, halves away from zero: 4.5 is stored as 5 and 4.4 as 4. The
// setting is stored before notify(), so listeners read the new value.
template <void (DrawingSettings::*store)(qint64)>
void applyWhole(DrawingSettings& s, double value) {
    (s.*store)(std::llround(value));
    s.notify();
}

// A filled shape draws its outline with the stroke width, so the contour keeps that width.
void applyStrokeWidth(DrawingSettings& s, double value) {
    s.setStrokeWidth(value);
    // Only a filled shape takes the contour along: changing the width from 3 to 8 then stores 8 in
    // both. For an outline the contour width stays as it was until the shape is filled.
    if (s.paintingStyle() == PaintingStyle::fill)
        s.setContourWidth(value);
    s.notify();
}

void applyFontSize(DrawingSettings& s, double value) {
    // Hands the whole change to one call and, unlike the other apply functions, does not call
    // notify() itself.
    s.updateTextSize(value);
}

constexpr double kMaxWidth = 1000;
constexpr double kMaxSize = 100000;

using S = DrawingSettings;

struct ControlNumber {
    ToolControl control;
    NumberField field;
};

// One row for each control that holds a number. Sides and spikes have separate labels but read and
// store the same numberOfSides, so setting 7 sides for the polygon also gives the next star 7
// spikes. Strokes and the eraser may go down to 0, sizes start at 1, and the line's angle runs
// from -360 to 360. The qint64 settings need the readWhole and applyWhole pair, the double ones
// readNumber or a reader like it.
const ControlNumber kNumberFields[] = {
    {ToolControl::strokeWidth,
     {"strokeWidthBox", "Width", "Stroke width of the next object", "", 0, kMaxWidth, 1,
      readNumber<&S::strokeWidth>, applyStrokeWidth}},
    {ToolControl::eraserWidth,
     {"strokeWidthBox", "Width", "Width of the eraser", "", 0, kMaxWidth, 1,
      readNumber<&S::eraserWidth>, applyNumber<&S::setEraserWidth>}},
    {ToolControl::radiusX,
     {"radiusXBox", "Radius X", "Horizontal radius of the next ellipse", "", 1, kMaxSize, 1,
      readNumber<&S::radiusX>, applyNumber<&S::setRadiusX>}},
    {ToolControl::radiusY,
     {"radiusYBox", "Radius Y", "Vertical radius of the next ellipse", "", 1, kMaxSize, 1,
      readNumber<&S::radiusY>, applyNumber<&S::setRadiusY>}},
    {ToolControl::sides,
     {"sidesBox", "Sides", "Number of sides of the next polygon", "", 1, 1000, 0,
      readWhole<&S::numberOfSides>, applyWhole<&S::setNumberOfSides>}},
    {ToolControl::spikes,
     {"sidesBox", "Spikes", "Number of spikes of the next star", "", 1, 1000, 0,
      readWhole<&S::numberOfSides>, applyWhole<&S::setNumberOfSides>}},
    {ToolControl::polygonWidth,
     {"polygonWidthBox", "Size", "Width of the next polygon", "", 1, kMaxSize, 0,
      readWhole<&S::polygonWidth>, applyWhole<&S::setPolygonWidth>}},
    {ToolControl::polygonHeight,
     {"polygonHeightBox", "×", "Height of the next polygon", "", 1, kMaxSize, 0,
      readWhole<&S::polygonHeight>, applyWhole<&S::setPolygonHeight>}},
    {ToolControl::innerRadius,
     {"innerRadiusBox", "Inner", "Inner radius of the next star", "", 1, kMaxSize, 0,
      readWhole<&S::starInnerRadius>, applyWhole<&S::setStarInnerRadius>}},
    {ToolControl::outerRadius,
     {"outerRadiusBox", "Outer", "Outer radius of the next star", "", 1, kMaxSize, 0,
      readWhole<&S::starOuterRadius>, applyWhole<&S::setStarOuterRadius>}},
    {ToolControl::lineLength,
     {"lineLengthBox", "Length", "Length of the next line", "", 1, kMaxSize, 0,
      readWhole<&S::lineLength>, applyWhole<&S::setLineLength>}},
    {ToolControl::lineAngle,
     {"lineAngleBox", "Angle", "Angle of the next line in degrees", "°", -360, 360, 1,
      readNumber<&S::lineAngle>, applyNumber<&S::setLineAngle>}},
    {ToolControl::fontSize,
     {"fontSizeBox", "Size", "Font size of the next text", "", 1, 1000, 1, readNumber<&S::fontSize>,
      applyFontSize}},
    {ToolControl::imageWidth,
     {"imageWidthBox", "Width", "Width of the next picture", "", 1, kMaxSize, 1,
      readNumber<&S::imageWidth>, applyNumber<&S::setImageWidth>}},
    {ToolControl::imageHeight,
     {"imageHeightBox", "Height", "Height of the next picture", "", 1, kMaxSize, 1,
      readNumber<&S::imageHeight>, applyNumber<&S::setImageHeight>}},
};

// What a control changes, said of the next object and of the selection. A number says it of
// the next object in its field; a control the selection never shows has nothing to say of it.
template <typename Key>
struct Tip {
    Key key;
    // Null where the tip of the next object is in the control's NumberField.
    const char* nextObject;
    const char* selection;
};

// Controls that only the next object has, such as the radii, have no row here, so they have no tip
// for a selection.
const Tip<ToolControl> kControlTips[] = {
    {ToolControl::color, "Colour of the next object: click to choose another",
     "Colour of the selected objects: click to choose another"},
    {ToolControl::strokeWidth, nullptr, "Stroke width of the selected objects"},
    {ToolControl::filled, "Fill the next shape and outline it in the contour colour",
     "Fill the selected shapes"},
    {ToolControl::contour, "Outline colour of the next filled shape: click to choose another",
     "Outline colour of the selected shapes: click to choose another"},
    {ToolControl::text, "Text of the next text object", "Text of the selected texts"},
    {ToolControl::font, "Font family of the next text", "Font family of the selected texts"},
    {ToolControl::fontSize, nullptr, "Font size of the selected texts"},
};

const Tip<TextAlign> kAlignTips[] = {
    {TextAlign::left, "Align the next text to the left", "Align the selected texts to the left"},
    {TextAlign::center, "Centre the next text", "Centre the selected texts"},
    {TextAlign::right, "Align the next text to the right", "Align the selected texts to the right"},
};

template <typename Key, std::size_t count>
const char* findTip(const Tip<Key> (&tips)[count], Key key, ControlSubject subject) {
    for (const Tip<Key>& tip : tips) {
        // A matching row may itself hold null, so the caller cannot tell a missing row from a
        // missing text and treats both alike.
        if (tip.key == key)
            return subject == ControlSubject::selection ? tip.selection : tip.nextObject;
    }
    return nullptr;
}

QString translatedTip(const char* text) {
    // A null text becomes an empty string, which shows no tip.
    return text ? QCoreApplication::translate("ToolSettingsRow", text) : QString();
}

} // namespace

QList<ToolControl> toolControls(DrawingTool tool) {
    using C = ToolControl;
    // The order in each list is the order the caller gets. With no default branch, the compiler
    // can warn when a tool is added to the enum but not here.
    switch (tool) {
    case DrawingTool::pen:
        return {C::color, C::strokeWidth};
    case DrawingTool::eraser:
        return {C::eraserWidth};
    case DrawingTool::roundShape:
        return {C::color, C::strokeWidth, C::filled, C::contour, C::radiusX, C::radiusY};
    case DrawingTool::polygon:
        return {C::color, C::strokeWidth,  C::filled,       C::contour,
                C::sides, C::polygonWidth, C::polygonHeight};
    case DrawingTool::star:
        return {C::color,  C::strokeWidth, C::filled,     C::contour,
                C::spikes, C::innerRadius, C::outerRadius};
    case DrawingTool::line:
        return {C::color, C::strokeWidth, C::lineLength, C::lineAngle};
    case DrawingTool::text:
        return {C::color, C::text, C::font, C::fontSize, C::alignment};
    case DrawingTool::graphic:
        return {C::imageWidth, C::imageHeight};
    case DrawingTool::none:
    case DrawingTool::objectSelection:
    case DrawingTool::pipette:
        // These tools have nothing to set and end at the empty list below; toolHint() has a
        // sentence for each of them instead.
        break;
    }
    return {};
}

// Every tool with settings of its own has a dialog for them.
bool hasSettingsDialog(DrawingTool tool) {
    // Derived from the list of controls, so giving a tool its first control also makes this true
    // for it.
    return !toolControls(tool).isEmpty();
}

QString toolHint(DrawingTool tool) {
    switch (tool) {
    case DrawingTool::objectSelection:
        return QCoreApplication::translate("ToolSettingsBar",
                                           "Click an object to select it, drag to move it");
    case DrawingTool::pipette:
        return QCoreApplication::translate("ToolSettingsBar",
                                           "Click the drawing to pick its colour");
    case DrawingTool::none:
        return QCoreApplication::translate(
            "ToolSettingsBar", "Pick a tool above, or press its letter over the drawing");
    // Tools that show controls get an empty hint.
    default:
        return {};
    }
}

// Null for a control without a number, such as the colour or the font; callers check for it. The
// result points into the table and is not to be deleted.
const NumberField* numberField(ToolControl control) {
    const auto* const found =
        std::find_if(std::begin(kNumberFields), std::end(kNumberFields),
                     [control](const ControlNumber& entry) { return entry.control == control; });
    return found == std::end(kNumberFields) ? nullptr : &found->field;
}

double shownValue(const NumberField& field, double value) {
    // Tested first, because comparisons with NaN are false and clamp would let it through.
    // Otherwise the value is held to the field's range: a stroke width of 1500 shows as 1000, a
    // radius of 0.2 as 1.
    if (std::isnan(value))
        return field.minimum;
    return std::clamp(value, field.minimum, field.maximum);
}

QString controlToolTip(ToolControl control, ControlSubject subject) {
    const char* text = findTip(kControlTips, control, subject);
    // Only the next object falls back to the number's own tip, since that text speaks of the next
    // object. The stroke width gives "Stroke width of the next object" this way, while a radius
    // asked about for the selection stays without a tip.
    if (!text && subject == ControlSubject::nextObject)
        if (const NumberField* field = numberField(control))
            text = field->toolTip;
    return translatedTip(text);
}

QString alignToolTip(TextAlign align, ControlSubject subject) {
    // All three alignments have both texts in the table, so no fallback is needed here.
    return translatedTip(findTip(kAlignTips, align, subject));
}
