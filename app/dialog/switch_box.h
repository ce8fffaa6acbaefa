#pragma once

#include <QCheckBox>

// An on/off switch with its text on the left: a rounded track with a round thumb that sits
// right when on. The whole row toggles it, not only the track.
class SwitchBox : public QCheckBox {
    Q_OBJECT

public:
    explicit SwitchBox(const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};
