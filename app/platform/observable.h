#pragma once

#include <QObject>

#include <utility>

// A model that listeners watch: every changing operation ends with one changed().
class Observable : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    void notify() { emit changed(); }

signals:
    void changed();
};

// A single value that notifies its own listeners. Callers may change the held value in
// place through edit() and notify() afterwards; setValue() always notifies, also when the
// same value is set again.
template <typename T>
class ObservableValue : public Observable {
public:
    explicit ObservableValue(T value = {}) : value_(std::move(value)) {}

    const T& value() const { return value_; }
    T& edit() { return value_; }

    void setValue(T value) {
        value_ = std::move(value);
        notify();
    }

private:
    T value_;
};
