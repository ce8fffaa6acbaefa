#pragma once

#include <QWidget>

#include <functional>

class LabeledField;

// Asks for the horizontal and vertical factors a selected object is scaled by, locked
// together while "Seitenverhältnis beibehalten" is on. A text that is no number counts as
// 1.0. "Ok" hands on both factors and the lock; negative factors mirror the object. A factor
// of 0, or one so close to 0 that undoing it would divide by nothing, keeps the dialog open
// with a message under its field.
class ScaleDialog : public QWidget {
    Q_OBJECT

public:
    using ScaleAction = std::function<void(double scaleX, double scaleY, bool keepAspectRatio)>;

    explicit ScaleDialog(ScaleAction onOk, QWidget* parent = nullptr);

private:
    void setKeepAspectRatio(bool keep);
    void setScaleX(const QString& text);
    void setScaleY(const QString& text);
    void confirm();

    ScaleAction onOk_;
    double scaleX_ = 1.0;
    double scaleY_ = 1.0;
    bool keepAspectRatio_ = true;
    LabeledField* width_;
    LabeledField* height_;
};
