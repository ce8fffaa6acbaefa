#pragma once

#include <QWidget>

class DrawingSettings;
class LabeledField;
class QPushButton;

// Sides, size and style of the next regular polygons, starting at the values in use. The stroke
// width field and the contour button show only while "Filled?" is on, but the stroke width is
// stored either way; "OK" tells the settings' listeners.
class PolygonPrefDialog : public QWidget {
    Q_OBJECT

public:
    explicit PolygonPrefDialog(DrawingSettings& settings, QWidget* parent = nullptr);

private:
    void showFilledControls();
    void updateSettings();

    DrawingSettings& settings_;
    qint64 sides_;
    bool filled_;
    qint64 width_;
    qint64 height_;
    double strokeWidth_;
    LabeledField* strokeWidthField_;
    QPushButton* contourButton_;
};
