#include "round_shape.h"

#include "json_fields.h"
#include "scaling.h"

#include <QRectF>
#include <QTransform>

RoundShape::RoundShape(QPointF center, quint32 color, PaintingStyle paintingStyle,
                       double strokeWidth, double radiusX, double radiusY)
    : DrawStep(StepKind::roundShape, center, color, paintingStyle, strokeWidth), radiusX_(radiusX),
      radiusY_(radiusY) {}

void RoundShape::updatePath() {
    const QPointF c = center();
    QPainterPath oval;
    oval.addEllipse(QRectF(c.x() - radiusX_, c.y() - radiusY_, 2 * radiusX_, 2 * radiusY_));
    const QTransform turn =
        QTransform::fromTranslate(c.x(), c.y()).rotateRadians(rotation()).translate(-c.x(), -c.y());
    setPath(turn.map(oval));
    updateContourPath();
}

StepPtr RoundShape::clone() const {
    auto copy = std::make_shared<RoundShape>(center(), color(), paintingStyle(), strokeWidth(),
                                             radiusX_, radiusY_);
    copy->setContour(cloneContour());
    return copy;
}

bool RoundShape::scaleBy(double sx, double sy) {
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

std::shared_ptr<RoundShape> RoundShape::fromJson(const Json& json, int depth) {
    namespace jf = json_fields;
    checkNesting(json, depth);
    auto step = std::make_shared<RoundShape>(
        jf::readOffset(json, "center"), jf::readColor(json, "color"),
        jf::readRequiredPaintingStyle(json), jf::readOptionalDouble(json, "strokeWidth", 1.0),
        jf::readDouble(json, "radiusX", jf::NumberKind::floating),
        jf::readDouble(json, "radiusY", jf::NumberKind::floating));
    readContour<RoundShape>(*step, json, depth);
    return step;
}
