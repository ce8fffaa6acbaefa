/*
 * Starts a worker thread and runs a nested event loop in the calling thread until the worker posts
 * a quit to it. Two guard objects block input and show the wait cursor for exactly that time, and
 * undo both even when the failure is thrown on.
 */
#include "responsive_wait.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>

#include <exception>
#include <thread>

namespace {

// Swallows what a person does: presses, keys, the wheel, touches, and closing a window.
class InputBlocker : public QObject {
public:
    InputBlocker() { QCoreApplication::instance()->installEventFilter(this); }
    ~InputBlocker() override { QCoreApplication::instance()->removeEventFilter(this); }
    InputBlocker(const InputBlocker&) = delete;
    InputBlocker& operator=(const InputBlocker&) = delete;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::ContextMenu:
        case QEvent::Close:
            // Returning true stops delivery; ignoring the event also makes a close request count
            // as refused. Painting, timers and the queued quit take the default branch.
            event->ignore();
            return true;
        default:
            return false;
        }
    }
};

class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

void runKeepingWindowResponsive(const std::function<void()>& work) {
    const InputBlocker blocker;
    const WaitCursor cursor;
    QEventLoop loop;
    std::exception_ptr failure;
    std::thread worker([&work, &failure, &loop] {
        try {
            work();
        } catch (...) {
            // An exception that left the thread function would end the program, so it is carried
            // over to the caller.
            failure = std::current_exception();
        }
        // Queued, so the quit waits for exec() even if the work ends before the loop starts.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    // After the join the worker no longer uses the captured locals, and failure can be read
    // without a race.
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
}
