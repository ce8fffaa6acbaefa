#pragma once

#include <QWidget>

#include <functional>

class LabeledField;

// Asks for the horizontal and vertical factors a selected object is scaled by, locked
// together while "Seitenverhältnis beibehalten" is on. A text that is no number counts as
// 1.0. "Ok" hands on both factors and the lock; factors of 0 or below pass through to the
// action, which decides what it can carry out.
class ScaleDialog : public QWidget {
    Q_OBJECT

public:
    using ScaleAction = std::function<void(double scaleX, double scaleY, bool keepAspectRatio)>;

    explicit ScaleDialog(ScaleAction onOk, QWidget* parent = nullptr);

private:
    void setKeepAspectRatio(bool keep);
    void setScaleX(const QString& text);
    void setScaleY(const QString& text);

    ScaleAction onOk_;
    double scaleX_ = 1.0;
    double scaleY_ = 1.0;
    bool keepAspectRatio_ = true;
    LabeledField* height_;
};
