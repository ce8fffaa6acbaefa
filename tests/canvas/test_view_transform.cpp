/*
 * Checks the arithmetic of ViewTransform, which maps a document point to the screen as point *
 * zoom + offset. The helper zoomedTo builds a view with a known zoom and offset; the tests then
 * zoom about an anchor, step through levels, fit a page or confine the offset. Results are
 * compared with numbers worked out beforehand, with no allowance for whole-pixel rounding. The
 * zoom must stay between 0.1 and 32 whatever is asked for.
 */
#include "canvas/view_transform.h"

#include <QTest>

#include <cmath>
#include <limits>

namespace {

bool near(QPointF a, QPointF b) {
    return std::abs(a.x() - b.x()) < 1e-9 && std::abs(a.y() - b.y()) < 1e-9;
}

// The zoom comes first, since zooming about a point may move the offset; setOffset then puts in
// the one asked for.
ViewTransform zoomedTo(double zoom, QPointF offset) {
    ViewTransform view;
    view.zoomAbout(zoom, QPointF());
    view.setOffset(offset);
    return view;
}

} // namespace

class ViewTransformTest : public QObject {
    Q_OBJECT

private slots:
    void documentAndScreenConvertBothWays_data();
    void documentAndScreenConvertBothWays();
    void zoomKeepsThePointUnderTheAnchor_data();
    void zoomKeepsThePointUnderTheAnchor();
    void stepsGoThroughTheUsualLevels_data();
    void stepsGoThroughTheUsualLevels();
    void fitCentresThePageInTheViewport_data();
    void fitCentresThePageInTheViewport();
    void confineKeepsThePageReachable_data();
    void confineKeepsThePageReachable();
};

void ViewTransformTest::documentAndScreenConvertBothWays_data() {
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QPointF>("offset");
    QTest::addColumn<QPointF>("document");
    QTest::addColumn<QPointF>("screen");
    QTest::newRow("100 % at the origin") << 1.0 << QPointF() << QPointF(30, 40) << QPointF(30, 40);
    // 30 + 41 = 71 and 40 - 200 = -160; at 400 % below, 2.5 * 4 + 10 = 20.
    QTest::newRow("100 % scrolled")
        << 1.0 << QPointF(41, -200) << QPointF(30, 40) << QPointF(71, -160);
    QTest::newRow("400 %") << 4.0 << QPointF(10, 20) << QPointF(2.5, 1) << QPointF(20, 24);
    QTest::newRow("25 %") << 0.25 << QPointF(-5, 7) << QPointF(100, 40) << QPointF(20, 17);
    QTest::newRow("limit 10 %") << 0.1 << QPointF() << QPointF(1000, 3) << QPointF(100, 0.3);
    QTest::newRow("limit 3200 %") << 32.0 << QPointF(1, 1) << QPointF(0.5, 0.25) << QPointF(17, 9);
}

void ViewTransformTest::documentAndScreenConvertBothWays() {
    QFETCH(double, zoom);
    QFETCH(QPointF, offset);
    QFETCH(QPointF, document);
    QFETCH(QPointF, screen);
    const ViewTransform view = zoomedTo(zoom, offset);
    QVERIFY(near(view.toScreen(document), screen));
    QVERIFY(near(view.toDocument(screen), document));
    // The offset moves a rectangle but does not change its size, and a bare length, as in the last
    // check, is only divided by the zoom.
    const QRectF shown = view.toScreen(QRectF(document, QSizeF(8, 4)));
    QVERIFY(near(shown.topLeft(), screen));
    QCOMPARE(shown.size(), QSizeF(8 * zoom, 4 * zoom));
    QVERIFY(near(view.toDocument(shown).bottomRight(), document + QPointF(8, 4)));
    QCOMPARE(view.toDocument(10.0), 10.0 / zoom);
}

void ViewTransformTest::zoomKeepsThePointUnderTheAnchor_data() {
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<double>("reached");
    QTest::newRow("in") << 1.0 << 2.5 << 2.5;
    QTest::newRow("out") << 4.0 << 0.3 << 0.3;
    // The anchor must hold with the zoom reached, not the one asked for: document x (333 - 41) / 8
    // = 36.5 stays at 333 with the offset 333 - 36.5 * 32 = -835.
    QTest::newRow("held at the largest") << 8.0 << 100.0 << 32.0;
    QTest::newRow("held at the smallest") << 0.5 << 0.001 << 0.1;
    QTest::newRow("zero is the smallest") << 1.0 << 0.0 << 0.1;
    QTest::newRow("infinity is the largest")
        << 1.0 << std::numeric_limits<double>::infinity() << 32.0;
    // NaN compares false with both limits, so clamping alone would not stop it; the view has to
    // stay as it was.
    QTest::newRow("no number changes nothing")
        << 2.0 << std::numeric_limits<double>::quiet_NaN() << 2.0;
}

void ViewTransformTest::zoomKeepsThePointUnderTheAnchor() {
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(double, reached);
    ViewTransform view = zoomedTo(from, QPointF(41, 41));
    const QPointF anchor(333, 222);
    const QPointF held = view.toDocument(anchor);
    view.zoomAbout(to, anchor);
    QCOMPARE(view.zoom(), reached);
    QVERIFY(near(view.toScreen(held), anchor));
}

void ViewTransformTest::stepsGoThroughTheUsualLevels_data() {
    QTest::addColumn<double>("zoom");
    QTest::addColumn<double>("next");
    QTest::addColumn<double>("previous");
    QTest::newRow("100 %") << 1.0 << 1.5 << 2.0 / 3;
    QTest::newRow("between levels") << 0.7 << 1.0 << 2.0 / 3;
    // This is 1/3 but for a rounding error. It has to count as that level, or one direction could
    // step to 1/3 itself and seem to do nothing.
    QTest::newRow("a level reached by arithmetic") << 0.1 * 3 / 0.9 << 0.5 << 0.25;
    QTest::newRow("largest") << 32.0 << 32.0 << 24.0;
    QTest::newRow("smallest") << 0.1 << 0.125 << 0.1;
}

void ViewTransformTest::stepsGoThroughTheUsualLevels() {
    QFETCH(double, zoom);
    QFETCH(double, next);
    QFETCH(double, previous);
    QCOMPARE(ViewTransform::nextLevel(zoom), next);
    QCOMPARE(ViewTransform::previousLevel(zoom), previous);
    ViewTransform view = zoomedTo(zoom, QPointF());
    view.zoomInAbout(QPointF(10, 10));
    QCOMPARE(view.zoom(), next);
    QVERIFY(near(view.toDocument(QPointF(10, 10)), QPointF(10, 10) / zoom));
    view.zoomOutAbout(QPointF(10, 10));
    // Stepping back does not return to a zoom between levels: 0.7 goes in to 1.0 and then out to
    // 2/3.
    QCOMPARE(view.zoom(), ViewTransform::previousLevel(next));
}

void ViewTransformTest::fitCentresThePageInTheViewport_data() {
    QTest::addColumn<QSizeF>("page");
    QTest::addColumn<QSizeF>("viewport");
    QTest::addColumn<double>("zoom");
    // An A3 page in a window's canvas: its height decides.
    QTest::newRow("A3 portrait") << QSizeF(1123, 1587) << QSizeF(1240, 600) << 560.0 / 1587;
    QTest::newRow("wide page") << QSizeF(2000, 500) << QSizeF(1040, 800) << 0.5;
    QTest::newRow("tiny page held at the largest zoom")
        << QSizeF(2, 1) << QSizeF(1040, 800) << 32.0;
    QTest::newRow("huge page held at the smallest zoom")
        << QSizeF(100000, 100000) << QSizeF(1040, 800) << 0.1;
}

void ViewTransformTest::fitCentresThePageInTheViewport() {
    QFETCH(QSizeF, page);
    QFETCH(QSizeF, viewport);
    QFETCH(double, zoom);
    ViewTransform view;
    view.fit(page, viewport, 20);
    QCOMPARE(view.zoom(), zoom);
    // The page must be centred even where a limit replaced the fitted zoom: the huge one is 10000
    // pixels wide at 0.1 and reaches far beyond the viewport.
    const QPointF centre = view.toScreen(QRectF(QPointF(), page)).center();
    QVERIFY(near(centre, QPointF(viewport.width() / 2, viewport.height() / 2)));
}

void ViewTransformTest::confineKeepsThePageReachable_data() {
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QPointF>("offset");
    QTest::addColumn<QPointF>("confined");
    // A 400 x 300 page in a 1000 x 500 viewport with 16 before it and 2 after it.
    QTest::newRow("fits: stays where it was as long as all of it shows")
        << 1.0 << QPointF(300, -50) << QPointF(300, 16);
    // The offset may run from 16 to 1000 - 2 - 400 = 598 across and to 500 - 2 - 300 = 198 down,
    // so both parts stop at the far end.
    QTest::newRow("fits: pulled back from the far side")
        << 1.0 << QPointF(900, 400) << QPointF(598, 198);
    // Across, 800 still fits. Down, 600 does not, and the offset may run from 500 - 2 - 600 = -102
    // to 16, so -40.4 is kept with its fraction.
    QTest::newRow("taller than the viewport: scrolls within its margins")
        << 2.0 << QPointF(16, -40.4) << QPointF(16, -40.4);
    QTest::newRow("scrolled past its far end")
        << 4.0 << QPointF(-5000, -5000) << QPointF(1000 - 2 - 1600, 500 - 2 - 1200);
    QTest::newRow("scrolled before its start") << 4.0 << QPointF(300, 200) << QPointF(16, 16);
    // NaN has no nearest end of the range, so it must not pass through; both parts have to land on
    // the margin before the page.
    QTest::newRow("an offset that is no number")
        << 4.0 << QPointF(qQNaN(), qInf()) << QPointF(16, 16);
}

void ViewTransformTest::confineKeepsThePageReachable() {
    QFETCH(double, zoom);
    QFETCH(QPointF, offset);
    QFETCH(QPointF, confined);
    ViewTransform view;
    view.zoomAbout(zoom, QPointF());
    view.setOffset(offset);
    view.confine(QSizeF(400, 300), QSizeF(1000, 500), 16, 2);
    QCOMPARE(view.offset(), confined);
}

QTEST_GUILESS_MAIN(ViewTransformTest)
#include "test_view_transform.moc"
