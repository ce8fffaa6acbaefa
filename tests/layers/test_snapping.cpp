/*
 * Checks how points, boxes and dragged guides land on guides and on the page's edges and centre
 * lines. The snapping tests collect the lines with targets(), pass them to point() or box() with a
 * zoom, and compare where things land and which line was caught on x and y. The guide tests run a
 * GuideDrag over a GuidelinesProvider: follow() and leaveOnRuler() change the provider's list
 * during the drag, then finish() keeps the outcome or cancel() restores the list.
 */
#include "layers/guide_drag.h"
#include "layers/guidelines_provider.h"
#include "layers/snapping.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <limits>

Q_DECLARE_METATYPE(snapping::Caught)

namespace {

using snapping::Caught;

// Width and height differ so that a mix-up of the axes shows: the page's own lines are x = 0, 200,
// 400 and y = 0, 150, 300.
constexpr QSizeF kPage(400, 300);
// Stands for "no line caught on this axis" in calls to caughtAt, which turns it into an empty
// optional. It has to be tested with isnan, as NaN is not equal even to itself.
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

Caught caughtAt(double x, double y) {
    Caught caught;
    if (!std::isnan(x))
        caught.x = x;
    if (!std::isnan(y))
        caught.y = y;
    return caught;
}

} // namespace

namespace QTest {
// QCOMPARE uses this to print both values when a comparison fails. QtTest releases the text with
// delete[], so it must come from qstrdup and not point into a temporary.
template <>
char* toString(const Caught& caught) {
    const auto axis = [](const std::optional<double>& at) {
        return at ? QString::number(*at) : QStringLiteral("free");
    };
    return qstrdup(QStringLiteral("(%1, %2)").arg(axis(caught.x), axis(caught.y)).toUtf8());
}
} // namespace QTest

// QtTest runs the private slots as tests, and a slot ending in _data feeds the one it is named
// after. The guide tests build their own provider, so no list carries over from one to the next.
class TestSnapping : public QObject {
    Q_OBJECT

private slots:
    void aPointLandsOnTheNearestLineInReach_data();
    void aPointLandsOnTheNearestLineInReach();
    void aBoxLandsByItsNearestEdgeOrCentre_data();
    void aBoxLandsByItsNearestEdgeOrCentre();
    void noPageAndNoNumberSnapNowhere();

    void aGuideFromTheRulerIsPlacedWhereItIsLetGo();
    void aPlacedGuideMovesAndKeepsItsPlaceInTheList();
    void aDraggedGuideSnapsToOtherGuidesAndThePageNotItself();
    void overItsRulerTheGuideIsGoneAndLetGoThereItStaysGone();
    void cancelPutsTheListBackAndNotifies();
    void aGuideLetGoOnAnotherBecomesThatOne();
    void positionsAreWholePixelsOnThePage_data();
    void positionsAreWholePixelsOnThePage();
};

// Reach is 8 screen pixels: 8 document units at 100 %, 4 at 200 %, 16 at 50 %.
void TestSnapping::aPointLandsOnTheNearestLineInReach_data() {
    QTest::addColumn<QList<int>>("vertical");
    QTest::addColumn<QList<int>>("horizontal");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QPointF>("pointer");
    QTest::addColumn<QPointF>("landed");
    QTest::addColumn<Caught>("caught");

    const QList<int> none;
    QTest::newRow("no guide, far from the page's lines")
        << none << none << 1.0 << QPointF(100, 100) << QPointF(100, 100) << Caught{};
    QTest::newRow("a guide 7 pixels away") << QList<int>{57} << none << 1.0 << QPointF(50, 100)
                                           << QPointF(57, 100) << caughtAt(57, kNone);
    // The reach includes its limit: 58 - 50 = 8 still catches, while 9 in the next row does not.
    QTest::newRow("a guide exactly 8 pixels away")
        << QList<int>{58} << none << 1.0 << QPointF(50, 100) << QPointF(58, 100)
        << caughtAt(58, kNone);
    QTest::newRow("a guide 9 pixels away")
        << QList<int>{59} << none << 1.0 << QPointF(50, 100) << QPointF(50, 100) << Caught{};
    // 56 is 5.5 away and 48 is 2.5 away. The farther one is listed first, so taking the first line
    // in reach would fail here.
    QTest::newRow("two guides in reach: the nearer wins, whichever comes first")
        << QList<int>{56, 48} << none << 1.0 << QPointF(50.5, 100) << QPointF(48, 100)
        << caughtAt(48, kNone);
    QTest::newRow("x and y each to their own line")
        << QList<int>{57} << QList<int>{95} << 1.0 << QPointF(50, 100) << QPointF(57, 95)
        << caughtAt(57, 95);
    QTest::newRow("only y in reach") << QList<int>{80} << QList<int>{95} << 1.0 << QPointF(50, 100)
                                     << QPointF(50, 95) << caughtAt(kNone, 95);
    // A pointer off the page is caught as well: x goes from -3 up to 0 and y from 6 down to 0.
    QTest::newRow("the page's top left corner")
        << none << none << 1.0 << QPointF(-3, 6) << QPointF(0, 0) << caughtAt(0, 0);
    QTest::newRow("the page's right and bottom edges")
        << none << none << 1.0 << QPointF(395, 305) << QPointF(400, 300) << caughtAt(400, 300);
    QTest::newRow("the page's centre lines")
        << none << none << 1.0 << QPointF(205, 146) << QPointF(200, 150) << caughtAt(200, 150);
    // The page's centre line x = 200 is in reach too, 4 away, but the guide is 1 away. Guides and
    // page lines compete by distance alone.
    QTest::newRow("a guide beats the centre line it is nearer than")
        << QList<int>{203} << none << 1.0 << QPointF(204, 100) << QPointF(203, 100)
        << caughtAt(203, kNone);
    QTest::newRow("at 200 %, 5 units are 10 pixels: out of reach")
        << QList<int>{55} << none << 2.0 << QPointF(50, 100) << QPointF(50, 100) << Caught{};
    QTest::newRow("at 200 %, 3.5 units are 7 pixels")
        << QList<int>{55} << none << 2.0 << QPointF(51.5, 100) << QPointF(55, 100)
        << caughtAt(55, kNone);
    QTest::newRow("at 50 %, 15 units are 7.5 pixels")
        << QList<int>{65} << none << 0.5 << QPointF(50, 100) << QPointF(65, 100)
        << caughtAt(65, kNone);
    // 0.25 * 32 = 8 is exactly the limit again. These numbers are exact in binary, so rounding
    // cannot push the row out of reach.
    QTest::newRow("at 3200 %, a quarter unit is 8 pixels")
        << QList<int>{50} << none << 32.0 << QPointF(50.25, 100) << QPointF(50, 100)
        << caughtAt(50, kNone);
}

void TestSnapping::aPointLandsOnTheNearestLineInReach() {
    QFETCH(QList<int>, vertical);
    QFETCH(QList<int>, horizontal);
    QFETCH(double, zoom);
    QFETCH(QPointF, pointer);
    QFETCH(QPointF, landed);
    QFETCH(Caught, caught);
    const snapping::PointSnap snap =
        snapping::point(pointer, snapping::targets(vertical, horizontal, kPage), zoom);
    // Exactly the line's coordinate, not merely close to it.
    QVERIFY2(snap.position.x() == landed.x() && snap.position.y() == landed.y(),
             qPrintable(QStringLiteral("(%1, %2)")
                            .arg(snap.position.x(), 0, 'g', 17)
                            .arg(snap.position.y(), 0, 'g', 17)));
    QCOMPARE(snap.caught, caught);
}

// The offset is what must be added to the box to bring it onto the line, so it is negative when
// the box moves left or up.
void TestSnapping::aBoxLandsByItsNearestEdgeOrCentre_data() {
    QTest::addColumn<QList<int>>("vertical");
    QTest::addColumn<QRectF>("box");
    QTest::addColumn<QPointF>("offset");
    QTest::addColumn<Caught>("caught");

    QTest::newRow("nothing near") << QList<int>{} << QRectF(100, 100, 20, 20) << QPointF()
                                  << Caught{};
    QTest::newRow("the left edge onto the page's edge")
        << QList<int>{} << QRectF(4, 100, 20, 20) << QPointF(-4, 0) << caughtAt(0, kNone);
    // The axes are caught independently: right edge 330 + 66.5 = 396.5 needs 3.5 to reach 400,
    // bottom edge 232 + 63 = 295 needs 5 to reach 300.
    QTest::newRow("the right and bottom edges onto the page's")
        << QList<int>{} << QRectF(330, 232, 66.5, 63) << QPointF(3.5, 5) << caughtAt(400, 300);
    // The box spans 95 to 135 with its centre at 115. Both edges are more than 8 from the guide at
    // 120, so the centre's distance of 5 decides.
    QTest::newRow("the centre onto a guide")
        << QList<int>{120} << QRectF(95, 100, 40, 20) << QPointF(5, 0) << caughtAt(120, kNone);
    // The left edge, 100, is 6 from the guide at 106; the right edge, 130, is 1 from the guide at
    // 129. The smaller move wins, so the box shifts by -1.
    QTest::newRow("of edge and centre, the one nearer a line")
        << QList<int>{106, 129} << QRectF(100, 100, 30, 20) << QPointF(-1, 0)
        << caughtAt(129, kNone);
}

void TestSnapping::aBoxLandsByItsNearestEdgeOrCentre() {
    QFETCH(QList<int>, vertical);
    QFETCH(QRectF, box);
    QFETCH(QPointF, offset);
    QFETCH(Caught, caught);
    const snapping::BoxSnap snap = snapping::box(box, snapping::targets(vertical, {}, kPage), 1.0);
    QCOMPARE(snap.offset, offset);
    QCOMPARE(snap.caught, caught);
}

void TestSnapping::noPageAndNoNumberSnapNowhere() {
    // A default QSizeF is invalid, with both sides -1. Such a page must add no lines, not even the
    // edge at 0.
    const snapping::Targets pageOnly = snapping::targets({}, {}, QSizeF());
    QVERIFY(pageOnly.vertical.isEmpty() && pageOnly.horizontal.isEmpty());
    const snapping::Targets guides = snapping::targets({10}, {10}, kPage);
    const QPointF nowhere(std::nan(""), std::nan(""));
    QCOMPARE(snapping::point(nowhere, guides, 1.0).caught, Caught{});
    // (12, 12) is 2 away from both guides and would be caught at zoom 1, so the unusable zoom is
    // what keeps it free.
    QCOMPARE(snapping::point({12, 12}, guides, 0.0).caught, Caught{});
    QCOMPARE(snapping::point({12, 12}, guides, std::nan("")).caught, Caught{});
    // A box at NaN must give a zero offset; a NaN offset would spoil the position of whatever it
    // is added to.
    QCOMPARE(snapping::box(QRectF(nowhere, QSizeF(1, 1)), guides, 1.0).offset, QPointF());
}

// Without an index the drag starts with no guide, so position() is empty. The first follow()
// appends one to the list, and later calls replace that entry instead of adding more: 120.4 gives
// 120, then 130.6 gives 131.
void TestSnapping::aGuideFromTheRulerIsPlacedWhereItIsLetGo() {
    GuidelinesProvider guides;
    guides.setHorizontalGuidelines({40});
    GuideDrag drag(guides, Qt::Horizontal);
    QVERIFY(!drag.position());
    drag.follow(120.4, kPage, 0);
    QCOMPARE(guides.horizontalGuidelines().value(), (QList<int>{40, 120}));
    drag.follow(130.6, kPage, 0);
    QCOMPARE(drag.position(), 131);
    drag.finish();
    QCOMPARE(guides.horizontalGuidelines().value(), (QList<int>{40, 131}));
    QVERIFY(guides.verticalGuidelines().value().isEmpty());
}

void TestSnapping::aPlacedGuideMovesAndKeepsItsPlaceInTheList() {
    GuidelinesProvider guides;
    guides.setVerticalGuidelines({10, 50, 90});
    // The last argument is the index of the guide being moved. Its entry is rewritten in place and
    // the list is not sorted, hence {10, 200, 90} at the end.
    GuideDrag drag(guides, Qt::Vertical, 1);
    QCOMPARE(drag.position(), 50);
    drag.follow(200, kPage, 0);
    drag.finish();
    QCOMPARE(guides.verticalGuidelines().value(), (QList<int>{10, 200, 90}));
}

// follow() returns the line it caught, or nullopt when the guide just follows the pointer. The
// reach is its third argument, in the same units as the position, with no zoom involved: 15 is 5
// from the guide at 10 and lands on it, while 396 with a reach of 3 stays 4 short of the page's
// edge.
void TestSnapping::aDraggedGuideSnapsToOtherGuidesAndThePageNotItself() {
    GuidelinesProvider guides;
    guides.setVerticalGuidelines({10, 50});
    GuideDrag drag(guides, Qt::Vertical, 1);
    // Its own old place is no line to land on.
    QCOMPARE(drag.follow(53, kPage, 8), std::nullopt);
    QCOMPARE(drag.position(), 53);
    QCOMPARE(drag.follow(15, kPage, 8), 10.0);
    QCOMPARE(drag.position(), 10);
    QCOMPARE(drag.follow(196, kPage, 8), 200.0);
    QCOMPARE(drag.follow(396, kPage, 8), 400.0);
    QCOMPARE(drag.position(), 400);
    // Out of reach, or with no reach at all, it follows the pointer.
    QCOMPARE(drag.follow(396, kPage, 3), std::nullopt);
    QCOMPARE(drag.follow(397, kPage, 0), std::nullopt);
    QCOMPARE(drag.position(), 397);
    // A horizontal guide lands on the page's height, not its width.
    GuideDrag across(guides, Qt::Horizontal);
    QCOMPARE(across.follow(146, kPage, 8), 150.0);
}

// leaveOnRuler() takes the guide out of the list at once, before the drag has ended, and finish()
// must not put it back.
void TestSnapping::overItsRulerTheGuideIsGoneAndLetGoThereItStaysGone() {
    GuidelinesProvider guides;
    guides.setHorizontalGuidelines({10, 50});
    GuideDrag drag(guides, Qt::Horizontal, 0);
    drag.follow(80, kPage, 0);
    drag.leaveOnRuler();
    QCOMPARE(guides.horizontalGuidelines().value(), (QList<int>{50}));
    drag.finish();
    QCOMPARE(guides.horizontalGuidelines().value(), (QList<int>{50}));
}

void TestSnapping::cancelPutsTheListBackAndNotifies() {
    GuidelinesProvider guides;
    guides.setVerticalGuidelines({10, 50});
    // The spy is made after the list is set up, so the count of 3 covers the drag alone: follow(),
    // leaveOnRuler() and cancel().
    QSignalSpy changed(&guides.verticalGuidelines(), &Observable::changed);
    GuideDrag drag(guides, Qt::Vertical, 0);
    drag.follow(300, kPage, 0);
    drag.leaveOnRuler();
    drag.cancel();
    QCOMPARE(guides.verticalGuidelines().value(), (QList<int>{10, 50}));
    QCOMPARE(changed.count(), 3);
}

// The new guide snaps from 47 to 50, where a guide already lies. finish() must merge the two, or
// the list would end as {10, 50, 50}.
void TestSnapping::aGuideLetGoOnAnotherBecomesThatOne() {
    GuidelinesProvider guides;
    guides.setVerticalGuidelines({10, 50});
    GuideDrag drag(guides, Qt::Vertical);
    drag.follow(47, kPage, 8);
    drag.finish();
    QCOMPARE(guides.verticalGuidelines().value(), (QList<int>{10, 50}));
}

// Guides stay on the page, where the guidelines dialog can show them.
void TestSnapping::positionsAreWholePixelsOnThePage_data() {
    QTest::addColumn<double>("pointer");
    QTest::addColumn<int>("placed");
    QTest::newRow("half up") << 20.5 << 21;
    QTest::newRow("above the page") << -12.4 << 0;
    QTest::newRow("below the page") << 300.4 << 300;
    // A double this large does not fit an int, and converting it is undefined in C++, so it has to
    // be limited to the page before it is rounded to a whole number.
    QTest::newRow("beyond what a whole number holds") << 1e300 << 300;
    // NaN compares false with both page limits and needs handling of its own; the expected place
    // is 0.
    QTest::newRow("no number") << std::nan("") << 0;
}

void TestSnapping::positionsAreWholePixelsOnThePage() {
    QFETCH(double, pointer);
    QFETCH(int, placed);
    GuidelinesProvider guides;
    GuideDrag drag(guides, Qt::Horizontal);
    drag.follow(pointer, kPage, 0);
    QCOMPARE(drag.position(), placed);
}

QTEST_GUILESS_MAIN(TestSnapping)
#include "test_snapping.moc"
