#pragma once

#include <QDialog>
#include <QPointer>
#include <QSize>

class QPushButton;

// The frame every toolbox dialog is shown in: rounded corners, a margin of 8 around its
// content, a fixed size. A press on the window it was opened over closes it without
// effect; windows it opens itself (a file chooser, a further frame) work as usual.
// The keyboard works as in any dialog: it opens with the focus in the content's first text
// field, its text selected; Return presses the focused button or else the content's default
// button (Ctrl+Return too, for fields that take Return themselves); Escape closes the frame
// without effect.
class DialogFrame : public QDialog {
    Q_OBJECT

public:
    // Takes ownership of content; size is the box inside the margin.
    DialogFrame(QWidget* content, QSize size, QWidget* parent = nullptr);

    QWidget* content() const { return content_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void focusFirstTextField();
    QPushButton* defaultButton() const;

    // Cleared when the content goes, also while the frame itself is being destroyed and deletes
    // it as its child: a slot on this frame could no longer run safely then.
    QPointer<QWidget> content_;
};
