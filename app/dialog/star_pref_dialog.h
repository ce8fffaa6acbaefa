#pragma once

#include <QWidget>

class DrawingSettings;
class LabeledField;
class QPushButton;

// Spikes, radii and style of the next stars, starting at the values in use. An outline star
// keeps the current stroke width; only a filled one stores the dialog's stroke width. "Ok"
// tells the settings' listeners.
class StarPrefDialog : public QWidget {
    Q_OBJECT

public:
    explicit StarPrefDialog(DrawingSettings& settings, QWidget* parent = nullptr);

private:
    void showFilledControls();
    void updateSettings();

    DrawingSettings& settings_;
    qint64 spikes_;
    qint64 innerRadius_;
    qint64 outerRadius_;
    double strokeWidth_;
    bool filled_;
    LabeledField* strokeWidthField_;
    QPushButton* contourButton_;
};
