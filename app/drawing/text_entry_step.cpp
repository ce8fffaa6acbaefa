#include "text_entry_step.h"

#include "json_fields.h"
#include "scaling.h"

TextEntryStep::TextEntryStep(QPointF center, quint32 color, PaintingStyle paintingStyle,
                             double strokeWidth, QString text, QString fontFamily, double fontSize,
                             TextAlign textAlign, QPointF position)
    : DrawStep(StepKind::text, center, color, paintingStyle, strokeWidth), text_(std::move(text)),
      fontFamily_(std::move(fontFamily)), fontSize_(fontSize), textAlign_(textAlign),
      position_(position) {}

// A copy is always a stroke text without contour, whatever the original was.
StepPtr TextEntryStep::clone() const {
    return std::make_shared<TextEntryStep>(center(), color(), PaintingStyle::stroke, strokeWidth(),
                                           text_, fontFamily_, fontSize_, textAlign_, position_);
}

void TextEntryStep::moveBy(QPointF delta, QPointF newPosition) {
    setCenter(center() + delta);
    position_ = newPosition;
}

// Texts keep their proportions: the font grows by the mean of the two factors.
bool TextEntryStep::scaleBy(double sx, double sy) {
    return resize((sx + sy) / 2, sx, sy);
}

bool TextEntryStep::unscaleBy(double sx, double sy) {
    return resize(2 / (sx + sy), 1 / sx, 1 / sy);
}

bool TextEntryStep::resize(double sizeFactor, double sx, double sy) {
    const auto size = scaling::scaled(fontSize_, sizeFactor);
    const QPointF position = scaling::scalePoint(position_, center(), sx, sy);
    if (!size || !scaling::isFinite(position))
        return false;
    fontSize_ = *size;
    position_ = position;
    return true;
}

// Texts keep only what they need to be laid out again: no style, width, rotation or centre.
Json TextEntryStep::toJson() const {
    Json json;
    json["text"] = json_fields::stringJson(text_);
    json["fontFamily"] = json_fields::stringJson(fontFamily_);
    json["fontSize"] = fontSize_;
    json["color"] = color();
    json["textAlign"] = json_fields::stringJson(json_fields::alignName(textAlign_));
    json["position"] = json_fields::offsetJson(position_);
    json["objectType"] = json_fields::stringJson(objectType());
    json["contour"] = contour() ? contour()->toJson() : Json();
    // Its rotate steps cannot always give its rotation back: undoing its deletion after
    // reopening brings it back without them, and steps on several layers replay out of order.
    json["rotation"] = rotation();
    return json;
}

std::shared_ptr<TextEntryStep> TextEntryStep::fromJson(JsonView json, int depth) {
    namespace jf = json_fields;
    checkNesting(json, depth);
    const JsonMembers fields(json);
    auto step = std::make_shared<TextEntryStep>(
        QPointF(0, 0), jf::readOptionalColor(fields, "color").value_or(0xFF000000),
        jf::readPaintingStyle(fields).value_or(PaintingStyle::fill),
        jf::readOptionalDouble(fields, "strokeWidth", 1.0),
        jf::readOptionalString(fields, "text", QString()),
        jf::readOptionalString(fields, "fontFamily", QStringLiteral("Arial")),
        jf::readOptionalDouble(fields, "fontSize", 16.0),
        jf::readTextAlign(fields).value_or(TextAlign::start),
        jf::readLenientOffset(fields, "position"));
    readContour<TextEntryStep>(*step, fields, depth);
    return step;
}
