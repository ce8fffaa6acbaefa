#pragma once

#include <QWidget>

class DrawingSettings;

// Stroke width of the next free-hand strokes; "OK" stores it and selects the pen.
class PenPrefDialog : public QWidget {
    Q_OBJECT

public:
    explicit PenPrefDialog(DrawingSettings& settings, QWidget* parent = nullptr);

private:
    void updateSettings();

    DrawingSettings& settings_;
    double strokeWidth_ = 5.0;
};
