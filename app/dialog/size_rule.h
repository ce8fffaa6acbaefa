#pragma once

#include <QSizeF>
#include <QString>

// The bounds of a custom page size, taken from the largest canvas the window allows: no side
// may exceed that canvas's greater side, and only one may exceed its smaller side, so that the
// page fits the canvas in one of its two orientations. Entries are compared as typed, whatever
// their unit.
class SizeRule {
public:
    enum class Side { width, height };

    explicit SizeRule(QSizeF maxCanvasSize);

    double greater() const { return greater_; }
    double smaller() const { return smaller_; }

    // The error shown under the entry of one side, or an empty text when the entry passes;
    // other is the entry of the other side.
    QString error(Side side, const QString& entry, const QString& other) const;

    // "Max values you can enter are 700:1200 or 1200:700"
    QString maxValuesText() const;

private:
    double greater_;
    double smaller_;
};
