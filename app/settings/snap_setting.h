#pragma once

#include "platform/observable.h"

// Whether positions snap to the guidelines and the page. A person's habit rather than part of
// a drawing: it is kept between runs, not in documents.
class SnapSetting : public Observable {
    Q_OBJECT

public:
    explicit SnapSetting(bool on = true, QObject* parent = nullptr) : Observable(parent), on_(on) {}

    bool isOn() const { return on_; }
    // Notifies only when the setting changes.
    void setOn(bool on);
    void toggle() { setOn(!on_); }

private:
    bool on_;
};
