/*
 * Each function stores its value first and then notifies, so listeners read the new state. None
 * compares with the old value, so setting the same value again notifies again.
 */
#include "settings/drawing_settings.h"

void DrawingSettings::setColor(quint32 color) {
    selectedColor_ = color;
    notify();
}

void DrawingSettings::updateContourColor(quint32 color) {
    contourColor_ = color;
    notify();
}

void DrawingSettings::setImagePath(const QString& path) {
    imagePath_ = path;
    notify();
}

void DrawingSettings::setDrawingTool(DrawingTool tool) {
    selectedTool_ = tool;
    notify();
}

void DrawingSettings::setText(const QString& text) {
    text_ = text;
    notify();
}

void DrawingSettings::updateTextSize(double size) {
    fontSize_ = size;
    notify();
}

void DrawingSettings::updateTextFont(const QString& family) {
    fontFamily_ = family;
    notify();
}

void DrawingSettings::markSaved() {
    isSaved_ = true;
    notify();
}

// Emits drawingChanged on each call, even when the drawing was already unsaved.
void DrawingSettings::markUnsaved() {
    isSaved_ = false;
    notify();
    emit drawingChanged();
}
