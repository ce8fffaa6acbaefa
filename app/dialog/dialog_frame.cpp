/*
 * Shows a content widget in a frameless, translucent window of fixed size, paints the rounded page
 * behind it and adds the mouse and keyboard behaviour. From showEvent to hideEvent the frame
 * filters the events of the whole application, which is how a press on the window behind it
 * arrives here. The first text field and the default button are looked up in the widget tree at
 * each use, so changes in the content need no registration. Both searches go through
 * enclosingDialog to leave out widgets of a dialog nested in the content.
 */
#include "dialog_frame.h"

#include "theme/lmt_theme.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

bool isTextField(const QWidget* widget) {
    return qobject_cast<const QLineEdit*>(widget) != nullptr ||
           qobject_cast<const QPlainTextEdit*>(widget) != nullptr;
}

// The fields and buttons of a dialog embedded in the content (the colour picker's) are not the
// content's.
const QDialog* enclosingDialog(const QWidget* widget) {
    // The walk starts at the parent, so a widget that is itself a dialog yields the dialog around
    // it.
    for (const QWidget* parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        if (const auto* dialog = qobject_cast<const QDialog*>(parent))
            return dialog;
    }
    return nullptr;
}

} // namespace

DialogFrame::DialogFrame(QWidget* content, QSize size, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), content_(content) {
    // paintEvent leaves the corners outside the rounded path unpainted; without this attribute
    // they would show as opaque.
    setAttribute(Qt::WA_TranslucentBackground);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(lmt_theme::dialogMargin, lmt_theme::dialogMargin,
                               lmt_theme::dialogMargin, lmt_theme::dialogMargin);
    layout->addWidget(content);
    // The margin counts on both sides: with a margin of 8, a content of 300 x 200 gives a frame of
    // 316 x 216.
    setFixedSize(size + QSize(2 * lmt_theme::dialogMargin, 2 * lmt_theme::dialogMargin));
}

void DialogFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath frame;
    frame.addRoundedRect(QRectF(rect()), lmt_theme::dialogCornerRadius,
                         lmt_theme::dialogCornerRadius);
    painter.fillPath(frame, lmt_theme::pageBackground);
}

void DialogFrame::showEvent(QShowEvent* event) {
    // A press on another window is never sent to this frame, so the filter has to sit on the
    // application.
    qApp->installEventFilter(this);
    focusFirstTextField();
    QDialog::showEvent(event);
}

void DialogFrame::hideEvent(QHideEvent* event) {
    qApp->removeEventFilter(this);
    QDialog::hideEvent(event);
}

void DialogFrame::focusFirstTextField() {
    // The focus chain is a ring: coming back to the frame means no field qualifies, and the focus
    // stays as it is.
    for (QWidget* widget = nextInFocusChain(); widget != this;
         widget = widget->nextInFocusChain()) {
        if (isTextField(widget) && widget->isVisibleTo(this) && widget->isEnabled() &&
            enclosingDialog(widget) == this) {
            widget->setFocus(Qt::OtherFocusReason);
            // Both field types have selectAll as a slot but QWidget does not, so it is called by
            // name.
            QMetaObject::invokeMethod(widget, "selectAll");
            return;
        }
    }
}

// Return presses the focused button, or else the default one; so does Ctrl+Return, which also
// reaches here from a field that takes Return for itself.
void DialogFrame::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on the number pad carries the keypad modifier, which must not count as a modifier
    // here.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (!enter || (modifiers != Qt::NoModifier && modifiers != Qt::ControlModifier)) {
        QDialog::keyPressEvent(event);
        return;
    }
    auto* button = qobject_cast<QPushButton*>(focusWidget());
    if (button == nullptr || enclosingDialog(button) != this)
        button = defaultButton();
    // With the button disabled or none found, Return does nothing and is not handed on to QDialog.
    if (button != nullptr && button->isEnabled())
        button->click();
}

QPushButton* DialogFrame::defaultButton() const {
    const QList<QPushButton*> buttons = findChildren<QPushButton*>();
    for (QPushButton* button : buttons) {
        if (button->isDefault() && button->isVisibleTo(this) && enclosingDialog(button) == this)
            return button;
    }
    return nullptr;
}

bool DialogFrame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonPress || !parentWidget())
        return false;
    const auto* target = qobject_cast<QWidget*>(watched);
    // A press inside the frame or in a window it opened has another top-level window and goes
    // through untouched.
    if (!target || target->window() != parentWidget()->window())
        return false;
    close();
    // Consuming the press keeps the widget under the mouse from reacting to it as well.
    return true;
}
