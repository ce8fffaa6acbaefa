#pragma once

#include <QWidget>

class DrawingSettings;

// Length, direction in degrees and stroke width of the next straight lines. Opens at the
// same values every time; "OK" stores them and selects the line tool.
class LinePrefDialog : public QWidget {
    Q_OBJECT

public:
    explicit LinePrefDialog(DrawingSettings& settings, QWidget* parent = nullptr);

private:
    void updateSettings();

    DrawingSettings& settings_;
    qint64 length_ = 100;
    double degree_ = 0.0;
    double strokeWidth_ = 5.0;
};
