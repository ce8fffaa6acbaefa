/*
 * Paints the same path twice under the same settings, once with path_drawing::draw() and once with
 * QPainter::drawPath(), and requires identical images. Qt's own result is thus the expected value,
 * and no pixel positions are written down. Fixed tables cover awkward strokes, outlines, curves
 * and several runs, while a seeded generator adds a wide mix of straight runs. A separate table
 * checks which paths isStraightRun() accepts.
 */
#include "drawing/outline.h"
#include "render/path_drawing.h"

#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTest>

#include <functional>

namespace {

// Small enough to paint thousands of times. The random corners are spread a little wider, so some
// runs cross its edges.
constexpr QSize kCanvas(120, 90);

// A run built as strokes are, closed as outlines are.
QPainterPath run(const QList<QPointF>& corners, bool close) {
    QPainterPath path;
    outline::addStroke(path, corners);
    // Closing adds a segment back to the first corner if the run does not already end there, and
    // joins the two ends instead of capping them.
    if (close)
        path.closeSubpath();
    return path;
}

// The colour is translucent on purpose: pixels painted twice come out darker, so a stroke put
// together from overlapping pieces would not match. A width of 0 gives Qt's hairline, one pixel
// wide at any scale.
QPen penOf(double width, Qt::PenJoinStyle join = Qt::SvgMiterJoin) {
    QPen pen(QColor(20, 90, 200, 180), width, Qt::SolidLine, Qt::FlatCap, join);
    pen.setMiterLimit(4);
    return pen;
}

using Setup = std::function<void(QPainter&)>;

// Both calls of a comparison must differ in fromCorners alone. The setup runs before anything is
// painted, so its clip, transform or composition mode applies to the whole path.
QImage paint(const QPainterPath& path, const QPen& pen, const QBrush& brush, const Setup& setup,
             bool fromCorners) {
    QImage image(kCanvas, QImage::Format_ARGB32_Premultiplied);
    // The opaque white ground makes clearing visible; on a transparent image that mode would
    // change nothing.
    image.fill(Qt::white);
    QPainter canvas(&image);
    canvas.setRenderHint(QPainter::Antialiasing);
    setup(canvas);
    canvas.setPen(pen);
    canvas.setBrush(brush);
    if (fromCorners)
        path_drawing::draw(canvas, path);
    else
        canvas.drawPath(path);
    return image;
}

// A mismatch is recorded as a failure but returns only from this helper, so the calling test
// carries on with its next setting.
void comparePixels(
    const QPainterPath& path, const QPen& pen, const QBrush& brush,
    const Setup& setup = [](QPainter&) {}) {
    QCOMPARE(paint(path, pen, brush, setup, true), paint(path, pen, brush, setup, false));
}

// Gives 2 to 61 corners, with x from -10 to 130 and y from -10 to 100, which is 10 beyond the
// canvas on each side. The order of the random calls matters: one more or one fewer changes all
// paths that follow.
QList<QPointF> randomCorners(QRandomGenerator& random) {
    QList<QPointF> corners;
    const int count = 2 + random.bounded(60);
    for (int i = 0; i < count; ++i)
        corners.append({random.bounded(140.0) - 10, random.bounded(110.0) - 10});
    // One list in four returns to its start without being closed as a path, a case where caps and
    // joins are easily mixed up.
    if (random.bounded(4) == 0)
        corners.append(corners.first());
    // One longer list in four begins with a segment of no length. A list of just two corners is
    // left alone, since it would shrink to a single point.
    if (random.bounded(4) == 0 && corners.size() > 2)
        corners[1] = corners[0];
    return corners;
}

} // namespace

class TestPathDrawing : public QObject {
    Q_OBJECT

private slots:
    void recognisesOnlyRunsOfStraightSegments_data() {
        QTest::addColumn<QPainterPath>("path");
        QTest::addColumn<bool>("straight");
        QPainterPath curved;
        curved.moveTo(0, 0);
        curved.lineTo(5, 5);
        curved.quadTo(10, 0, 20, 5);
        // Every piece is straight, yet the second run starts with a move of its own, so the path
        // as a whole must be refused.
        QPainterPath twoRuns = run({{0, 0}, {5, 5}, {9, 1}}, false);
        twoRuns.addPath(run({{20, 0}, {25, 5}, {29, 1}}, false));
        QPainterPath ellipse;
        ellipse.addEllipse(QRectF(0, 0, 10, 5));
        QTest::newRow("stroke") << run({{0, 0}, {5, 5}, {9, 1}}, false) << true;
        QTest::newRow("closed outline") << run({{0, 0}, {5, 5}, {9, 1}}, true) << true;
        // A single corner leaves nothing to draw a segment between, so it does not count as a run.
        QTest::newRow("one segment") << run({{3, 3}}, false) << false;
        QTest::newRow("empty") << QPainterPath() << false;
        QTest::newRow("curve") << curved << false;
        QTest::newRow("two runs") << twoRuns << false;
        QTest::newRow("ellipse") << ellipse << false;
    }
    void recognisesOnlyRunsOfStraightSegments() {
        QFETCH(QPainterPath, path);
        QFETCH(bool, straight);
        QCOMPARE(path_drawing::isStraightRun(path), straight);
    }

    void paintsThePixelsOfThePath_data() {
        QTest::addColumn<QPainterPath>("path");
        QTest::addColumn<QPen>("pen");
        QTest::addColumn<QBrush>("brush");
        const QList<QPointF> zigzag{{10, 10}, {40, 70}, {60, 15}, {100, 80}, {110, 20}};
        const QList<QPointF> star{{60, 5},  {70, 35}, {110, 40}, {75, 55}, {90, 88},
                                  {60, 65}, {30, 88}, {45, 55},  {10, 40}, {50, 35}};
        const QBrush fill(QColor(200, 40, 40, 200));
        QTest::newRow("open stroke") << run(zigzag, false) << penOf(3) << QBrush();
        QTest::newRow("open hairline") << run(zigzag, false) << penOf(0) << QBrush();
        QTest::newRow("open one pixel") << run(zigzag, false) << penOf(1) << QBrush();
        QTest::newRow("open thin") << run(zigzag, false) << penOf(0.5) << QBrush();
        QTest::newRow("open round joins")
            << run(zigzag, false) << penOf(7, Qt::RoundJoin) << QBrush();
        // Filling treats an open run as if its ends were joined, although no segment joins them.
        QTest::newRow("open filled") << run(zigzag, false) << QPen(Qt::NoPen) << fill;
        QTest::newRow("open filled and stroked") << run(zigzag, false) << penOf(2) << fill;
        QTest::newRow("closed stroke") << run(star, true) << penOf(4) << QBrush();
        QTest::newRow("closed hairline") << run(star, true) << penOf(0) << QBrush();
        QTest::newRow("closed one pixel") << run(star, true) << penOf(1) << QBrush();
        QTest::newRow("closed filled") << run(star, true) << QPen(Qt::NoPen) << fill;
        QTest::newRow("closed filled and stroked") << run(star, true) << penOf(3) << fill;
        QPainterPath winding = run(star, true);
        // Paths use the odd-even rule unless told otherwise, so this row needs the other rule to
        // be respected.
        winding.setFillRule(Qt::WindingFill);
        QTest::newRow("winding fill") << winding << QPen(Qt::NoPen) << fill;
        QTest::newRow("ends on its start unclosed")
            << run(star + QList<QPointF>{star.first()}, false) << penOf(5) << QBrush();
        // The end lies 1e-9 from the start: too close to see, yet a different point. Whether such
        // ends are joined or capped has to come out as in drawPath().
        QTest::newRow("ends beside its start")
            << run(star + QList<QPointF>{star.first() + QPointF(1e-9, 0)}, false) << penOf(5)
            << QBrush();
        // Segments of no length have no direction from which to work out a join.
        QTest::newRow("repeated corners")
            << run({{10, 10}, {10, 10}, {50, 50}, {50, 50}, {90, 10}}, false) << penOf(6)
            << QBrush();
        // The run turns by 180 degrees, where a pointed join would have no end, so the miter limit
        // has to step in.
        QTest::newRow("back on itself")
            << run({{10, 40}, {100, 40}, {20, 40}}, false) << penOf(5) << QBrush();
        // The corners lie thousands of units outside a canvas of 120 x 90, and only short
        // stretches of the run can be seen.
        QTest::newRow("far outside")
            << run({{-5000, -5000}, {5000, 60}, {-4000, 80}}, false) << penOf(3) << QBrush();
    }
    void paintsThePixelsOfThePath() {
        QFETCH(QPainterPath, path);
        QFETCH(QPen, pen);
        QFETCH(QBrush, brush);
        comparePixels(path, pen, brush);
        // Only rows 30 to 49 can be painted, so the runs enter and leave the clip, some of them
        // several times.
        comparePixels(path, pen, brush, [](QPainter& canvas) {
            canvas.setClipRect(QRect(0, 30, kCanvas.width(), 20));
        });
        comparePixels(path, pen, brush, [](QPainter& canvas) {
            canvas.translate(-7.25, 3.5);
            canvas.rotate(12);
        });
        // At this scale a pen of width 1 covers 0.4 pixels, while the hairline keeps its one
        // pixel.
        comparePixels(path, pen, brush, [](QPainter& canvas) { canvas.scale(0.4, 0.4); });
        // Clearing ignores the colours and makes covered pixels transparent, by their coverage
        // along smoothed edges.
        comparePixels(path, pen, brush, [](QPainter& canvas) {
            canvas.setCompositionMode(QPainter::CompositionMode_Clear);
        });
    }

    void paintsThePixelsOfRandomPaths() {
        // The fixed seed gives the same 400 paths in every run, so a failure can be repeated.
        QRandomGenerator random(20261215);
        const QList<double> widths{0, 0.5, 1, 1.5, 3, 12};
        for (int i = 0; i < 400; ++i) {
            const QList<QPointF> corners = randomCorners(random);
            const QPainterPath path = run(corners, random.bounded(2) == 0);
            const QPen pen = random.bounded(3) == 0 ? QPen(Qt::NoPen)
                                                    : penOf(widths[random.bounded(widths.size())]);
            // Without a pen there is always a brush, and with a pen in one case of four, so no
            // round is left with nothing to paint with.
            const QBrush brush = pen.style() == Qt::NoPen || random.bounded(4) == 0
                                     ? QBrush(QColor(30, 160, 60, 170))
                                     : QBrush();
            // The band may start as low as row 89 and then hangs over the bottom edge, leaving one
            // row to paint.
            const int band = random.bounded(kCanvas.height());
            comparePixels(path, pen, brush, [band](QPainter& canvas) {
                canvas.setClipRect(QRect(0, band, kCanvas.width(), 17));
            });
        }
    }

    // Paths that are not a single straight run must still come out of draw() as drawPath() paints
    // them.
    void paintsCurvesAndSeveralRunsAsThePath_data() {
        QTest::addColumn<QPainterPath>("path");
        QPainterPath ellipse;
        ellipse.addEllipse(QRectF(20, 15, 70, 40));
        QPainterPath curve;
        curve.moveTo(10, 80);
        curve.cubicTo(30, -20, 80, 120, 110, 10);
        QPainterPath runs = run({{5, 5}, {50, 60}, {90, 20}}, true);
        runs.addPath(run({{30, 70}, {110, 85}, {70, 40}}, false));
        QTest::newRow("ellipse") << ellipse;
        QTest::newRow("turned ellipse") << QTransform().rotate(33).map(ellipse);
        QTest::newRow("curve") << curve;
        QTest::newRow("several runs") << runs;
    }
    void paintsCurvesAndSeveralRunsAsThePath() {
        QFETCH(QPainterPath, path);
        const QBrush fill(QColor(200, 40, 40, 200));
        // Both colours are translucent, so a stroke painted below the fill instead of above it
        // would change the mixed colour.
        for (const double width : {0.0, 1.0, 4.0}) {
            comparePixels(path, penOf(width), QBrush());
            comparePixels(path, penOf(width), fill);
        }
        comparePixels(path, QPen(Qt::NoPen), fill);
    }
};

QTEST_MAIN(TestPathDrawing)
#include "test_path_drawing.moc"
