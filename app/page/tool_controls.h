#pragma once

#include "drawing/painting_style.h"
#include "settings/drawing_tool.h"

#include <QList>
#include <QString>

class DrawingSettings;

// Which of the next object's settings each tool shows in the tool settings bar, apart from any
// widget.
enum class ToolControl {
    color,
    strokeWidth,
    eraserWidth,
    filled,
    contour,
    radiusX,
    radiusY,
    sides,
    spikes,
    polygonWidth,
    polygonHeight,
    innerRadius,
    outerRadius,
    lineLength,
    lineAngle,
    text,
    font,
    fontSize,
    alignment,
    imageWidth,
    imageHeight,
};

// Whose values the bar's controls show and change: the settings the next object is drawn with,
// or the look of the selected objects.
enum class ControlSubject { nextObject, selection };

// The tool's controls in the order the bar shows them; none for tools that draw nothing.
QList<ToolControl> toolControls(DrawingTool tool);

// Whether the tool has a settings dialog of its own.
bool hasSettingsDialog(DrawingTool tool);

// What a press does with a tool that has no settings, empty for the others.
QString toolHint(DrawingTool tool);

// A number of the settings as a spin box shows and changes it.
struct NumberField {
    const char* objectName;
    const char* label;
    const char* toolTip;
    const char* suffix;
    double minimum;
    double maximum;
    int decimals;
    double (*read)(const DrawingSettings&);
    // Stores the value, with what goes with it, and notifies once.
    void (*apply)(DrawingSettings&, double);
};

// The number behind a control, nullptr for a control that is no number.
const NumberField* numberField(ToolControl control);

// What a spin box of the field can show of value: the settings hold values out of its range.
double shownValue(const NumberField& field, double value);

// What hovering a control says it changes.
QString controlToolTip(ToolControl control, ControlSubject subject);
// The same for the button of one text alignment.
QString alignToolTip(TextAlign align, ControlSubject subject);
