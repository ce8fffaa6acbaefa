#pragma once

#include <QtGlobal>

#include <optional>

// When the recovery copy of unsaved work is due, in milliseconds of a clock the caller keeps:
// at most one interval after the first change the copy does not hold yet, so that a run of
// changes is copied at most an interval apart and a pause costs nothing; at once when the
// window loses focus with such a change. A saved document needs no copy.
class AutosaveSchedule {
public:
    static constexpr qint64 defaultInterval = 30000;

    explicit AutosaveSchedule(qint64 interval = defaultInterval) : interval_(interval) {}

    qint64 interval() const { return interval_; }

    // A change of the drawing that a copy does not hold yet.
    void changed(qint64 now);
    // The window lost the focus: what is not copied yet is due now.
    void focusLost(qint64 now);
    // The document was saved, or replaced by one that is: nothing is due.
    void saved();
    // A copy of everything up to now was taken to be written.
    void taken();
    // Writing the copy taken failed: it is tried again an interval from now.
    void failed(qint64 now);

    // When the next copy is due; none while every change is copied.
    std::optional<qint64> dueAt() const { return dueAt_; }
    bool isDue(qint64 now) const { return dueAt_ && now >= *dueAt_; }

private:
    qint64 interval_;
    std::optional<qint64> dueAt_;
};
