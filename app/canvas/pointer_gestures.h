#pragma once

#include <QObject>
#include <QPointF>
#include <QPointingDevice>
#include <QTimer>

#include <optional>

class QMouseEvent;

// Turns the pointer events of one widget into the canvas's gestures: a tap-down, drag updates
// and the drag's end for the primary button, a secondary press, and a long press. A mouse
// press is a tap-down at once; a finger must rest a moment first, so that a swipe is not
// mistaken for a tap, and resting longer makes a long press. A press released without a drag
// or a long press ends with a tap-up after its tap-down. Positions are the widget's own;
// the secondary and long presses also give the window position, where a menu opens.
class PointerGestures : public QObject {
    Q_OBJECT

public:
    static constexpr int kTouchPressDelayMs = 100;
    // How far a mouse moves before its press becomes a drag, in logical pixels; a finger
    // wanders further, and its threshold is the platform's.
    static constexpr double kMouseDragDistance = 4;

    explicit PointerGestures(QObject* parent = nullptr);

    void press(const QMouseEvent& event);
    void move(const QMouseEvent& event);
    void release(const QMouseEvent& event);

    bool isDragging() const { return dragging_; }

signals:
    void tapDown(QPointF position, QInputDevice::DeviceType device);
    void tapUp(QPointF position);
    void panUpdate(QPointF position);
    void panEnd();
    void secondaryPress(QPointF windowPosition, QInputDevice::DeviceType device);
    void longPress(QPointF windowPosition, QInputDevice::DeviceType device);

private:
    bool hasTravelled(QPointF position) const;
    void reportTap();
    void reportLongPress();

    std::optional<QPointF> pressPosition_;
    QPointF pressWindowPosition_;
    QInputDevice::DeviceType pressDevice_ = QInputDevice::DeviceType::Mouse;
    bool dragging_ = false;
    bool tapReported_ = false;
    bool longPressed_ = false;
    QTimer tapTimer_;
    QTimer longPressTimer_;
};
