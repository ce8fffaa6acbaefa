#pragma once

#include "dialog/dialog_frame.h"
#include "page/alert.h"
#include "page/drawer_page.h"
#include "page/drawing_tool_box.h"
#include "page/info_dialog.h"
#include "page/my_drawing_app.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

// The program's window as a user meets it, and the dialogs it opens, driven with real clicks
// and keys.
namespace testing {

// A pushed button whose text is text, among the children of parent; nothing when none shows.
inline QPushButton* buttonNamed(const QWidget* parent, const QString& text) {
    for (QPushButton* button : parent->findChildren<QPushButton*>()) {
        if (button->text() == text && button->isVisible())
            return button;
    }
    return nullptr;
}

// The top-level window of type T that shows now; the newest when several do.
template <typename T>
T* shown(const QString& name = {}) {
    T* found = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* candidate = qobject_cast<T*>(widget);
        if (candidate && candidate->isVisible() && (name.isEmpty() || widget->objectName() == name))
            found = candidate;
    }
    return found;
}

// The dialog of type T that shows in a dialog frame now.
template <typename T>
T* shownDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* frame = qobject_cast<DialogFrame*>(widget);
        if (frame && frame->isVisible())
            if (auto* dialog = qobject_cast<T*>(frame->content()))
                return dialog;
    }
    return nullptr;
}

inline bool click(const QWidget* parent, const QString& text) {
    QPushButton* button = parent ? buttonNamed(parent, text) : nullptr;
    if (button == nullptr || !button->isEnabled())
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

// Replaces the text of the first text field of parent by typing.
inline bool typeInto(QWidget* parent, const QString& text) {
    auto* edit = parent->findChild<QLineEdit*>();
    if (edit == nullptr)
        return false;
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
    return edit->text() == text;
}

// An application window of 1280 x 720, started: its drawing page has run its start and the
// greeting is out of the way.
struct AppWindow {
    MyDrawingApp app;

    AppWindow() {
        app.setGeometry(10, 10, 1280, 720);
        app.show();
        QVERIFY(QTest::qWaitForWindowExposed(&app));
        waitForPage();
    }

    void waitForPage() {
        QTRY_VERIFY(page() && page()->isStarted());
        if (auto* greeting = app.findChild<InfoDialog*>(); greeting && greeting->isVisible())
            greeting->reject();
    }

    DrawerPage* page() const { return qobject_cast<DrawerPage*>(app.currentPage()); }
    AppModels& models() { return app.models(); }
    void press(const QString& icon) {
        QTest::mouseClick(page()->toolBox()->button(icon), Qt::LeftButton);
    }
    // A double click as a person makes it: a click, then the second press and release.
    void doubleClick(const QString& icon) {
        QToolButton* button = page()->toolBox()->button(icon);
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::mouseDClick(button, Qt::LeftButton);
    }
};

} // namespace testing
