/*
 * Sorts the canvas's two sides into a greater and a smaller bound once, then judges typed entries
 * against them. error() goes from the simplest mistake to the one that involves both sides, and
 * the first check that fails gives the message.
 */
#include "size_rule.h"

#include "dialog/number_text.h"

#include <algorithm>
#include <cmath>

namespace {

// The bounds are shown without their fraction, as whole pixels.
QString whole(double value) {
    // A bound of 533.33 reads 533, while error() compares with the full value.
    return QString::number(std::trunc(value), 'f', 0);
}

} // namespace

SizeRule::SizeRule(QSizeF maxCanvasSize)
    : greater_(std::max(maxCanvasSize.width(), maxCanvasSize.height())),
      smaller_(std::min(maxCanvasSize.width(), maxCanvasSize.height())) {}

QString SizeRule::error(Side side, const QString& entry, const QString& other) const {
    const QString name = side == Side::width ? QStringLiteral("Width") : QStringLiteral("Height");
    if (entry.isEmpty())
        return QStringLiteral("Please enter ") + name.toLower();
    const std::optional<double> value = decimalValue(entry);
    if (!value || *value <= 0)
        return name + QStringLiteral(" must be greater than 0");
    if (*value > greater_)
        return name + QStringLiteral(" must be less than ") + whole(greater_);
    const std::optional<double> otherValue = decimalValue(other);
    // For a 1200 by 700 canvas, 800 beside 900 is refused, but 800 beside 700 passes. Another side
    // that is no number does not count as too large.
    if (*value > smaller_ && otherValue && *otherValue > smaller_)
        return QStringLiteral("Only one dimension can be greater then ") + whole(smaller_);
    return {};
}

QString SizeRule::maxValuesText() const {
    return QStringLiteral("Max values you can enter are %1:%2 or %2:%1")
        .arg(whole(smaller_), whole(greater_));
}
