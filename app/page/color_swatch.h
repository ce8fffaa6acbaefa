#pragma once

#include <QToolButton>

// A small button painted in a colour; a see-through colour shows over a checkerboard.
class ColorSwatch : public QToolButton {
    Q_OBJECT

public:
    explicit ColorSwatch(QWidget* parent = nullptr);

    quint32 color() const { return color_; }
    void setColor(quint32 argb);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    quint32 color_ = 0xFF000000;
};
