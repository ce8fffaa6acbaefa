#pragma once

#include <QDialog>
#include <QSize>

// The frame every toolbox dialog is shown in: rounded corners, a margin of 8 around its
// content, a fixed size. A press outside the frame closes it without effect.
class DialogFrame : public QDialog {
    Q_OBJECT

public:
    // Takes ownership of content; size is the box inside the margin.
    DialogFrame(QWidget* content, QSize size, QWidget* parent = nullptr);

    QWidget* content() const { return content_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* content_;
};
