/*
 * Builds, copies, scales, stores and exports an ellipse given by a centre, two radii and an angle.
 * The painted path has the angle already worked into its points, while the SVG form keeps a plain
 * ellipse and puts the angle in a transform. Radii and angle changes show in path() only after
 * updatePath(), which also refreshes the contour.
 */
#include "round_shape.h"

#include "json_fields.h"
#include "number_format.h"
#include "scaling.h"

#include <QRectF>
#include <QTransform>

#include <cmath>
#include <numbers>
#include <stdexcept>

RoundShape::RoundShape(QPointF center, quint32 color, PaintingStyle paintingStyle,
                       double strokeWidth, double radiusX, double radiusY)
    : DrawStep(StepKind::roundShape, center, color, paintingStyle, strokeWidth), radiusX_(radiusX),
      radiusY_(radiusY) {}

void RoundShape::updatePath() {
    const QPointF c = center();
    QPainterPath oval;
    oval.addEllipse(QRectF(c.x() - radiusX_, c.y() - radiusY_, 2 * radiusX_, 2 * radiusY_));
    // QTransform applies the last call to a point first: the centre goes to the origin, the turn
    // happens there, then the centre moves back. With centre (10, 20), radiusX 5 and a quarter
    // turn, the right end (15, 20) lands on (10, 25).
    const QTransform turn =
        QTransform::fromTranslate(c.x(), c.y()).rotateRadians(rotation()).translate(-c.x(), -c.y());
    setPath(turn.map(oval));
    updateContourPath();
}

StepPtr RoundShape::clone() const {
    auto copy = std::make_shared<RoundShape>(center(), color(), paintingStyle(), strokeWidth(),
                                             radiusX_, radiusY_);
    // The contour belongs to one step, so the copy gets its own; sharing it would let an edit of
    // one shape alter the other's outline.
    copy->setContour(cloneContour());
    return copy;
}

bool RoundShape::scaleBy(double sx, double sy) {
    // Both results are worked out before either is stored, so a refusal leaves the pair as it was.
    // The contour is not touched here; ScaleStep scales it separately.
    const auto rx = scaling::scaled(radiusX_, sx);
    const auto ry = scaling::scaled(radiusY_, sy);
    if (!rx || !ry)
        return false;
    radiusX_ = *rx;
    radiusY_ = *ry;
    return true;
}

Json RoundShape::toJson() const {
    Json json = DrawStep::toJson();
    json["radiusX"] = radiusX_;
    json["radiusY"] = radiusY_;
    return json;
}

std::shared_ptr<RoundShape> RoundShape::fromJson(JsonView json, int depth) {
    namespace jf = json_fields;
    // Runs before any nested contour is read, which readContour() does one level deeper.
    checkNesting(json, depth);
    const JsonMembers fields(json);
    auto step = std::make_shared<RoundShape>(
        jf::readOffset(fields, "center"), jf::readColor(fields, "color"),
        jf::readRequiredPaintingStyle(fields), jf::readOptionalDouble(fields, "strokeWidth", 1.0),
        jf::readDouble(fields, "radiusX", jf::NumberKind::floating),
        jf::readDouble(fields, "radiusY", jf::NumberKind::floating));
    readContour<RoundShape>(*step, fields, depth);
    return step;
}

namespace {

// Rotation, radii and paint come from shape; the centre is given, as a contour is written
// about its owner's centre. A negative radius draws the same ellipse as its size, which is the
// only form SVG accepts.
QString ellipseElement(const RoundShape& shape, QPointF center, const QString& fill) {
    // The stored angle is in radians and SVG's rotate() takes degrees, so pi / 2 is written as 90.
    // The turn is about the same centre as cx and cy.
    return QStringLiteral("<ellipse transform=\"rotate(%1, %2, %3)\" cx=\"%2\" cy=\"%3\" "
                          "rx=\"%4\" ry=\"%5\" stroke=\"%6\" stroke-width=\"%7\" %8 />")
        .arg(formatSvgNumber(shape.rotation() * 180.0 / std::numbers::pi),
             formatSvgNumber(center.x()), formatSvgNumber(center.y()),
             formatSvgNumber(std::abs(shape.radiusX())), formatSvgNumber(std::abs(shape.radiusY())),
             formatSvgColor(shape.color()), formatSvgNumber(shape.strokeWidth()), fill);
}

} // namespace

QString RoundShape::toSvgPath() const {
    // The fill colour is written for both painting styles; only the opacity tells a filled shape
    // from a stroked one.
    const QString opacity =
        paintingStyle() == PaintingStyle::fill ? QStringLiteral("1") : QStringLiteral("0");
    const QString svg = ellipseElement(
        *this, center(),
        QStringLiteral("fill=\"%1\" fill-opacity=\"%2\"").arg(formatSvgColor(color()), opacity));
    if (!contour())
        return svg;
    const auto* outline = dynamic_cast<const RoundShape*>(contour().get());
    // exportToSvg() catches this and writes a comment for the whole shape, so its own ellipse is
    // dropped as well.
    if (!outline)
        throw std::logic_error("The contour of a round shape must be a round shape");
    return svg + ellipseElement(*outline, center(), QStringLiteral("fill=\"none\""));
}
