/*
 * Reads the look of a drawn object into a StepStyle value, compares it and puts it back. A style
 * may come from a different kind of object, so fittedTo() first swaps the parts the object cannot
 * take for its current ones; both isShownBy() and apply() rely on that. The JSON functions store
 * the same value, leaving out the optional parts that are absent.
 */
#include "step_style.h"

#include "json_fields.h"
#include "json_members.h"
#include "step.h"
#include "text_entry_step.h"

#include <stdexcept>
#include <string>

namespace step_style {
namespace {

// These are the closed shapes for which fill or stroke is a choice; other kinds keep the painting
// style they have.
bool hasInside(const DrawStep& object) {
    const StepKind kind = object.kind();
    return kind == StepKind::roundShape || kind == StepKind::polygon || kind == StepKind::star;
}

// A text is painted in its colour alone; its stroke is neither drawn nor stored.
bool hasStroke(const DrawStep& object) {
    return object.kind() != StepKind::text;
}

// The kind tag stands in for a dynamic_cast, so StepKind::text must be carried by TextEntryStep
// objects alone.
const TextEntryStep* asText(const DrawStep& object) {
    return object.kind() == StepKind::text ? static_cast<const TextEntryStep*>(&object) : nullptr;
}

void applyText(TextEntryStep& text, const TextStyle& style) {
    text.setText(style.text);
    text.setFontFamily(style.fontFamily);
    text.setFontSize(style.fontSize);
    text.setTextAlign(style.textAlign);
}

QString readString(const JsonMembers& json, const char* key) {
    const JsonView value = json_fields::require(json, key);
    if (!value.isString())
        throw std::invalid_argument(std::string("\"") + key + "\" must be a string");
    const std::string_view text = value.toString();
    // The length is passed along because a string_view need not end in a zero byte.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::optional<TextStyle> readTextStyle(const JsonMembers& json) {
    // The "text" key decides whether there is a text style at all. Once it is present, the font
    // family, size and alignment are required too.
    if (!json_fields::find(json, "text"))
        return std::nullopt;
    const auto align = json_fields::readTextAlign(json);
    if (!align)
        throw std::invalid_argument("\"textAlign\" must name a text alignment");
    return TextStyle{readString(json, "text"), readString(json, "fontFamily"),
                     json_fields::readDouble(json, "fontSize"), *align};
}

} // namespace

// Erasers, images and the edit kinds are left out.
bool isStylable(const DrawStep& object) {
    const StepKind kind = object.kind();
    return hasInside(object) || kind == StepKind::pen || kind == StepKind::line ||
           kind == StepKind::text;
}

StepStyle of(const DrawStep& object) {
    StepStyle style{object.color(), object.paintingStyle(), object.strokeWidth(), std::nullopt,
                    std::nullopt};
    if (const StepPtr& contour = object.contour())
        style.contourColor = contour->color();
    if (const TextEntryStep* text = asText(object))
        style.text =
            TextStyle{text->text(), text->fontFamily(), text->fontSize(), text->textAlign()};
    return style;
}

StepStyle fittedTo(const DrawStep& object, StepStyle style) {
    const StepStyle current = of(object);
    if (!hasInside(object))
        style.paintingStyle = current.paintingStyle;
    if (!hasStroke(object))
        style.strokeWidth = current.strokeWidth;
    // The contour colour is taken over only when both sides have one. A style without it leaves an
    // existing contour's colour alone, and a shape without a contour does not gain an entry. The
    // text part below follows the same rule.
    if (!current.contourColor || !style.contourColor)
        style.contourColor = current.contourColor;
    if (!current.text || !style.text)
        style.text = current.text;
    return style;
}

bool isShownBy(const DrawStep& object, const StepStyle& style) {
    // Parts that do not apply cannot cause a difference: a pen still shows a style that differs
    // from its own only in painting style.
    return fittedTo(object, style) == of(object);
}

void apply(DrawStep& object, const StepStyle& style) {
    // Fitted before the first setter runs, because fittedTo() reads the object's present values as
    // replacements.
    const StepStyle fitted = fittedTo(object, style);
    object.setColor(fitted.color);
    object.setPaintingStyle(fitted.paintingStyle);
    object.setStrokeWidth(fitted.strokeWidth);
    if (object.kind() == StepKind::text && fitted.text)
        applyText(static_cast<TextEntryStep&>(object), *fitted.text);
    // The rebuild comes after all setters, so the path is made from the new stroke and text
    // values.
    object.updatePath();
    if (const StepPtr& contour = object.contour()) {
        // The contour receives a colour only; its stroke width and painting style stay as they
        // are.
        if (fitted.contourColor)
            contour->setColor(*fitted.contourColor);
        contour->updatePath();
    }
}

Json toJson(const StepStyle& style) {
    namespace jf = json_fields;
    Json json;
    json["color"] = style.color;
    json["paintingStyle"] = jf::stringJson(jf::styleName(style.paintingStyle));
    json["strokeWidth"] = style.strokeWidth;
    if (style.contourColor)
        json["contourColor"] = *style.contourColor;
    // The text fields sit beside the others and not in an object of their own, matching what
    // readTextStyle() looks up.
    if (style.text) {
        json["text"] = jf::stringJson(style.text->text);
        json["fontFamily"] = jf::stringJson(style.text->fontFamily);
        json["fontSize"] = style.text->fontSize;
        json["textAlign"] = jf::stringJson(jf::alignName(style.text->textAlign));
    }
    return json;
}

StepStyle fromJson(JsonView json) {
    namespace jf = json_fields;
    const JsonMembers fields(json);
    // A braced list is evaluated left to right, so with several bad fields the first in this order
    // is the one reported.
    return {jf::readColor(fields, "color"), jf::readRequiredPaintingStyle(fields),
            jf::readDouble(fields, "strokeWidth"), jf::readOptionalColor(fields, "contourColor"),
            readTextStyle(fields)};
}

} // namespace step_style
