/*
 * Keeps one optional due time: a change or a failure sets it only when none is pending, losing
 * focus only brings it forward.
 */
#include "file/autosave_schedule.h"

#include <algorithm>

void AutosaveSchedule::changed(qint64 now) {
    if (!dueAt_)
        dueAt_ = now + interval_;
}

void AutosaveSchedule::focusLost(qint64 now) {
    if (dueAt_)
        dueAt_ = std::min(*dueAt_, now);
}

void AutosaveSchedule::saved() {
    dueAt_.reset();
}

void AutosaveSchedule::taken() {
    dueAt_.reset();
}

void AutosaveSchedule::failed(qint64 now) {
    if (!dueAt_)
        dueAt_ = now + interval_;
}
