#pragma once

#include <QWidget>

class DrawingSettings;
class LabeledField;
class QPushButton;

// Style and radii of the next circles or ellipses: one radius while "Circle" is on, a
// horizontal and a vertical one while it is off.
class RoundShapePrefDialog : public QWidget {
    Q_OBJECT

public:
    explicit RoundShapePrefDialog(DrawingSettings& settings, QWidget* parent = nullptr);

private:
    void showSwitchedControls();
    void updateSettings();

    DrawingSettings& settings_;
    bool filled_ = false;
    bool circle_ = true;
    double strokeWidth_ = 1.0;
    double radius_ = 25.0;
    double radiusX_ = 30.0;
    double radiusY_ = 20.0;
    LabeledField* strokeWidthField_;
    LabeledField* radiusField_;
    LabeledField* radiusXField_;
    LabeledField* radiusYField_;
    QPushButton* contourButton_;
};
