#pragma once

#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <cmath>

// Helpers for comparing geometry in tests, with messages that show the points.
namespace testing {

inline bool near(QPointF a, QPointF b, double tolerance = 1e-9) {
    return std::abs(a.x() - b.x()) <= tolerance && std::abs(a.y() - b.y()) <= tolerance;
}

inline bool near(const QList<QPointF>& a, const QList<QPointF>& b, double tolerance = 1e-9) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (!near(a[i], b[i], tolerance))
            return false;
    }
    return true;
}

inline QString describe(const QList<QPointF>& points) {
    QStringList parts;
    for (const QPointF& p : points)
        parts << QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y());
    return parts.join(QStringLiteral(", "));
}

// The points of a path made of move-to and line-to elements, in order. The toolkit drops a
// segment to the point where the path already is.
inline QList<QPointF> pathPoints(const QPainterPath& path) {
    QList<QPointF> points;
    if (path.isEmpty())
        return points;
    for (int i = 0; i < path.elementCount(); ++i)
        points << QPointF(path.elementAt(i));
    return points;
}

} // namespace testing

#define COMPARE_POINTS(actual, expected)                                                           \
    QVERIFY2(testing::near((actual), (expected)),                                                  \
             qPrintable(QStringLiteral("got [%1], expected [%2]")                                  \
                            .arg(testing::describe(actual), testing::describe(expected))))
