#pragma once

#include <QWidget>

class DrawingSettings;

// Width of the next eraser strokes, starting at the eraser's width in use; "OK" stores it,
// selects the eraser and tells the settings' listeners.
class EraserPrefDialog : public QWidget {
    Q_OBJECT

public:
    explicit EraserPrefDialog(DrawingSettings& settings, QWidget* parent = nullptr);

private:
    void updateSettings();

    DrawingSettings& settings_;
    double strokeWidth_;
};
