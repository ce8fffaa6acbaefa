#pragma once

#include <QPointF>
#include <QtGlobal>

#include <optional>

// Size arithmetic for scaling steps. Each returns nothing when the result would not be a
// finite value of its type, so a huge or degenerate factor never leaves NaN, infinity or an
// out-of-range integer behind.
namespace scaling {

std::optional<double> scaled(double value, double factor);

// Fractional part dropped, towards zero.
std::optional<qint64> scaledTruncated(qint64 value, double factor);

// Nearest integer, halves away from zero.
std::optional<qint64> scaledRounded(qint64 value, double factor);

// point moved away from (or towards) centre by the factors on each axis.
QPointF scalePoint(QPointF point, QPointF centre, double sx, double sy);

bool isFinite(QPointF point);

} // namespace scaling
