/*
 * Lays a label over the bottom of a window and removes it when its timer runs out.
 * showTransientMessage() picks the window, looks for a label already there by its object name,
 * creates one if there is none, and lets showText() fill, place and time it. The label is a child
 * of the window, so it goes when the window does.
 */
#include "transient_message.h"

#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int shownMilliseconds = 4000;
constexpr int bottomGap = 24;
constexpr int sideGap = 16;
const QString messageName = QStringLiteral("transientMessage");

// A label laid over the bottom of its window. It keeps its place when the window's size
// changes and lets presses through to what lies below it.
class TransientMessage : public QLabel {
    Q_OBJECT

public:
    explicit TransientMessage(QWidget* window) : QLabel(window) {
        setObjectName(messageName);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAlignment(Qt::AlignCenter);
        setStyleSheet(QStringLiteral("background: rgba(50, 50, 50, 235); color: white; "
                                     "border-radius: 4px; padding: 12px 16px; font-size: 12px;"));
        timer_.setSingleShot(true);
        connect(&timer_, &QTimer::timeout, this, &TransientMessage::dismiss);
        window->installEventFilter(this);
    }

    void showText(const QString& text) {
        setText(text);
        place();
        show();
        // Widgets added to the window after the label would otherwise cover it.
        raise();
        // Starting a running timer begins the time anew: a message replaced after 3 seconds leaves
        // its successor the full 4.
        timer_.start(shownMilliseconds);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize)
            place();
        // The filter only watches; returning false lets the window handle its own events.
        return false;
    }

private:
    // Nameless at once, so that a message arriving before the deletion gets a label of its own.
    void dismiss() {
        setObjectName(QString());
        hide();
        deleteLater();
    }

    // Measures the text on one line first and wraps it only when that is too wide. In a window 400
    // pixels wide the limit is 368, so a line of 500 wraps to 368 and starts at x = 16.
    void place() {
        const QWidget* window = parentWidget();
        const int maxWidth = std::max(0, window->width() - 2 * sideGap);
        // An earlier, longer message may have left wrapping on, which would distort the one-line
        // measurement.
        setWordWrap(false);
        QSize size = sizeHint();
        if (size.width() > maxWidth) {
            setWordWrap(true);
            size = QSize(maxWidth, heightForWidth(maxWidth));
        }
        setGeometry((window->width() - size.width()) / 2,
                    window->height() - size.height() - bottomGap, size.width(), size.height());
    }

    QTimer timer_;
};

// Climbs through dialogs opened over other dialogs until it reaches a window that is no dialog, or
// a dialog without a parent.
QWidget* messageWindow(QWidget* anchor) {
    QWidget* window = anchor->window();
    while (qobject_cast<QDialog*>(window) != nullptr && window->parentWidget() != nullptr)
        window = window->parentWidget()->window();
    return window;
}

} // namespace

void showTransientMessage(QWidget* anchor, const QString& text) {
    QWidget* window = messageWindow(anchor);
    // Dialogs are children of the window too; looking only at direct children keeps a label shown
    // inside one of them from being taken.
    auto* message = window->findChild<TransientMessage*>(messageName, Qt::FindDirectChildrenOnly);
    if (message == nullptr)
        message = new TransientMessage(window);
    message->showText(text);
}

#include "transient_message.moc"
