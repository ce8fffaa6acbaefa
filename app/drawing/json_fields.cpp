#include "json_fields.h"

#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace json_fields {
namespace {

[[noreturn]] void fail(const char* key, const char* expectation) {
    throw std::invalid_argument(std::string("\"") + key + "\" " + expectation);
}

double toDouble(JsonView value, const char* key, NumberKind kind) {
    if (!value.isNumber() || (kind == NumberKind::floating && !value.isFloat()))
        fail(key,
             kind == NumberKind::floating ? "must be a floating-point number" : "must be a number");
    const double number = value.toDouble();
    if (!std::isfinite(number))
        fail(key, "must be a finite number");
    return number;
}

constexpr std::array kStyleNames{"PaintingStyle.fill", "PaintingStyle.stroke"};
constexpr std::array kAlignNames{"TextAlign.left",    "TextAlign.right", "TextAlign.center",
                                 "TextAlign.justify", "TextAlign.start", "TextAlign.end"};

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

} // namespace

std::optional<JsonView> find(JsonView object, const char* key) {
    const std::optional<JsonView> value = object.member(key);
    if (!value || value->isNull())
        return std::nullopt;
    return value;
}

JsonView require(JsonView object, const char* key) {
    const std::optional<JsonView> value = find(object, key);
    if (!value)
        fail(key, "is missing");
    return *value;
}

void requireObject(JsonView value, const char* what) {
    if (!value.isObject())
        throw std::invalid_argument(std::string(what) + " must be a JSON object");
}

quint32 readColor(JsonView object, const char* key) {
    const JsonView value = require(object, key);
    if (!value.isInteger())
        fail(key, "must be an integer");
    // A negative colour keeps its bits, as the colour's unsigned value.
    return static_cast<quint32>(value.toUnsigned());
}

std::optional<quint32> readOptionalColor(JsonView object, const char* key) {
    if (!find(object, key))
        return std::nullopt;
    return readColor(object, key);
}

std::optional<PaintingStyle> readPaintingStyle(JsonView object) {
    return enumByName<PaintingStyle>(find(object, "paintingStyle"), kStyleNames);
}

PaintingStyle readRequiredPaintingStyle(JsonView object) {
    if (const auto style = readPaintingStyle(object))
        return *style;
    fail("paintingStyle", "must name a painting style");
}

std::optional<TextAlign> readTextAlign(JsonView object) {
    return enumByName<TextAlign>(find(object, "textAlign"), kAlignNames);
}

double readDouble(JsonView object, const char* key, NumberKind kind) {
    return toDouble(require(object, key), key, kind);
}

double readOptionalDouble(JsonView object, const char* key, double fallback, NumberKind kind) {
    const std::optional<JsonView> value = find(object, key);
    return value ? toDouble(*value, key, kind) : fallback;
}

qint64 readInteger(JsonView object, const char* key) {
    const JsonView value = require(object, key);
    if (value.isLargeUnsigned())
        fail(key, "is too large");
    if (!value.isInteger())
        fail(key, "must be an integer");
    return value.toInteger();
}

bool readBool(JsonView object, const char* key) {
    const JsonView value = require(object, key);
    if (!value.isBool())
        fail(key, "must be a boolean");
    return value.toBool();
}

QString readOptionalString(JsonView object, const char* key, const QString& fallback) {
    const std::optional<JsonView> value = find(object, key);
    if (!value)
        return fallback;
    if (!value->isString())
        fail(key, "must be a string");
    const std::string_view text = value->toString();
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QPointF readOffset(JsonView object, const char* key, NumberKind kind) {
    const JsonView value = require(object, key);
    if (!value.isArray() || value.size() < 2)
        fail(key, "must be an array of two numbers");
    return {toDouble(value[0], key, kind), toDouble(value[1], key, kind)};
}

QPointF readLenientOffset(JsonView object, const char* key) {
    const JsonView value = require(object, key);
    if (!value.isArray() || value.size() < 2)
        fail(key, "must be an array of two numbers");
    const auto coordinate = [key](JsonView c) {
        return c.isNull() ? 0.0 : toDouble(c, key, NumberKind::any);
    };
    return {coordinate(value[0]), coordinate(value[1])};
}

QList<QPointF> readPoints(JsonView object, const char* key) {
    const JsonView value = require(object, key);
    if (!value.isArray())
        fail(key, "must be an array of points");
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(value.size()));
    for (const JsonView point : value) {
        if (!point.isArray() || point.size() < 2)
            fail(key, "must hold points of two numbers");
        points.append(
            {toDouble(point[0], key, NumberKind::any), toDouble(point[1], key, NumberKind::any)});
    }
    return points;
}

Json offsetJson(QPointF offset) {
    return Json::array({offset.x(), offset.y()});
}

Json pointsJson(const QList<QPointF>& points) {
    Json array = Json::array();
    for (const QPointF& p : points)
        array.push_back(offsetJson(p));
    return array;
}

Json stringJson(const QString& text) {
    return text.toStdString();
}

QString styleName(PaintingStyle style) {
    return QString::fromLatin1(kStyleNames[static_cast<std::size_t>(style)]);
}

QString alignName(TextAlign align) {
    return QString::fromLatin1(kAlignNames[static_cast<std::size_t>(align)]);
}

} // namespace json_fields
