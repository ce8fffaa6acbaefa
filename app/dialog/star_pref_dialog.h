#pragma once

#include <QWidget>

class DrawingSettings;
class LabeledField;
class QPushButton;

// Spikes, radii and style of the next stars. An outline star keeps the current stroke width;
// only a filled one stores the dialog's stroke width.
class StarPrefDialog : public QWidget {
    Q_OBJECT

public:
    explicit StarPrefDialog(DrawingSettings& settings, QWidget* parent = nullptr);

private:
    void showFilledControls();
    void updateSettings();

    DrawingSettings& settings_;
    qint64 spikes_ = 5;
    qint64 innerRadius_ = 30;
    qint64 outerRadius_ = 60;
    double strokeWidth_ = 5.0;
    bool filled_ = false;
    LabeledField* strokeWidthField_;
    QPushButton* contourButton_;
};
