#pragma once

#include <QWidget>

class DrawingSettings;

// Chooses the drawing colour. Starts at opaque black at every opening, whatever the current
// colour; only "Select" stores the picked colour.
class ColorPickerDialog : public QWidget {
    Q_OBJECT

public:
    explicit ColorPickerDialog(DrawingSettings& settings, QWidget* parent = nullptr);

private:
    quint32 color_ = 0xFF000000;
};
