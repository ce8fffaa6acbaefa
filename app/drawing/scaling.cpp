/*
 * Multiplies sizes and points by factors, turning results that do not fit their type into an empty
 * optional; scalePoint() alone does no such check.
 */
#include "scaling.h"

#include <cmath>

namespace scaling {
namespace {

// 2^63: the first double beyond qint64's range.
constexpr double kInt64Limit = 9223372036854775808.0;

std::optional<qint64> toInt64(double value) {
    // Tested before the cast, which is undefined for values out of range. The lower bound is
    // inclusive because -2^63 itself fits.
    if (!std::isfinite(value) || value >= kInt64Limit || value < -kInt64Limit)
        return std::nullopt;
    return static_cast<qint64>(value);
}

} // namespace

std::optional<double> scaled(double value, double factor) {
    const double result = value * factor;
    if (!std::isfinite(result))
        return std::nullopt;
    return result;
}

std::optional<qint64> scaledTruncated(qint64 value, double factor) {
    // 25 by 1.5 is 37.5 and gives 37, where scaledRounded() gives 38.
    return toInt64(std::trunc(static_cast<double>(value) * factor));
}

std::optional<qint64> scaledRounded(qint64 value, double factor) {
    return toInt64(std::round(static_cast<double>(value) * factor));
}

QPointF scalePoint(QPointF point, QPointF centre, double sx, double sy) {
    return {centre.x() + (point.x() - centre.x()) * sx, centre.y() + (point.y() - centre.y()) * sy};
}

bool isFinite(QPointF point) {
    return std::isfinite(point.x()) && std::isfinite(point.y());
}

} // namespace scaling
