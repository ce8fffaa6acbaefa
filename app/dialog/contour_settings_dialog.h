#pragma once

#include <QWidget>

class ColorPickerControl;
class DrawingSettings;

// Sets the contour colour of filled shapes. Every change of the picked colour goes into the
// settings at once, so "Cancel" and "Apply" both only close the dialog. Each time it is shown
// the picker starts at the current contour colour.
class ContourSettingsDialog : public QWidget {
    Q_OBJECT

public:
    explicit ContourSettingsDialog(DrawingSettings& settings, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    DrawingSettings& settings_;
    ColorPickerControl* picker_;
};

// Opens the contour dialog in its frame over parent, the shape dialog.
void showContourSettingsDialog(DrawingSettings& settings, QWidget* parent);
