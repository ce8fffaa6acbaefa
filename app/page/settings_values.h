#pragma once

#include "page/control_values.h"

class DrawingSettings;

// The settings the next object of a tool is drawn with, as the bar shows and changes them: each
// change is stored, with what goes with it, and notified once.
class SettingsValues : public ControlValues {
public:
    SettingsValues(DrawingSettings& settings, DrawingTool tool);

    QList<ToolControl> controls() const override;
    ControlSubject subject() const override { return ControlSubject::nextObject; }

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
    DrawingSettings& settings_;
    DrawingTool tool_;
};
