#include "line.h"

#include "json_fields.h"
#include "number_format.h"
#include "scaling.h"

#include <cmath>

Line::Line(QPointF center, quint32 color, PaintingStyle paintingStyle, double strokeWidth,
           bool isRoundLine, qint64 length, double angle)
    : DrawStep(StepKind::line, center, color, paintingStyle, strokeWidth),
      isRoundLine_(isRoundLine), length_(length), angle_(angle) {}

QPointF Line::endPoint() const {
    const double direction = angle_ + rotation();
    const auto length = static_cast<double>(length_);
    return center() + QPointF(length * std::cos(direction), length * std::sin(direction));
}

void Line::updatePath() {
    QPainterPath path;
    path.moveTo(center());
    path.lineTo(endPoint());
    setPath(std::move(path));
    updateContourPath();
}

StepPtr Line::clone() const {
    auto copy = std::make_shared<Line>(center(), color(), paintingStyle(), strokeWidth(),
                                       isRoundLine_, length_, angle_);
    copy->setContour(cloneContour());
    return copy;
}

// Only the horizontal factor counts: a line has one length.
bool Line::scaleBy(double sx, double) {
    const auto length = scaling::scaledRounded(length_, sx);
    if (!length)
        return false;
    length_ = *length;
    return true;
}

Json Line::toJson() const {
    Json json = DrawStep::toJson();
    json["length"] = length_;
    json["angle"] = angle_;
    json["isRoundLine"] = isRoundLine_;
    return json;
}

std::shared_ptr<Line> Line::fromJson(JsonView json, int depth) {
    namespace jf = json_fields;
    checkNesting(json, depth);
    const JsonMembers fields(json);
    auto step = std::make_shared<Line>(
        jf::readOffset(fields, "center", jf::NumberKind::floating), jf::readColor(fields, "color"),
        jf::readPaintingStyle(fields).value_or(PaintingStyle::stroke),
        jf::readOptionalDouble(fields, "strokeWidth", 1.0), jf::readBool(fields, "isRoundLine"),
        jf::readInteger(fields, "length"),
        jf::readDouble(fields, "angle", jf::NumberKind::floating));
    readContour<Line>(*step, fields, depth);
    return step;
}

QString Line::toSvgPath() const {
    const QPointF end = endPoint();
    const QString svg =
        QStringLiteral("<line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" stroke=\"%5\" "
                       "stroke-width=\"%6\" />")
            .arg(formatSvgNumber(center().x()), formatSvgNumber(center().y()),
                 formatSvgNumber(end.x()), formatSvgNumber(end.y()), formatSvgColor(color()),
                 formatSvgNumber(strokeWidth()));
    return contour() ? svg + contour()->toSvgPath() : svg;
}
