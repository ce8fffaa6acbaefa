#include "polygon.h"

#include "json_fields.h"
#include "number_format.h"
#include "outline.h"
#include "scaling.h"

#include <cmath>
#include <numbers>

Polygon::Polygon(QPointF center, quint32 color, PaintingStyle paintingStyle, double strokeWidth,
                 QList<QPointF> points, qint64 width, qint64 height, qint64 numberOfSides)
    : DrawStep(StepKind::polygon, center, color, paintingStyle, strokeWidth),
      points_(std::move(points)), width_(width), height_(height), numberOfSides_(numberOfSides) {}

namespace {

QPointF turned(QPointF offset, double cosR, double sinR) {
    return {offset.x() * cosR - offset.y() * sinR, offset.x() * sinR + offset.y() * cosR};
}

} // namespace

QPointF Polygon::rotatePoint(QPointF offset) const {
    return turned(offset, std::cos(rotation()), std::sin(rotation()));
}

QList<QPointF> Polygon::getTransformedPoints() const {
    QList<QPointF> vertices;
    if (!outline::hasOutline(numberOfSides_))
        return vertices;
    const auto n = numberOfSides_;
    vertices.reserve(n);
    const double halfWidth = static_cast<double>(width_) / 2;
    const double halfHeight = static_cast<double>(height_) / 2;
    const double cosR = std::cos(rotation());
    const double sinR = std::sin(rotation());
    for (qint64 i = 0; i < n; ++i) {
        const double theta =
            (2 * std::numbers::pi / static_cast<double>(n)) * static_cast<double>(i);
        const QPointF local(halfWidth * std::cos(theta), halfHeight * std::sin(theta));
        vertices.append(turned(local, cosR, sinR) + center());
    }
    return vertices;
}

void Polygon::updatePath() {
    outline::addClosedOutline(resetPath(), getTransformedPoints());
    updateContourPath();
}

StepPtr Polygon::clone() const {
    auto copy = std::make_shared<Polygon>(center(), color(), paintingStyle(), strokeWidth(),
                                          points_, width_, height_, numberOfSides_);
    copy->setContour(cloneContour());
    return copy;
}

bool Polygon::scaleBy(double sx, double sy) {
    const auto w = scaling::scaledTruncated(width_, sx);
    const auto h = scaling::scaledTruncated(height_, sy);
    if (!w || !h)
        return false;
    width_ = *w;
    height_ = *h;
    return true;
}

Json Polygon::toJson() const {
    Json json = DrawStep::toJson();
    json["points"] = json_fields::pointsJson(points_);
    json["width"] = width_;
    json["height"] = height_;
    json["numberOfSides"] = numberOfSides_;
    return json;
}

std::shared_ptr<Polygon> Polygon::fromJson(JsonView json, int depth) {
    namespace jf = json_fields;
    checkNesting(json, depth);
    const JsonMembers fields(json);
    auto step = std::make_shared<Polygon>(
        jf::readOffset(fields, "center"), jf::readColor(fields, "color"),
        jf::readPaintingStyle(fields).value_or(PaintingStyle::stroke),
        jf::readOptionalDouble(fields, "strokeWidth", 1.0), jf::readPoints(fields, "points"),
        jf::readInteger(fields, "width"), jf::readInteger(fields, "height"),
        jf::readInteger(fields, "numberOfSides"));
    readContour<Polygon>(*step, fields, depth);
    return step;
}

// points only records where the shape was made; without it nothing is written.
QString Polygon::toSvgPath() const {
    if (points_.isEmpty())
        return {};
    const QString svg = svgOutlineElement(getTransformedPoints(), true, color(), strokeWidth());
    return contour() ? svg + contour()->toSvgPath() : svg;
}
