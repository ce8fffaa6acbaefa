#include "pen.h"

#include "json_fields.h"
#include "number_format.h"
#include "scaling.h"

#include <cmath>
#include <stdexcept>

Pen::Pen(QPointF center, quint32 color, PaintingStyle paintingStyle, double strokeWidth,
         QList<QPointF> points)
    : DrawStep(StepKind::pen, center, color, paintingStyle, strokeWidth),
      points_(std::move(points)) {}

QPointF Pen::rotatePoint(QPointF point, double cosR, double sinR) const {
    const QPointF c = center();
    const double x = point.x() - c.x();
    const double y = point.y() - c.y();
    return {c.x() + x * cosR - y * sinR, c.y() + x * sinR + y * cosR};
}

void Pen::updatePath() {
    const double cosR = std::cos(rotation());
    const double sinR = std::sin(rotation());
    QPainterPath& path = resetPath();
    if (points_.isEmpty())
        return;
    path.reserve(static_cast<int>(points_.size()) + 1);
    path.moveTo(rotatePoint(points_.first(), cosR, sinR));
    for (const QPointF& p : std::as_const(points_))
        path.lineTo(rotatePoint(p, cosR, sinR));
}

void Pen::updatePathWhileMoving(QPointF delta) {
    for (QPointF& p : points_)
        p += delta;
    updatePath();
}

StepPtr Pen::clone() const {
    auto copy = std::make_shared<Pen>(center(), color(), paintingStyle(), strokeWidth(), points_);
    copy->setContour(cloneContour());
    return copy;
}

void Pen::moveBy(QPointF delta, QPointF) {
    setCenter(center() + delta);
    updatePathWhileMoving(delta);
}

bool Pen::scaleBy(double sx, double sy) {
    QList<QPointF> scaled;
    scaled.reserve(points_.size());
    for (const QPointF& p : std::as_const(points_)) {
        const QPointF q = scaling::scalePoint(p, center(), sx, sy);
        if (!scaling::isFinite(q))
            return false;
        scaled.append(q);
    }
    points_ = std::move(scaled);
    return true;
}

Json Pen::toJson() const {
    Json json = DrawStep::toJson();
    json["points"] = json_fields::pointsJson(points_);
    return json;
}

namespace {

// A pen's centre is its turning point; anything but exactly two numbers is a broken file.
QPointF readPenCenter(const JsonMembers& json) {
    const JsonView center = json_fields::require(json, "center");
    if (!center.isArray() || center.size() != 2)
        throw std::runtime_error("Invalid center format for Pen");
    return json_fields::readOffset(json, "center");
}

} // namespace

std::shared_ptr<Pen> Pen::fromJson(JsonView json, int depth) {
    namespace jf = json_fields;
    checkNesting(json, depth);
    const JsonMembers fields(json);
    auto step = std::make_shared<Pen>(
        readPenCenter(fields), jf::readColor(fields, "color"),
        jf::readPaintingStyle(fields).value_or(PaintingStyle::stroke),
        jf::readOptionalDouble(fields, "strokeWidth", 1.0, jf::NumberKind::floating),
        jf::readPoints(fields, "points"));
    readContour<Pen>(*step, fields, depth);
    return step;
}

// The stored points are written as they are, without the rotation the path applies.
QString Pen::toSvgPath() const {
    if (points_.isEmpty())
        return {};
    const QString svg = svgOutlineElement(points_, false, color(), strokeWidth());
    return contour() ? svg + contour()->toSvgPath() : svg;
}
