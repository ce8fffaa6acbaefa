/*
 * Checks how ViewNavigation places, zooms and scrolls a page, without opening a window. Each test
 * builds its own object and calls setMargins, setPage and setViewport in that order, because the
 * first usable viewport settles the zoom from the page and margins already set. Points are then
 * carried between screen and document through transform(), and the expected zooms and offsets are
 * worked out from the two margins. A test with a matching _data slot runs once for each of its
 * rows.
 */
#include "canvas/view_navigation.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>

namespace {

// Room before the page, as beside the rulers, and after it, as for its border.
constexpr double kBefore = 16;
constexpr double kAfter = 2;

bool near(QPointF a, QPointF b, double within = 0.5) {
    return std::abs(a.x() - b.x()) <= within && std::abs(a.y() - b.y()) <= within;
}

} // namespace

class ViewNavigationTest : public QObject {
    Q_OBJECT

private slots:
    void theFirstViewportPlacesThePage_data();
    void theFirstViewportPlacesThePage();
    void wheelZoomKeepsThePointUnderThePointer_data();
    void wheelZoomKeepsThePointUnderThePointer();
    void manyZoomsAboutOnePointDoNotDrift_data();
    void manyZoomsAboutOnePointDoNotDrift();
    void keysZoomAboutTheCentreAndBack();
    void scrollBarsShowThePageWithItsMargins();
    void nothingChangedTellsNobody();
};

// An A3 page opened in a small window is fitted; a page the window holds is shown at 100 %,
// and later viewports leave the zoom alone.
void ViewNavigationTest::theFirstViewportPlacesThePage_data() {
    QTest::addColumn<QSizeF>("page");
    QTest::addColumn<QSizeF>("viewport");
    QTest::addColumn<double>("zoom");
    // The height decides: (560 - 18) / 1587 is about 0.34, while the width would allow 1232 /
    // 1123, about 1.10.
    QTest::newRow("A3 in 1280 x 720")
        << QSizeF(1123, 1587) << QSizeF(1250, 560) << (560 - (kBefore + kAfter)) / 1587;
    QTest::newRow("small page at 100 %") << QSizeF(529, 374) << QSizeF(1250, 560) << 1.0;
    // Only 1232 pixels are left between the margins, so a page 1233 wide has to shrink to 1232 /
    // 1233.
    QTest::newRow("too wide by a pixel")
        << QSizeF(1233, 100) << QSizeF(1250, 560) << (1250 - (kBefore + kAfter)) / 1233;
}

void ViewNavigationTest::theFirstViewportPlacesThePage() {
    QFETCH(QSizeF, page);
    QFETCH(QSizeF, viewport);
    QFETCH(double, zoom);
    ViewNavigation navigation;
    navigation.setMargins(kBefore, kAfter);
    navigation.setPage(page);
    // A size that is not valid yet must not use up the one placement; the real viewport after it
    // still has to set the zoom.
    navigation.setViewport(QSizeF());
    navigation.setViewport(viewport);
    QCOMPARE(navigation.zoom(), zoom);
    const QRectF shown = navigation.transform().toScreen(QRectF(QPointF(), page));
    const QRectF inside = QRectF(QPointF(), viewport)
                              .adjusted(kBefore, kBefore, -kAfter, -kAfter)
                              .adjusted(-0.5, -0.5, 0.5, 0.5);
    QVERIFY(inside.contains(shown));
    // At 100 % it starts where the rulers start counting.
    if (zoom == 1)
        QCOMPARE(shown.topLeft(), QPointF(kBefore, kBefore));
    // Fitting again into half the viewport would give a smaller zoom, so an unchanged one shows
    // that the page is placed once.
    navigation.setViewport(viewport / 2);
    QCOMPARE(navigation.zoom(), zoom);
}

void ViewNavigationTest::wheelZoomKeepsThePointUnderThePointer_data() {
    QTest::addColumn<double>("factor");
    QTest::addColumn<QPointF>("pointer");
    QTest::newRow("in, middle") << 1.25 << QPointF(400, 300);
    QTest::newRow("in a lot, near a corner") << 16.0 << QPointF(700, 500);
    QTest::newRow("out a little") << 0.8 << QPointF(300, 200);
}

// On a page larger than the viewport at both zooms, the point stays within the half pixel the
// whole-pixel offset allows.
void ViewNavigationTest::wheelZoomKeepsThePointUnderThePointer() {
    QFETCH(double, factor);
    QFETCH(QPointF, pointer);
    ViewNavigation navigation;
    navigation.setMargins(kBefore, kAfter);
    navigation.setPage(QSizeF(2000, 2000));
    navigation.setViewport(QSizeF(800, 600));
    // At 200 % the page is 4000 pixels wide, and at 2.0 * 0.8 still 3200, so keeping it inside the
    // 800 x 600 viewport does not disturb the held point.
    navigation.zoomAbout(2.0, QPointF(400, 300));
    const QPointF held = navigation.transform().toDocument(pointer);
    navigation.zoomBy(factor, pointer);
    QVERIFY(near(navigation.transform().toScreen(held), pointer));
    QCOMPARE(navigation.zoom(), 2.0 * factor);
}

// Each shown offset is rounded to whole pixels, and a page that fits is held inside the
// margins; neither may move the point away for good.
void ViewNavigationTest::manyZoomsAboutOnePointDoNotDrift_data() {
    QTest::addColumn<QSizeF>("page");
    QTest::addColumn<QPointF>("pointed");
    QTest::newRow("larger than the window") << QSizeF(3000, 3000) << QPointF(700, 500);
    // Starts at 522 / 1587, about 0.33 and 369 pixels wide; it outgrows the 1197 pixels between
    // the margins at the sixth zoom.
    QTest::newRow("A3, narrower than the window until zoomed in")
        << QSizeF(1123, 1587) << QPointF(400, 300);
}

void ViewNavigationTest::manyZoomsAboutOnePointDoNotDrift() {
    QFETCH(QSizeF, page);
    QFETCH(QPointF, pointed);
    ViewNavigation navigation;
    navigation.setMargins(kBefore, kAfter);
    navigation.setPage(page);
    navigation.setViewport(QSizeF(1215, 540));
    const QPointF pointer = navigation.transform().toScreen(pointed);
    const QPointF held = navigation.transform().toDocument(pointer);
    // Fourteen factors of 1.25 multiply the zoom by about 22.7. An error of half a pixel kept
    // after the first step would be enlarged about 18 times by the other thirteen, to some 9
    // pixels, far outside the one pixel allowed at the end.
    for (int step = 0; step < 14; ++step) {
        navigation.zoomBy(1.25, pointer);
        // Scroll bars come up once the page is larger than the window.
        if (step == 6)
            navigation.setViewport(QSizeF(1200, 525));
    }
    QVERIFY(navigation.zoom() > 3);
    QVERIFY(near(navigation.transform().toScreen(held), pointer, 1.0));
}

void ViewNavigationTest::keysZoomAboutTheCentreAndBack() {
    ViewNavigation navigation;
    navigation.setMargins(kBefore, kAfter);
    navigation.setPage(QSizeF(529, 374));
    navigation.setViewport(QSizeF(800, 600));
    const QPointF centre(400, 300);
    QCOMPARE(navigation.zoom(), 1.0);
    navigation.zoomIn();
    navigation.zoomIn();
    QCOMPARE(navigation.zoom(), 2.0);
    // Moves the page first, so the next step must keep whatever lies at the centre now.
    navigation.scrollBy(QPointF(100, 100));
    const QPointF middle = navigation.transform().toDocument(centre);
    navigation.zoomIn();
    QCOMPARE(navigation.zoom(), 3.0);
    QVERIFY(near(navigation.transform().toScreen(middle), centre));
    navigation.showActualSize();
    QCOMPARE(navigation.zoom(), 1.0);
    const QRectF shown = navigation.transform().toScreen(QRectF(0, 0, 529, 374));
    QVERIFY(
        QRectF(kBefore, kBefore, 800 - kBefore - kAfter, 600 - kBefore - kAfter).contains(shown));
    // Fitting on request may enlarge, unlike the first placement: 782 / 529 is about 1.48, and the
    // height would allow 582 / 374, about 1.56.
    navigation.fitPage();
    QCOMPARE(navigation.zoom(), (800 - (kBefore + kAfter)) / 529);
    for (int i = 0; i < 40; ++i)
        navigation.zoomOut();
    QCOMPARE(navigation.zoom(), ViewTransform::minZoom);
    navigation.zoomTo(1e9);
    QCOMPARE(navigation.zoom(), ViewTransform::maxZoom);
}

void ViewNavigationTest::scrollBarsShowThePageWithItsMargins() {
    ViewNavigation navigation;
    navigation.setMargins(kBefore, kAfter);
    navigation.setPage(QSizeF(1000, 500));
    navigation.setViewport(QSizeF(1200, 800));
    navigation.zoomTo(4.0);
    QCOMPARE(navigation.scrollExtent(),
             QSizeF(4000 + (kBefore + kAfter), 2000 + (kBefore + kAfter)));
    // scrollTo takes the page's offset on screen, while scrollPosition counts from the start of
    // the margin before the page: 16 - (-1000) = 1016.
    navigation.scrollTo(QPointF(-1000, -300));
    QCOMPARE(navigation.scrollPosition(), QPointF(1000 + kBefore, 300 + kBefore));
    // A positive step moves the page right or down, so the scroll position falls. These huge steps
    // stop at 4018 - 1200 = 2818 across and at 0 down.
    navigation.scrollBy(QPointF(-1e9, 1e9));
    QCOMPARE(navigation.scrollPosition(), QPointF(4000 + (kBefore + kAfter) - 1200, 0));
}

// Scroll bars follow every change, also of the viewport alone; nothing else bothers them.
void ViewNavigationTest::nothingChangedTellsNobody() {
    ViewNavigation navigation;
    navigation.setMargins(kBefore, kAfter);
    navigation.setPage(QSizeF(300, 200));
    navigation.setViewport(QSizeF(800, 600));
    QSignalSpy changed(&navigation, &ViewNavigation::changed);
    QSignalSpy zoomed(&navigation, &ViewNavigation::zoomChanged);
    // A page that fits cannot leave the viewport's margins.
    navigation.scrollBy(QPointF(-50, -50));
    navigation.showActualSize();
    QCOMPARE(changed.size(), 0);
    navigation.zoomTo(2.0);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(zoomed.size(), 1);
    // At 200 % the page is 600 x 400 and still fits between the margins, so a push to the left
    // must leave it where it is.
    navigation.scrollBy(QPointF(-5, 0));
    QCOMPARE(changed.size(), 1);
    // The zoom stays, but what the scroll bars cover has changed, so changed is sent without
    // zoomChanged.
    navigation.setViewport(QSizeF(700, 600));
    QCOMPARE(changed.size(), 2);
    navigation.setViewport(QSizeF(700, 600));
    navigation.setPage(QSizeF(300, 200));
    QCOMPARE(changed.size(), 2);
    QCOMPARE(zoomed.size(), 1);
}

QTEST_GUILESS_MAIN(ViewNavigationTest)
#include "test_view_navigation.moc"
