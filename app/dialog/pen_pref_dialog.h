#pragma once

#include <QWidget>

class DrawingSettings;

// Stroke width of the next free-hand strokes, starting at the width in use; "OK" stores it,
// selects the pen and tells the settings' listeners.
class PenPrefDialog : public QWidget {
    Q_OBJECT

public:
    explicit PenPrefDialog(DrawingSettings& settings, QWidget* parent = nullptr);

private:
    void updateSettings();

    DrawingSettings& settings_;
    double strokeWidth_;
};
