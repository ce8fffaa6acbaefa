#pragma once

#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QtGlobal>

namespace outline {

// More sides than this build no outline: far beyond what a screen can show, and the
// vertex list would otherwise grow without bound with a stored or typed number.
constexpr qint64 kMaxSides = 100000;

bool hasOutline(qint64 numberOfSides);

// A closed outline through the vertices in order; empty for no vertices.
void addClosedOutline(QPainterPath& path, const QList<QPointF>& vertices);

// An open stroke from the first point through every point, the first one included.
void addStroke(QPainterPath& path, const QList<QPointF>& points);

} // namespace outline
