#include "outline.h"

namespace outline {

bool hasOutline(qint64 numberOfSides) {
    return numberOfSides >= 1 && numberOfSides <= kMaxSides;
}

void addClosedOutline(QPainterPath& path, const QList<QPointF>& vertices) {
    if (vertices.isEmpty())
        return;
    path.reserve(path.elementCount() + static_cast<int>(vertices.size()) + 1);
    path.moveTo(vertices.first());
    for (qsizetype i = 1; i < vertices.size(); ++i)
        path.lineTo(vertices[i]);
    path.closeSubpath();
}

void addStroke(QPainterPath& path, const QList<QPointF>& points) {
    if (points.isEmpty())
        return;
    path.reserve(path.elementCount() + static_cast<int>(points.size()) + 1);
    path.moveTo(points.first());
    for (const QPointF& p : points)
        path.lineTo(p);
}

} // namespace outline
