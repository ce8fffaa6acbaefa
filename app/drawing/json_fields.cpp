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

double toDouble(const Json& value, const char* key, NumberKind kind) {
    if (!value.is_number() || (kind == NumberKind::floating && !value.is_number_float()))
        fail(key,
             kind == NumberKind::floating ? "must be a floating-point number" : "must be a number");
    const double number = value.get<double>();
    if (!std::isfinite(number))
        fail(key, "must be a finite number");
    return number;
}

constexpr std::array kStyleNames{"PaintingStyle.fill", "PaintingStyle.stroke"};
constexpr std::array kAlignNames{"TextAlign.left",    "TextAlign.right", "TextAlign.center",
                                 "TextAlign.justify", "TextAlign.start", "TextAlign.end"};

template <typename Enum, std::size_t N>
std::optional<Enum> enumByName(const Json* value, const std::array<const char*, N>& names) {
    if (!value || !value->is_string())
        return std::nullopt;
    const std::string& text = value->get_ref<const std::string&>();
    for (std::size_t i = 0; i < N; ++i) {
        if (text == names[i])
            return static_cast<Enum>(i);
    }
    return std::nullopt;
}

} // namespace

const Json* find(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

const Json& require(const Json& object, const char* key) {
    const Json* value = find(object, key);
    if (!value)
        fail(key, "is missing");
    return *value;
}

void requireObject(const Json& value, const char* what) {
    if (!value.is_object())
        throw std::invalid_argument(std::string(what) + " must be a JSON object");
}

quint32 readColor(const Json& object, const char* key) {
    const Json& value = require(object, key);
    if (value.is_number_unsigned())
        return static_cast<quint32>(value.get<std::uint64_t>());
    if (value.is_number_integer())
        return static_cast<quint32>(static_cast<std::uint64_t>(value.get<std::int64_t>()));
    fail(key, "must be an integer");
}

std::optional<quint32> readOptionalColor(const Json& object, const char* key) {
    if (!find(object, key))
        return std::nullopt;
    return readColor(object, key);
}

std::optional<PaintingStyle> readPaintingStyle(const Json& object) {
    return enumByName<PaintingStyle>(find(object, "paintingStyle"), kStyleNames);
}

PaintingStyle readRequiredPaintingStyle(const Json& object) {
    if (const auto style = readPaintingStyle(object))
        return *style;
    fail("paintingStyle", "must name a painting style");
}

std::optional<TextAlign> readTextAlign(const Json& object) {
    return enumByName<TextAlign>(find(object, "textAlign"), kAlignNames);
}

double readDouble(const Json& object, const char* key, NumberKind kind) {
    return toDouble(require(object, key), key, kind);
}

double readOptionalDouble(const Json& object, const char* key, double fallback, NumberKind kind) {
    const Json* value = find(object, key);
    return value ? toDouble(*value, key, kind) : fallback;
}

qint64 readInteger(const Json& object, const char* key) {
    const Json& value = require(object, key);
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()))
            fail(key, "is too large");
        return static_cast<qint64>(number);
    }
    if (!value.is_number_integer())
        fail(key, "must be an integer");
    return value.get<std::int64_t>();
}

bool readBool(const Json& object, const char* key) {
    const Json& value = require(object, key);
    if (!value.is_boolean())
        fail(key, "must be a boolean");
    return value.get<bool>();
}

QString readOptionalString(const Json& object, const char* key, const QString& fallback) {
    const Json* value = find(object, key);
    if (!value)
        return fallback;
    if (!value->is_string())
        fail(key, "must be a string");
    return QString::fromStdString(value->get_ref<const std::string&>());
}

QPointF readOffset(const Json& object, const char* key, NumberKind kind) {
    const Json& value = require(object, key);
    if (!value.is_array() || value.size() < 2)
        fail(key, "must be an array of two numbers");
    return {toDouble(value[0], key, kind), toDouble(value[1], key, kind)};
}

QPointF readLenientOffset(const Json& object, const char* key) {
    const Json& value = require(object, key);
    if (!value.is_array() || value.size() < 2)
        fail(key, "must be an array of two numbers");
    const auto coordinate = [key](const Json& c) {
        return c.is_null() ? 0.0 : toDouble(c, key, NumberKind::any);
    };
    return {coordinate(value[0]), coordinate(value[1])};
}

QList<QPointF> readPoints(const Json& object, const char* key) {
    const Json& value = require(object, key);
    if (!value.is_array())
        fail(key, "must be an array of points");
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(value.size()));
    for (const Json& point : value) {
        if (!point.is_array() || point.size() < 2)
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
