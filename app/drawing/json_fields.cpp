#include "json_fields.h"

#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

namespace json_fields {
namespace {

// Being noreturn, it lets a caller end on it without returning a value, as
// readRequiredPaintingStyle does.
[[noreturn]] void fail(const char* key, const char* expectation) {
    throw std::invalid_argument(std::string("\"") + key + "\" " + expectation);
}

// With NumberKind::floating a whole number is refused: 3 fails where 3.0 passes.
double toDouble(JsonView value, const char* key, NumberKind kind) {
    if (!value.isNumber() || (kind == NumberKind::floating && !value.isFloat()))
        fail(key,
             kind == NumberKind::floating ? "must be a floating-point number" : "must be a number");
    const double number = value.toDouble();
    // A Json value built in memory can hold NaN or infinity, so the type check alone is not
    // enough.
    if (!std::isfinite(number))
        fail(key, "must be a finite number");
    return number;
}

// A name's index is its enum value, for reading and writing alike. Reordering either side alone
// would change the meaning of stored names.
constexpr std::array kStyleNames{"PaintingStyle.fill", "PaintingStyle.stroke"};
constexpr std::array kAlignNames{"TextAlign.left",    "TextAlign.right", "TextAlign.center",
                                 "TextAlign.justify", "TextAlign.start", "TextAlign.end"};

// A value that is absent, not a string or not in the table gives nothing instead of throwing, so
// the caller chooses between a fallback and an error. The match is exact: "TextAlign.center" is
// found at index 2 and becomes the TextAlign of value 2.
template <typename Enum, std::size_t N>
std::optional<Enum> enumByName(std::optional<JsonView> value,
                               const std::array<const char*, N>& names) {
    if (!value || !value->isString())
        return std::nullopt;
    const std::string_view text = value->toString();
    for (std::size_t i = 0; i < N; ++i) {
        if (text == names[i])
            return static_cast<Enum>(i);
    }
    return std::nullopt;
}

// The first two elements of an array of at least two; walked rather than counted and
// indexed, as points are read by the million.
std::optional<std::pair<JsonView, JsonView>> firstTwo(JsonView value) {
    if (!value.isArray())
        return std::nullopt;
    auto it = value.begin();
    const auto end = value.end();
    if (it == end)
        return std::nullopt;
    const JsonView first = *it;
    // Stepping before comparing catches an array of one element, whose second must not be read.
    if (++it == end)
        return std::nullopt;
    return std::pair{first, *it};
}

} // namespace

std::optional<JsonView> find(const JsonMembers& object, const char* key) {
    const std::optional<JsonView> value = object.member(key);
    if (!value || value->isNull())
        return std::nullopt;
    return value;
}

JsonView require(const JsonMembers& object, const char* key) {
    const std::optional<JsonView> value = find(object, key);
    if (!value)
        fail(key, "is missing");
    return *value;
}

void requireObject(JsonView value, const char* what) {
    if (!value.isObject())
        throw std::invalid_argument(std::string(what) + " must be a JSON object");
}

quint32 readColor(const JsonMembers& object, const char* key) {
    const JsonView value = require(object, key);
    // Tested before converting, because toUnsigned is meant for whole numbers only; 1.0 is refused
    // too.
    if (!value.isInteger())
        fail(key, "must be an integer");
    // A negative colour keeps its bits, as the colour's unsigned value.
    return static_cast<quint32>(value.toUnsigned());
}

// Only an absent or null colour gives nothing; one of the wrong type still throws in readColor.
std::optional<quint32> readOptionalColor(const JsonMembers& object, const char* key) {
    if (!find(object, key))
        return std::nullopt;
    return readColor(object, key);
}

std::optional<PaintingStyle> readPaintingStyle(const JsonMembers& object) {
    return enumByName<PaintingStyle>(find(object, "paintingStyle"), kStyleNames);
}

PaintingStyle readRequiredPaintingStyle(const JsonMembers& object) {
    if (const auto style = readPaintingStyle(object))
        return *style;
    fail("paintingStyle", "must name a painting style");
}

std::optional<TextAlign> readTextAlign(const JsonMembers& object) {
    return enumByName<TextAlign>(find(object, "textAlign"), kAlignNames);
}

double readDouble(const JsonMembers& object, const char* key, NumberKind kind) {
    return toDouble(require(object, key), key, kind);
}

// The fallback stands in for an absent or null member only and is returned unchecked. A member of
// the wrong type throws.
double readOptionalDouble(const JsonMembers& object, const char* key, double fallback,
                          NumberKind kind) {
    const std::optional<JsonView> value = find(object, key);
    return value ? toDouble(*value, key, kind) : fallback;
}

qint64 readInteger(const JsonMembers& object, const char* key) {
    const JsonView value = require(object, key);
    // This must come before the cast in toInteger: 9223372036854775808 also passes isInteger but
    // does not fit a qint64.
    if (value.isLargeUnsigned())
        fail(key, "is too large");
    if (!value.isInteger())
        fail(key, "must be an integer");
    return value.toInteger();
}

bool readBool(const JsonMembers& object, const char* key) {
    const JsonView value = require(object, key);
    if (!value.isBool())
        fail(key, "must be a boolean");
    return value.toBool();
}

QString readOptionalString(const JsonMembers& object, const char* key, const QString& fallback) {
    const std::optional<JsonView> value = find(object, key);
    if (!value)
        return fallback;
    if (!value->isString())
        fail(key, "must be a string");
    // The length is passed along, so a zero character inside the text does not cut it short.
    const std::string_view text = value->toString();
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// [1, 2, 3] reads as (1, 2), while [1] throws.
QPointF readOffset(const JsonMembers& object, const char* key, NumberKind kind) {
    const auto pair = firstTwo(require(object, key));
    if (!pair)
        fail(key, "must be an array of two numbers");
    return {toDouble(pair->first, key, kind), toDouble(pair->second, key, kind)};
}

QPointF readLenientOffset(const JsonMembers& object, const char* key) {
    const auto pair = firstTwo(require(object, key));
    if (!pair)
        fail(key, "must be an array of two numbers");
    // Only the coordinates may be null; a null in place of the whole array has already been
    // refused by require.
    const auto coordinate = [key](JsonView c) {
        return c.isNull() ? 0.0 : toDouble(c, key, NumberKind::any);
    };
    return {coordinate(pair->first), coordinate(pair->second)};
}

QList<QPointF> readPoints(const JsonMembers& object, const char* key) {
    const JsonView value = require(object, key);
    if (!value.isArray())
        fail(key, "must be an array of points");
    QList<QPointF> points;
    // Reserving the full count up front avoids regrowing the list for long strokes.
    points.reserve(static_cast<qsizetype>(value.size()));
    // One bad point refuses the whole list, while an empty array gives an empty list.
    for (const JsonView point : value) {
        const auto pair = firstTwo(point);
        if (!pair)
            fail(key, "must hold points of two numbers");
        points.append({toDouble(pair->first, key, NumberKind::any),
                       toDouble(pair->second, key, NumberKind::any)});
    }
    return points;
}

Json offsetJson(QPointF offset) {
    return Json::array({offset.x(), offset.y()});
}

Json pointsJson(const QList<QPointF>& points) {
    // Starting from an array makes an empty list store as [] and not as null, which readPoints
    // would refuse as missing.
    Json array = Json::array();
    for (const QPointF& p : points)
        array.push_back(offsetJson(p));
    return array;
}

Json stringJson(const QString& text) {
    return text.toStdString();
}

// The style must be one of the table's entries, as the index is not checked.
QString styleName(PaintingStyle style) {
    return QString::fromLatin1(kStyleNames[static_cast<std::size_t>(style)]);
}

QString alignName(TextAlign align) {
    return QString::fromLatin1(kAlignNames[static_cast<std::size_t>(align)]);
}

} // namespace json_fields
