/*
 * Computes a star's corners from its centre, angle, tip count and two radii, and uses that one
 * list for both the painted path and the SVG outline. The corners are worked out afresh on each
 * request and not stored. The saved points take no part in the geometry, but an empty list
 * suppresses the SVG output.
 */
#include "star.h"

#include "json_fields.h"
#include "number_format.h"
#include "outline.h"
#include "scaling.h"

#include <cmath>
#include <numbers>

Star::Star(QPointF center, quint32 color, PaintingStyle paintingStyle, double strokeWidth,
           QList<QPointF> points, qint64 innerRadius, qint64 outerRadius, qint64 numberOfSides)
    : DrawStep(StepKind::star, center, color, paintingStyle, strokeWidth),
      points_(std::move(points)), innerRadius_(innerRadius), outerRadius_(outerRadius),
      numberOfSides_(numberOfSides) {}

QList<QPointF> Star::getTransformedPoints() const {
    QList<QPointF> vertices;
    // A side count that hasOutline() turns down yields an empty list, before the count is used as
    // a divisor or to reserve memory.
    if (!outline::hasOutline(numberOfSides_))
        return vertices;
    const double n = static_cast<double>(numberOfSides_);
    const qint64 count = 2 * numberOfSides_;
    vertices.reserve(count);
    for (qint64 i = 0; i < count; ++i) {
        const double radius = static_cast<double>(i % 2 == 0 ? outerRadius_ : innerRadius_);
        // Corners lie pi / n apart, and the quarter turn taken off starts them at the top, as y
        // grows downwards. For 5 sides there are 10 corners 36 degrees apart: i = 0 is a tip at
        // -90 degrees, i = 1 a notch at -54.
        const double theta =
            (std::numbers::pi / n) * static_cast<double>(i) - std::numbers::pi / 2 + rotation();
        vertices.append(center() + radius * QPointF(std::cos(theta), std::sin(theta)));
    }
    return vertices;
}

void Star::updatePath() {
    // resetPath() empties the old outline first, so a rebuild does not add to it.
    outline::addClosedOutline(resetPath(), getTransformedPoints());
    updateContourPath();
}

StepPtr Star::clone() const {
    auto copy = std::make_shared<Star>(center(), color(), paintingStyle(), strokeWidth(), points_,
                                       innerRadius_, outerRadius_, numberOfSides_);
    copy->setContour(cloneContour());
    return copy;
}

bool Star::scaleBy(double sx, double sy) {
    // The radii are integers, so fractions are dropped: 25 by 1.5 becomes 37. Neither radius is
    // stored unless both results fit.
    const auto inner = scaling::scaledTruncated(innerRadius_, sx);
    const auto outer = scaling::scaledTruncated(outerRadius_, sy);
    if (!inner || !outer)
        return false;
    innerRadius_ = *inner;
    outerRadius_ = *outer;
    return true;
}

Json Star::toJson() const {
    Json json = DrawStep::toJson();
    json["points"] = json_fields::pointsJson(points_);
    json["innerRadius"] = innerRadius_;
    json["outerRadius"] = outerRadius_;
    json["numberOfSides"] = numberOfSides_;
    return json;
}

std::shared_ptr<Star> Star::fromJson(JsonView json, int depth) {
    namespace jf = json_fields;
    checkNesting(json, depth);
    const JsonMembers fields(json);
    auto step = std::make_shared<Star>(
        jf::readOffset(fields, "center"), jf::readColor(fields, "color"),
        jf::readPaintingStyle(fields).value_or(PaintingStyle::stroke),
        jf::readOptionalDouble(fields, "strokeWidth", 1.0), jf::readPoints(fields, "points"),
        jf::readInteger(fields, "innerRadius"), jf::readInteger(fields, "outerRadius"),
        jf::readInteger(fields, "numberOfSides"));
    // The contour is read as a Star whatever its own objectType says.
    readContour<Star>(*step, fields, depth);
    return step;
}

// points only records where the shape was made; without it nothing is written.
QString Star::toSvgPath() const {
    if (points_.isEmpty())
        return {};
    // The corners already include the rotation, so no transform is needed. The contour writes
    // itself, from its own centre and angle.
    const QString svg = svgOutlineElement(getTransformedPoints(), true, color(), strokeWidth());
    return contour() ? svg + contour()->toSvgPath() : svg;
}
