#pragma once

#include "painting_style.h"

#include <QList>
#include <QPointF>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

using Json = nlohmann::ordered_json;

// Reading and writing the values of stored steps. Every reader throws std::invalid_argument
// with a message naming the key when a value is missing or of the wrong type; "missing"
// includes null. Non-finite numbers are refused, so nothing read can poison geometry.
namespace json_fields {

// The value at key, or nothing when the key is absent or null.
const Json* find(const Json& object, const char* key);
const Json& require(const Json& object, const char* key);

void requireObject(const Json& value, const char* what);

quint32 readColor(const Json& object, const char* key);
std::optional<quint32> readOptionalColor(const Json& object, const char* key);

// A stored style name that matches neither style gives nothing.
std::optional<PaintingStyle> readPaintingStyle(const Json& object);
PaintingStyle readRequiredPaintingStyle(const Json& object);
std::optional<TextAlign> readTextAlign(const Json& object);

enum class NumberKind { any, floating };

double readDouble(const Json& object, const char* key, NumberKind kind = NumberKind::any);
double readOptionalDouble(const Json& object, const char* key, double fallback,
                          NumberKind kind = NumberKind::any);
qint64 readInteger(const Json& object, const char* key);
bool readBool(const Json& object, const char* key);
QString readOptionalString(const Json& object, const char* key, const QString& fallback);

// [x, y]; with at least two numbers, the rest ignored.
QPointF readOffset(const Json& object, const char* key, NumberKind kind = NumberKind::any);
// [x, y] where either may be null and then reads as 0.
QPointF readLenientOffset(const Json& object, const char* key);
QList<QPointF> readPoints(const Json& object, const char* key);

Json offsetJson(QPointF offset);
Json pointsJson(const QList<QPointF>& points);
Json stringJson(const QString& text);
QString styleName(PaintingStyle style);
QString alignName(TextAlign align);

} // namespace json_fields
