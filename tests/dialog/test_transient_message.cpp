/*
 * Checks where showTransientMessage puts its label, what the label lets through and when it goes.
 * The tests pass some widget of a window and then look for the label among the direct children of
 * the main window or the dialog frame. Positions are compared with the 800 by 600 size that
 * mainWindow gives its window.
 */
#include "dialog/dialog_frame.h"
#include "dialog/transient_message.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

// Direct children only, so a label inside a dialog that belongs to the window is not counted as
// one on the window itself.
QList<QLabel*> messagesOn(const QWidget& window) {
    return window.findChildren<QLabel*>("transientMessage", Qt::FindDirectChildrenOnly);
}

// A main window of 800 x 600 with one button, shown.
std::unique_ptr<QWidget> mainWindow() {
    auto window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window.get());
    auto* button = new QPushButton("button");
    button->setObjectName("button");
    layout->addWidget(button);
    window->resize(800, 600);
    window->show();
    // Only a warning, because QVERIFY returns without a value and cannot be used in a function
    // that returns the window.
    if (!QTest::qWaitForWindowExposed(window.get()))
        qWarning("the main window was not exposed");
    return window;
}

} // namespace

class TestTransientMessage : public QObject {
    Q_OBJECT

private slots:
    void showsCentredAtTheBottomOfTheWindow() {
        const auto window = mainWindow();

        showTransientMessage(window->findChild<QPushButton*>("button"), "Saved");

        const QList<QLabel*> messages = messagesOn(*window);
        QCOMPARE(messages.size(), 1);
        const QLabel* message = messages.first();
        QVERIFY(message->isVisible());
        QCOMPARE(message->text(), "Saved");
        const QRect place = message->geometry();
        QVERIFY(place.bottom() < 600 && place.bottom() > 540);
        // One pixel of tolerance, as QRect::center works in whole numbers: a label 100 wide
        // starting at 350 ends at 449 and has its centre at 399.
        QVERIFY(qAbs(place.center().x() - 400) <= 1);
    }

    void aDialogShowsItOnTheWindowBelow() {
        const auto window = mainWindow();
        auto* content = new QWidget;
        DialogFrame frame(content, {450, 450}, window.get());
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));

        showTransientMessage(content, "Bitte wählen Sie ein Dokument aus.");

        QCOMPARE(messagesOn(*window).size(), 1);
        QVERIFY(messagesOn(frame).isEmpty());
    }

    void aDialogOverNoWindowShowsItItself() {
        auto* content = new QWidget;
        DialogFrame frame(content, {450, 450});
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));

        showTransientMessage(content, "Bitte geben Sie einen Dateinamen ein.");

        QCOMPARE(messagesOn(frame).size(), 1);
        QVERIFY(messagesOn(frame).first()->geometry().bottom() < frame.height());
    }

    void aNewerMessageReplacesTheOlder() {
        const auto window = mainWindow();
        showTransientMessage(window.get(), "first");

        showTransientMessage(window.get(), "second");

        const QList<QLabel*> messages = messagesOn(*window);
        // No events are processed between the two calls, so the older label must have left the
        // window by the time the second call returns.
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first()->text(), "second");
    }

    void aLongMessageWrapsInsideTheWindow() {
        const auto window = mainWindow();

        showTransientMessage(window.get(), QString("Could not save. ").repeated(20));

        const QLabel* message = messagesOn(*window).first();
        QVERIFY(window->rect().contains(message->geometry()));
        QVERIFY(message->height() > 2 * message->fontMetrics().height());
    }

    void keepsItsPlaceWhenTheWindowResizes() {
        const auto window = mainWindow();
        showTransientMessage(window.get(), "Saved");
        // The pointer turns null if the label is deleted while the loop below waits, which is why
        // the condition tests it first.
        const QPointer<QLabel> message = messagesOn(*window).first();

        window->resize(1000, 700);

        QTRY_VERIFY_WITH_TIMEOUT(message && qAbs(message->geometry().center().x() - 500) <= 1,
                                 2000);
        QVERIFY(message->geometry().bottom() > 640);
    }

    // Presses reach the controls below the message.
    void letsPressesThrough() {
        const auto window = mainWindow();
        auto* button = window->findChild<QPushButton*>("button");
        // Makes the button tall enough to lie under the message at the bottom of the window.
        button->setFixedHeight(600);
        showTransientMessage(window.get(), "Saved");
        int clicks = 0;
        connect(button, &QPushButton::clicked, this, [&clicks] { ++clicks; });
        const QLabel* message = messagesOn(*window).first();

        // The click goes to the native window, so Qt itself picks the widget at that point. Sent
        // straight to the button, it would bypass the label and prove nothing. The geometry fits
        // because the label is a direct child of the window.
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, message->geometry().center());

        QCOMPARE(clicks, 1);
    }

    void goesAfterAFewSeconds() {
        const auto window = mainWindow();
        showTransientMessage(window.get(), "Saved");

        // Hiding the label is not enough: it has to be gone from the children within six seconds.
        QTRY_VERIFY_WITH_TIMEOUT(messagesOn(*window).isEmpty(), 6000);
    }
};

QTEST_MAIN(TestTransientMessage)
#include "test_transient_message.moc"
