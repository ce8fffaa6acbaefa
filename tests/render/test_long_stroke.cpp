/*
 * Checks which steps isLongStroke() picks out, and that Painter::drawStep() paints such a stroke
 * pixel for pixel like a single outline of its thinned points. The comparison paints the same step
 * twice on equal grey images under the same canvas setup, once through drawStep() and once as one
 * path built from thinnedPolyline(). Its rows vary the translation, clip, scale and device pixel
 * ratio, since these change how the stroke falls on the pixels.
 */
#include "drawing/eraser.h"
#include "drawing/pen.h"
#include "render/long_stroke.h"
#include "render/painter.h"
#include "render/stroke_thinning.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <cmath>

namespace {

// Slow waves carry the curve over the canvas while fast ones of radius 12 make it loop over
// itself. Neighbouring points differ by less than 1 in x and in y, so the points are dense, and
// the curve can leave the 260 by 190 canvas.
QList<QPointF> scribble(int count) {
    QList<QPointF> points;
    for (int k = 0; k < count; ++k) {
        const double t = k * 0.05;
        points.append({150 + 140 * std::sin(t * 0.013) + 12 * std::sin(t),
                       100 + 90 * std::sin(t * 0.031) + 12 * std::cos(t * 1.3)});
    }
    return points;
}

// The list must not be empty because last() is read. The colour is translucent (alpha 0xC0), so a
// spot painted twice would come out different from one painted once.
StepPtr penStroke(const QList<QPointF>& points, PaintingStyle style = PaintingStyle::stroke) {
    auto pen = std::make_shared<Pen>(points.last(), 0xC0336699, style, 4.0, points);
    pen->updatePath();
    return pen;
}

StepPtr eraserStroke(const QList<QPointF>& points) {
    auto eraser =
        std::make_shared<Eraser>(points.last(), 0xFF000000, PaintingStyle::stroke, 6.0, points);
    eraser->updatePath();
    return eraser;
}

// The ratio enlarges the pixel size but not the painter's coordinates: 260 by 190 at ratio 2 holds
// 520 by 380 pixels. The opaque grey gives the eraser something to clear.
QImage blank(QSize size, double ratio) {
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(0xFF808080);
    return image;
}

using Setup = void (*)(QPainter&);

} // namespace

class LongStrokeTest : public QObject {
    Q_OBJECT

private slots:
    void onlyLongRunsOfSegmentsAreLongStrokes_data();
    void onlyLongRunsOfSegmentsAreLongStrokes();
    void tilesPaintWhatTheWholeStrokePaints_data();
    void tilesPaintWhatTheWholeStrokePaints();
};

void LongStrokeTest::onlyLongRunsOfSegmentsAreLongStrokes_data() {
    QTest::addColumn<StepPtr>("step");
    QTest::addColumn<bool>("isLong");
    QTest::newRow("a long pen stroke") << penStroke(scribble(5000)) << true;
    QTest::newRow("a long eraser stroke") << eraserStroke(scribble(5000)) << true;
    QTest::newRow("a short pen stroke") << penStroke(scribble(4000)) << false;
    // Has as many points as the long pen stroke above, so the fill style alone makes the
    // difference.
    QTest::newRow("a long filled pen shape")
        << penStroke(scribble(5000), PaintingStyle::fill) << false;
}

void LongStrokeTest::onlyLongRunsOfSegmentsAreLongStrokes() {
    QFETCH(StepPtr, step);
    QFETCH(bool, isLong);
    QCOMPARE(isLongStroke(*step), isLong);
}

// However the canvas is moved, clipped or scaled, the tiles paint what one outline of the
// thinned stroke paints.
void LongStrokeTest::tilesPaintWhatTheWholeStrokePaints_data() {
    QTest::addColumn<StepPtr>("step");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<Setup>("setup");
    const Setup plain = [](QPainter&) {};
    const Setup moved = [](QPainter& canvas) { canvas.translate(-37, -21); };
    const Setup clipped = [](QPainter& canvas) {
        canvas.translate(-5, 3);
        // The clip is given in the already moved coordinates, so its corner (40, 30) lands at (35,
        // 33) on the image.
        canvas.setClipRect(QRect(40, 30, 170, 77));
    };
    const Setup scaled = [](QPainter& canvas) { canvas.scale(1.5, 1.5); };
    const Setup halfMoved = [](QPainter& canvas) { canvas.translate(0.5, 0); };
    const StepPtr pen = penStroke(scribble(20000));
    QTest::newRow("plain") << pen << 1.0 << plain;
    QTest::newRow("moved") << pen << 1.0 << moved;
    QTest::newRow("moved and clipped") << pen << 1.0 << clipped;
    QTest::newRow("twice the pixels") << pen << 2.0 << moved;
    QTest::newRow("scaled") << pen << 1.0 << scaled;
    QTest::newRow("moved half a pixel") << pen << 1.0 << halfMoved;
    QTest::newRow("an eraser") << eraserStroke(scribble(20000)) << 1.0 << moved;
    QList<QPointF> closed = scribble(20000);
    closed.append(closed.first());
    QTest::newRow("a stroke ending where it began") << penStroke(closed) << 1.0 << plain;
}

void LongStrokeTest::tilesPaintWhatTheWholeStrokePaints() {
    QFETCH(StepPtr, step);
    QFETCH(double, ratio);
    QFETCH(Setup, setup);
    const QSize size(260, 190);
    QImage tiled = blank(size, ratio);
    {
        // The block ends the painter before the image is compared. prepare() and setup() run in
        // the same order in both blocks, so the way of drawing is all that differs.
        QPainter canvas(&tiled);
        Painter::prepare(canvas);
        setup(canvas);
        Painter::drawStep(canvas, *step);
    }
    QImage whole = blank(size, ratio);
    {
        QPainter canvas(&whole);
        Painter::prepare(canvas);
        setup(canvas);
        QPainterPath path;
        // The reference uses the thinned points rather than the step's full path, because thinning
        // itself may change pixels and is not what is tested here.
        path.addPolygon(thinnedPolyline(step->path()));
        Painter::pathPaint(*step).drawPath(canvas, path);
    }
    QVERIFY(tiled == whole);
}

QTEST_MAIN(LongStrokeTest)
#include "test_long_stroke.moc"
