#pragma once

#include <QWidget>

class DrawingSettings;

// Chooses the drawing colour, starting at the colour in use; only "Select" stores the picked
// colour, and tells the settings' listeners.
class ColorPickerDialog : public QWidget {
    Q_OBJECT

public:
    explicit ColorPickerDialog(DrawingSettings& settings, QWidget* parent = nullptr);

private:
    quint32 color_;
};
