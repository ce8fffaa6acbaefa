#pragma once

#include <QWidget>

#include <functional>

class QLineEdit;

// Asks for the absolute angle a selected object is turned to, in degrees, starting from its
// current rotation written with two decimals ("45.00", "-30.00"). The field takes a signed
// decimal number: one sign in front, one decimal point. "Set" hands the angle on in radians
// and closes; a text that is no number keeps the dialog open.
class RotationDialog : public QWidget {
    Q_OBJECT

public:
    using RotateAction = std::function<void(double radians)>;

    RotationDialog(double currentRotation, RotateAction onSet, QWidget* parent = nullptr);

    // The initial text of the field for a rotation in radians.
    static QString degreesText(double radians);

private:
    void set();

    RotateAction onSet_;
    QLineEdit* degrees_;
};
