/*
 * Passes reads and changes straight to the shared DrawingSettings, which must outlive this object;
 * nothing is cached here. The tool only decides which controls are listed, while numbers are read
 * and stored through the NumberField table that the tool controls share.
 */
#include "settings_values.h"

#include "settings/drawing_settings.h"

#include <cmath>

SettingsValues::SettingsValues(DrawingSettings& settings, DrawingTool tool)
    : settings_(settings), tool_(tool) {}

QList<ToolControl> SettingsValues::controls() const {
    return toolControls(tool_);
}

quint32 SettingsValues::color() const {
    return settings_.selectedColor();
}

quint32 SettingsValues::contourColor() const {
    return settings_.contourColor();
}

// An outline shape has no contour: its colour can be chosen only while the shape is filled.
bool SettingsValues::canChooseContour() const {
    return isFilled();
}

bool SettingsValues::isFilled() const {
    return settings_.paintingStyle() == PaintingStyle::fill;
}

QString SettingsValues::text() const {
    return settings_.text();
}

QString SettingsValues::fontFamily() const {
    return settings_.fontFamily();
}

TextAlign SettingsValues::textAlign() const {
    return settings_.textAlign();
}

double SettingsValues::number(ToolControl control) const {
    const NumberField* field = numberField(control);
    // A control without a number, such as the colour, gives NaN.
    return field ? field->read(settings_) : std::nan("");
}

// A filled shape is outlined with the stroke width, so filling starts the contour at it.
void SettingsValues::setFilled(bool filled) {
    settings_.setPaintingStyle(filled ? PaintingStyle::fill : PaintingStyle::stroke);
    // With a stroke width of 5, filling sets the contour width to 5 as well. Both are stored
    // before notify(), so listeners find them in agreement. Going back to an outline leaves the
    // contour width as it was.
    if (filled)
        settings_.setContourWidth(settings_.strokeWidth());
    settings_.notify();
}

void SettingsValues::setText(const QString& text) {
    settings_.setText(text);
}

void SettingsValues::setFontFamily(const QString& family) {
    settings_.updateTextFont(family);
}

void SettingsValues::setTextAlign(TextAlign align) {
    settings_.setTextAlign(align);
    settings_.notify();
}

void SettingsValues::setNumber(ToolControl control, double value) {
    if (const NumberField* field = numberField(control))
        field->apply(settings_, value);
}
