/*
 * Checks that a call can run a piece of work while the window's thread keeps serving its event
 * loop, that keys sent to the window meanwhile are dropped, and that an exception thrown by the
 * work reaches the caller. The first test makes the work wait for a flag that a timer sets on the
 * window's thread, so it succeeds only if both run at once.
 */
#include "page/responsive_wait.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace {

// Counts the keys that reach it.
class KeyCounter : public QWidget {
public:
    int keys = 0;

protected:
    void keyPressEvent(QKeyEvent*) override { ++keys; }
};

// Waits on its own thread for the window's thread to show it is still running.
bool waitFor(const std::atomic<bool>& flag) {
    // The deadline turns a blocked event loop into a failed check after ten seconds instead of a
    // test that hangs.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!flag && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return flag;
}

} // namespace

class ResponsiveWaitTest : public QObject {
    Q_OBJECT

private slots:
    void theWindowRunsOnButTakesNoInput();
    void whatTheWorkThrowsComesBack();
};

void ResponsiveWaitTest::theWindowRunsOnButTakesNoInput() {
    KeyCounter window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    std::atomic<bool> timerRan = false;
    // Queued before the work starts, but it fires only when an event loop turns, which here
    // happens inside the call below.
    QTimer::singleShot(0, [&] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier);
        QApplication::sendEvent(&window, &press);
        timerRan = true;
    });

    bool sawTimer = false;
    runKeepingWindowResponsive([&] { sawTimer = waitFor(timerRan); });
    QVERIFY(sawTimer);
    QCOMPARE(window.keys, 0);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);

    // The same kind of key counts again once the call is over, so the block on input ends with the
    // work.
    QTest::keyClick(&window, Qt::Key_Z);
    QCOMPARE(window.keys, 1);
}

void ResponsiveWaitTest::whatTheWorkThrowsComesBack() {
    QString message;
    try {
        runKeepingWindowResponsive([] { throw std::runtime_error("disk full"); });
    } catch (const std::runtime_error& e) {
        message = QString::fromUtf8(e.what());
    }
    QCOMPARE(message, QStringLiteral("disk full"));
}

QTEST_MAIN(ResponsiveWaitTest)
#include "test_responsive_wait.moc"
