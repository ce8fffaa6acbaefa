#pragma once

#include <QWidget>

#include <functional>

class DrawingSettings;

// Chooses a colour, starting at a given one; only "Select" hands the picked colour on.
class ColorPickerDialog : public QWidget {
    Q_OBJECT

public:
    using Select = std::function<void(quint32 color)>;

    ColorPickerDialog(quint32 start, Select select, QWidget* parent = nullptr);
    // The drawing colour, starting at the colour in use; "Select" stores it and tells the
    // settings' listeners.
    explicit ColorPickerDialog(DrawingSettings& settings, QWidget* parent = nullptr);

private:
    quint32 color_;
};
