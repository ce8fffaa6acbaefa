#pragma once

#include <QWidget>
#include <QtGlobal>

class QColor;
class QColorDialog;
class QLabel;

// The colour picker of the colour and contour dialogs: Qt's colour dialog embedded as a
// plain child (hue and saturation area, value and alpha sliders, RGB and HSV values) with the
// colour also read out in HSL below it. Reports every change of the picked colour.
class ColorPickerControl : public QWidget {
    Q_OBJECT

public:
    explicit ColorPickerControl(quint32 initialColor, QWidget* parent = nullptr);

    quint32 color() const;
    // Moves the picker to color without reporting it as a change.
    void setColor(quint32 color);
    QColorDialog* dialog() const { return dialog_; }

signals:
    void colorChanged(quint32 argb);

private:
    void showHsl(const QColor& color);

    QColorDialog* dialog_;
    QLabel* hsl_;
};

// "HSL 210°, 50%, 40%": hue in degrees, saturation and lightness in percent.
QString hslText(const QColor& color);
