#pragma once

#include <QWidget>

class DrawingSettings;

// Length, direction in degrees and stroke width of the next straight lines, starting at the
// values in use; "OK" stores them, selects the line tool and tells the settings' listeners.
class LinePrefDialog : public QWidget {
    Q_OBJECT

public:
    explicit LinePrefDialog(DrawingSettings& settings, QWidget* parent = nullptr);

private:
    void updateSettings();

    DrawingSettings& settings_;
    qint64 length_;
    double degree_;
    double strokeWidth_;
};
