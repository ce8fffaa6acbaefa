#pragma once

#include <QWidget>

class DrawingSettings;

// Width of the next eraser strokes; "OK" stores it and selects the eraser. It starts wide
// enough to clear what a pen draws in one pass.
class EraserPrefDialog : public QWidget {
    Q_OBJECT

public:
    explicit EraserPrefDialog(DrawingSettings& settings, QWidget* parent = nullptr);

private:
    void updateSettings();

    DrawingSettings& settings_;
    double strokeWidth_;
};
