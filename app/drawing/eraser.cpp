/*
 * Keeps the points of an eraser stroke and derives the rest from them: its path, its stored JSON,
 * its SVG element and its copies.
 */
#include "eraser.h"

#include "json_fields.h"
#include "number_format.h"
#include "outline.h"

Eraser::Eraser(QPointF center, quint32 color, PaintingStyle paintingStyle, double strokeWidth,
               QList<QPointF> points)
    : DrawStep(StepKind::eraser, center, color, paintingStyle, strokeWidth),
      points_(std::move(points)) {}

// setPoints and addPoint change only the list, so this must run after them for the path to match.
void Eraser::updatePath() {
    QPainterPath path;
    outline::addStroke(path, points_);
    setPath(std::move(path));
}

StepPtr Eraser::clone() const {
    return std::make_shared<Eraser>(center(), color(), paintingStyle(), strokeWidth(), points_);
}

Json Eraser::toJson() const {
    Json json = DrawStep::toJson();
    json["points"] = json_fields::pointsJson(points_);
    return json;
}

// An eraser never has a contour; a stored one is ignored.
std::shared_ptr<Eraser> Eraser::fromJson(JsonView json, int depth) {
    namespace jf = json_fields;
    checkNesting(json, depth);
    // The centre, colour and points must be present; an absent or unknown style becomes stroke,
    // and an absent width becomes 1.0.
    const JsonMembers fields(json);
    return std::make_shared<Eraser>(
        jf::readOffset(fields, "center"), jf::readColor(fields, "color"),
        jf::readPaintingStyle(fields).value_or(PaintingStyle::stroke),
        jf::readOptionalDouble(fields, "strokeWidth", 1.0), jf::readPoints(fields, "points"));
}

// SVG has no clearing stroke: the eraser is written as a stroke in its own colour.
QString Eraser::toSvgPath() const {
    // Without points the result is an empty string and no element is built.
    if (points_.isEmpty())
        return {};
    const QString svg = svgOutlineElement(points_, false, color(), strokeWidth());
    return contour() ? svg + contour()->toSvgPath() : svg;
}
