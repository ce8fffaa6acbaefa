/*
 * Checks that thinnedPolyline() drops points from long polylines without moving the line by more
 * than thinningTolerance. Generated point lists go through a path into the function, and
 * largestStray() then walks the original and the thinned points side by side. Limits on the number
 * of kept points catch thinning that does too little or too much. An empty result means that the
 * path was refused, so it is ruled out before the other checks.
 */
#include "render/stroke_thinning.h"

#include <QLineF>
#include <QTest>

#include <cmath>
#include <limits>

namespace {

QPainterPath polylineThrough(const QList<QPointF>& points) {
    QPainterPath path;
    path.addPolygon(QPolygonF(points));
    return path;
}

// The share t is clamped to 0..1, so a point past an end is measured to that end and not to the
// endless line. For (5, 4) and the segment (0, 0) to (2, 0), t is 10 / 4 = 2.5, becomes 1, and the
// distance is 5. A segment of no length counts as its first point.
double distanceToSegment(QPointF point, QLineF segment) {
    const QPointF along = segment.p2() - segment.p1();
    const double squared = QPointF::dotProduct(along, along);
    const double t =
        squared > 0
            ? std::clamp(QPointF::dotProduct(point - segment.p1(), along) / squared, 0.0, 1.0)
            : 0.0;
    const QPointF nearest = segment.p1() + t * along;
    return QLineF(point, nearest).length();
}

// How far the farthest dropped point lies from the segment that replaces it; the kept points
// must be the original's, in order.
double largestStray(const QList<QPointF>& points, const QPolygonF& thinned) {
    double stray = 0;
    // Index of the kept point reached last. With points A, B, C thinned to A, C, it stays 0 while
    // B is measured against AC, then C raises it to 1.
    qsizetype kept = 0;
    for (const QPointF& point : points) {
        if (kept + 1 < thinned.size() && point == thinned[kept + 1]) {
            ++kept;
            continue;
        }
        if (point == thinned[kept])
            continue;
        // Points are left over after the last kept one, so no segment replaces them.
        if (kept + 1 >= thinned.size())
            return std::numeric_limits<double>::infinity();
        stray = std::max(stray, distanceToSegment(point, QLineF(thinned[kept], thinned[kept + 1])));
    }
    // A kept point that was never met is not in the original, or is out of order, which counts as
    // an endless stray.
    return kept + 1 == thinned.size() ? stray : std::numeric_limits<double>::infinity();
}

// Loops of radius about 15 ride on a slow sweep. Neighbouring points are at most about 0.3 apart,
// dense enough that many can go.
QList<QPointF> scribble(int count) {
    QList<QPointF> points;
    for (int k = 0; k < count; ++k) {
        const double t = k * 0.01;
        points.append({300 + 280 * std::sin(t * 0.013) + 15 * std::sin(t),
                       200 + 180 * std::sin(t * 0.031) + 15 * std::cos(t * 1.3)});
    }
    return points;
}

QList<QPointF> straight(int count) {
    QList<QPointF> points;
    for (int k = 0; k < count; ++k)
        points.append({k * 0.1, k * 0.05});
    return points;
}

QList<QPointF> zigzag(int count, double amplitude) {
    QList<QPointF> points;
    for (int k = 0; k < count; ++k)
        points.append({k * 0.2, k % 2 ? amplitude : -amplitude});
    return points;
}

// Out along a line and back over it: the far end must stay.
QList<QPointF> outAndBack(int count) {
    QList<QPointF> points = straight(count);
    // Starts at count - 2 so that the far end is not repeated. The shift of 0.001 keeps points on
    // the way back from equalling those on the way out, which largestStray() compares with ==.
    for (int k = count - 2; k >= 0; --k)
        points.append(points[k] + QPointF(0, 0.001));
    return points;
}

} // namespace

class StrokeThinningTest : public QObject {
    Q_OBJECT

private slots:
    void keepsEveryPointWithinTolerance_data();
    void keepsEveryPointWithinTolerance();
    void refusesWhatIsNotARunOfSegments();
};

void StrokeThinningTest::keepsEveryPointWithinTolerance_data() {
    QTest::addColumn<QList<QPointF>>("points");
    QTest::addColumn<int>("mostKept");
    QTest::addColumn<int>("fewestKept");
    QTest::newRow("a straight run keeps its ends") << straight(5000) << 2 << 2;
    // The limits are wide because the exact number depends on how the points are chosen; they only
    // rule out hardly any thinning or far too much.
    QTest::newRow("a scribble keeps about one point in ten") << scribble(20000) << 4000 << 200;
    QTest::newRow("corners beyond tolerance all stay") << zigzag(5000, 0.5) << 5000 << 5000;
    QTest::newRow("corners within tolerance go") << zigzag(5000, 0.005) << 2 << 2;
    // All points lie almost on one line, so distance to an endless line would let the turn go.
    // Only the two ends and the turn may stay.
    QTest::newRow("the turn of a retraced run stays") << outAndBack(3000) << 3 << 3;
}

void StrokeThinningTest::keepsEveryPointWithinTolerance() {
    QFETCH(QList<QPointF>, points);
    QFETCH(int, mostKept);
    QFETCH(int, fewestKept);
    const QPolygonF thinned = thinnedPolyline(polylineThrough(points));

    // Has to come first: first() and last() must not be called on an empty polygon, and a failed
    // check leaves the test here.
    QVERIFY(!thinned.isEmpty());
    QCOMPARE(thinned.first(), points.first());
    QCOMPARE(thinned.last(), points.last());
    QVERIFY2(thinned.size() <= mostKept && thinned.size() >= fewestKept,
             qPrintable(QString::number(thinned.size())));
    // The tiny extra share allows for rounding, since the distance is worked out here
    // independently of the thinning.
    QVERIFY(largestStray(points, thinned) <= thinningTolerance * (1 + 1e-9));
}

void StrokeThinningTest::refusesWhatIsNotARunOfSegments() {
    QPainterPath curved;
    curved.moveTo(0, 0);
    curved.cubicTo(10, 0, 10, 10, 0, 10);
    QPainterPath twoRuns = polylineThrough(straight(10));
    // Adding a polygon starts a new subpath, so this path has a gap between two runs.
    twoRuns.addPolygon(QPolygonF(zigzag(10, 1.0)));

    QVERIFY(thinnedPolyline(curved).isEmpty());
    QVERIFY(thinnedPolyline(twoRuns).isEmpty());
    QVERIFY(thinnedPolyline(QPainterPath()).isEmpty());
    // One point gives a path with a start and no segment.
    QVERIFY(thinnedPolyline(polylineThrough({{4, 5}})).isEmpty());
}

QTEST_MAIN(StrokeThinningTest)
#include "test_stroke_thinning.moc"
