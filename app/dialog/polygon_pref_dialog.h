#pragma once

#include <QWidget>

class DrawingSettings;
class LabeledField;
class QPushButton;

// Sides, size and style of the next regular polygons. The stroke width field and the contour
// button show only while "Filled?" is on, but the stroke width is stored either way.
class PolygonPrefDialog : public QWidget {
    Q_OBJECT

public:
    explicit PolygonPrefDialog(DrawingSettings& settings, QWidget* parent = nullptr);

private:
    void showFilledControls();
    void updateSettings();

    DrawingSettings& settings_;
    qint64 sides_ = 4;
    bool filled_ = false;
    qint64 width_ = 100;
    qint64 height_ = 100;
    double strokeWidth_ = 1.0;
    LabeledField* strokeWidthField_;
    QPushButton* contourButton_;
};
