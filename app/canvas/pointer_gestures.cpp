/*
 * Sorts one pointer's press, moves and release into tap, pan and long-press signals. A left press
 * opens a gesture by filling pressPosition_ and release() closes it by emptying that optional; the
 * timer slots and move() do nothing while it is empty. dragging_ and longPressed_ exclude each
 * other, since move() gives up after a long press and reportLongPress() after a drag.
 */
#include "pointer_gestures.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>

#include <cmath>
#include <utility>

PointerGestures::PointerGestures(QObject* parent) : QObject(parent) {
    tapTimer_.setSingleShot(true);
    tapTimer_.setInterval(kTouchPressDelayMs);
    connect(&tapTimer_, &QTimer::timeout, this, &PointerGestures::reportTap);
    longPressTimer_.setSingleShot(true);
    connect(&longPressTimer_, &QTimer::timeout, this, &PointerGestures::reportLongPress);
}

void PointerGestures::press(const QMouseEvent& event) {
    const QInputDevice::DeviceType device = event.pointingDevice()->type();
    // buttons() holds everything pressed, so a right press while the left button is down fails
    // this test and is dropped by the next one.
    if (event.buttons() == Qt::RightButton) {
        emit secondaryPress(event.scenePosition(), device);
        return;
    }
    if (event.button() != Qt::LeftButton)
        return;
    pressPosition_ = event.position();
    pressWindowPosition_ = event.scenePosition();
    pressDevice_ = device;
    dragging_ = false;
    longPressed_ = false;
    tapReported_ = false;
    if (pressDevice_ == QInputDevice::DeviceType::TouchScreen) {
        tapTimer_.start();
        longPressTimer_.start(QGuiApplication::styleHints()->mousePressAndHoldInterval());
    } else {
        reportTap();
    }
}

void PointerGestures::reportTap() {
    // The tap timer, the long press and the release may all ask for the same tap-down; the flag
    // lets one through per press.
    if (tapReported_ || !pressPosition_)
        return;
    tapReported_ = true;
    emit tapDown(*pressPosition_, pressDevice_);
}

// A finger resting in place: its tap comes first, then the long press.
void PointerGestures::reportLongPress() {
    if (dragging_ || !pressPosition_)
        return;
    reportTap();
    longPressed_ = true;
    emit longPress(pressWindowPosition_, pressDevice_);
}

void PointerGestures::move(const QMouseEvent& event) {
    if (!pressPosition_ || longPressed_ || !(event.buttons() & Qt::LeftButton))
        return;
    if (!dragging_) {
        if (!hasTravelled(event.position()))
            return;
        dragging_ = true;
        // A finger that travels far enough before this timer fires gets no tap-down at all, only
        // the pan.
        tapTimer_.stop();
        longPressTimer_.stop();
    }
    emit panUpdate(event.position());
}

bool PointerGestures::hasTravelled(QPointF position) const {
    // Needs pressPosition_ set, which move() checks first. A move of 3 across and 3 down counts as
    // 6 for a finger but about 4.24 for a mouse.
    const QPointF travelled = position - *pressPosition_;
    if (pressDevice_ == QInputDevice::DeviceType::TouchScreen)
        return travelled.manhattanLength() >= QApplication::startDragDistance();
    return std::hypot(travelled.x(), travelled.y()) >= kMouseDragDistance;
}

void PointerGestures::release(const QMouseEvent& event) {
    if (event.button() != Qt::LeftButton || !pressPosition_)
        return;
    tapTimer_.stop();
    longPressTimer_.stop();
    const bool tapped = !dragging_ && !longPressed_;
    // A finger lifted before the delay has had no tap-down yet. This must come before
    // pressPosition_ is emptied, or reportTap() would return early.
    if (tapped)
        reportTap();
    // The state is cleared before the signals go out, so a slot that asks isDragging() already
    // gets false.
    const QPointF position = *std::exchange(pressPosition_, std::nullopt);
    const bool dragged = std::exchange(dragging_, false);
    if (dragged)
        emit panEnd();
    if (tapped)
        emit tapUp(position);
}
