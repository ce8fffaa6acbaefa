/*
 * Stores the new value before notifying; an unchanged value does neither.
 */
#include "settings/snap_setting.h"

void SnapSetting::setOn(bool on) {
    if (on == on_)
        return;
    on_ = on;
    notify();
}
