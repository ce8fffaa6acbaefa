/*
 * Words the size of a step as short text. The step's kind picks both the wording and the class it
 * is cast to, so kind() has to match the real type; the values then pass through number() for the
 * same rounding.
 */
#include "size_label.h"

#include "drawing/line.h"
#include "drawing/polygon.h"
#include "drawing/round_shape.h"
#include "drawing/star.h"

#include <QtMath>

#include <cmath>

namespace size_label {
namespace {

// Tenths at most: the label is read in passing.
QString number(double value) {
    // 12.34 becomes "12.3" and 12.04 becomes "12", without a trailing zero.
    return QString::number(std::round(value * 10) / 10);
}

QString size(double width, double height) {
    return number(width) + QStringLiteral(" × ") + number(height);
}

// A filled shape's contour is its outer edge.
const DrawStep& outer(const DrawStep& step) {
    return step.contour() ? *step.contour() : step;
}

} // namespace

QString describe(const DrawStep& step) {
    switch (step.kind()) {
    case StepKind::roundShape: {
        const auto& shape = static_cast<const RoundShape&>(outer(step));
        return size(2 * shape.radiusX(), 2 * shape.radiusY());
    }
    case StepKind::polygon: {
        const auto& shape = static_cast<const Polygon&>(outer(step));
        return size(static_cast<double>(shape.width()), static_cast<double>(shape.height()));
    }
    case StepKind::star: {
        // The star is read directly, not through outer(), because a filled star's contour has the
        // smaller outer radius.
        const auto& star = static_cast<const Star&>(step);
        return QStringLiteral("radius %1 / %2")
            .arg(number(static_cast<double>(star.outerRadius())),
                 number(static_cast<double>(star.innerRadius())));
    }
    case StepKind::line: {
        const auto& line = static_cast<const Line&>(step);
        // Adding 360 before the remainder brings negative angles into range: -90 degrees reads as
        // 270.
        const double degrees = std::fmod(qRadiansToDegrees(line.angle()) + 360, 360);
        return number(static_cast<double>(line.length())) + QStringLiteral(" · ") +
               number(degrees) + QStringLiteral("°");
    }
    default:
        return {};
    }
}

} // namespace size_label
