#pragma once

#include "json_members.h"
#include "json_view.h"
#include "painting_style.h"

#include <QList>
#include <QPointF>
#include <QString>

#include <optional>

// Reading and writing the values of stored steps. Every reader throws std::invalid_argument
// with a message naming the key when a value is missing or of the wrong type; "missing"
// includes null. Non-finite numbers are refused, so nothing read can poison geometry.
namespace json_fields {

// The value at key, or nothing when the key is absent or null.
std::optional<JsonView> find(const JsonMembers& object, const char* key);
JsonView require(const JsonMembers& object, const char* key);

void requireObject(JsonView value, const char* what);

quint32 readColor(const JsonMembers& object, const char* key);
std::optional<quint32> readOptionalColor(const JsonMembers& object, const char* key);

// A stored style name that matches neither style gives nothing.
std::optional<PaintingStyle> readPaintingStyle(const JsonMembers& object);
PaintingStyle readRequiredPaintingStyle(const JsonMembers& object);
std::optional<TextAlign> readTextAlign(const JsonMembers& object);

enum class NumberKind { any, floating };

double readDouble(const JsonMembers& object, const char* key, NumberKind kind = NumberKind::any);
double readOptionalDouble(const JsonMembers& object, const char* key, double fallback,
                          NumberKind kind = NumberKind::any);
qint64 readInteger(const JsonMembers& object, const char* key);
bool readBool(const JsonMembers& object, const char* key);
QString readOptionalString(const JsonMembers& object, const char* key, const QString& fallback);

// [x, y]; with at least two numbers, the rest ignored.
QPointF readOffset(const JsonMembers& object, const char* key, NumberKind kind = NumberKind::any);
// [x, y] where either may be null and then reads as 0.
QPointF readLenientOffset(const JsonMembers& object, const char* key);
QList<QPointF> readPoints(const JsonMembers& object, const char* key);

Json offsetJson(QPointF offset);
Json pointsJson(const QList<QPointF>& points);
Json stringJson(const QString& text);
QString styleName(PaintingStyle style);
QString alignName(TextAlign align);

} // namespace json_fields
