#pragma once

#include <QWidget>

class DrawingSettings;
class LabeledField;
class QPushButton;

// Style and radii of the next circles or ellipses, starting at the values in use: one radius
// while "Circle" is on, a horizontal and a vertical one while it is off. It opens as a circle
// when both radii in use are equal. "OK" tells the settings' listeners.
class RoundShapePrefDialog : public QWidget {
    Q_OBJECT

public:
    explicit RoundShapePrefDialog(DrawingSettings& settings, QWidget* parent = nullptr);

private:
    void showSwitchedControls();
    void updateSettings();

    DrawingSettings& settings_;
    bool filled_;
    bool circle_;
    double strokeWidth_;
    double radius_;
    double radiusX_;
    double radiusY_;
    LabeledField* strokeWidthField_;
    LabeledField* radiusField_;
    LabeledField* radiusXField_;
    LabeledField* radiusYField_;
    QPushButton* contourButton_;
};
