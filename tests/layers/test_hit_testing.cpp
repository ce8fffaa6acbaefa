/*
 * Checks hit testing at three levels: a point against a segment, a point against one step, and a
 * point against a stack of layers, followed by the cycling that picks one step out of several
 * hits. The builders at the top give a step its rotation and update its path before handing it
 * over, so the tests query finished shapes. Table rows carry a factory instead of a step, and the
 * test function calls it when the row runs. The rows place their points close to the limits, so
 * they also record which edges count as inside.
 */
#include "drawing/eraser.h"
#include "drawing/image_step.h"
#include "drawing/line.h"
#include "drawing/move_step.h"
#include "drawing/pen.h"
#include "drawing/polygon.h"
#include "drawing/round_shape.h"
#include "drawing/text_entry_step.h"
#include "layers/hit_testing.h"
#include "render/text_layout.h"
#include "support/steps.h"

#include <QTest>

#include <functional>
#include <numbers>

using namespace testing;
using namespace hit_testing;

using StepFactory = std::function<StepPtr()>;
// Lets QTest keep a factory in a data column and hand it back through QFETCH.
Q_DECLARE_METATYPE(StepFactory)

namespace {

constexpr double kPi = std::numbers::pi;
constexpr quint32 kBlack = 0xFF000000;

// Passes the fields on to the constructor of Kind in the order given. The rotation is set before
// updatePath(), so whatever the update derives already sees the final angle.
template <typename Kind, typename... Fields>
StepPtr built(double rotation, Fields... fields) {
    auto step = std::make_shared<Kind>(fields...);
    step->setRotation(rotation);
    step->updatePath();
    return step;
}

StepPtr line(QPointF start, qint64 length, double rotation = 0.0) {
    return built<Line>(rotation, start, kBlack, PaintingStyle::stroke, 1.0, false, length, 0.0);
}

// The position argument is the last point. An empty list falls back to a default QPointF, because
// last() must not be called on an empty list.
StepPtr pen(QList<QPointF> points) {
    return built<Pen>(0.0, points.isEmpty() ? QPointF() : points.last(), kBlack,
                      PaintingStyle::stroke, 1.0, points);
}

// With the default radii the unrotated outline spans x from 70 to 130 and y from 80 to 120.
StepPtr ellipse(double rotation, double rx = 30, double ry = 20) {
    return built<RoundShape>(rotation, QPointF(100, 100), kBlack, PaintingStyle::fill, 1.0, rx, ry);
}

// The rows for this step follow from the position and the 100 by 50 size, which cover x from 10 to
// 110 and y from 10 to 60, so no picture has to be loaded.
StepPtr image() {
    return built<ImageStep>(0.0, QPointF(10, 10), kBlack, PaintingStyle::fill, 1.0,
                            QStringLiteral("/nonexistent/picture.png"), QPointF(10, 10), 100.0,
                            50.0);
}

StepPtr text(const QString& content) {
    return built<TextEntryStep>(0.0, QPointF(5, 5), kBlack, PaintingStyle::fill, 1.0, content,
                                TextLayout::defaultFontFamily(), 20.0, TextAlign::left,
                                QPointF(5, 5));
}

// One line's height of a 20-pixel text, to probe below the first line of a text.
double textLineHeight() {
    // Font family, size and alignment must match those in text(), or the probe for the second line
    // would land at the wrong height.
    return TextLayout(QStringLiteral("Hg"), TextLayout::defaultFontFamily(), 20.0, TextAlign::left)
        .size()
        .height();
}

// Width and height differ so that a quarter turn changes which points are inside.
StepPtr polygon(double rotation) {
    return built<Polygon>(rotation, QPointF(0, 0), kBlack, PaintingStyle::fill, 1.0,
                          QList<QPointF>{{0, 0}}, 100, 50, 4);
}

// The last point repeats the first to close the square. Its centre is 50 away from every edge, far
// beyond the 10 wide stroke, so a hit there must come from the enclosed area.
StepPtr eraserLoop() {
    const QList<QPointF> loop{{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}};
    return built<Eraser>(0.0, QPointF(0, 0), kBlack, PaintingStyle::stroke, 10.0, loop);
}

// The layer shares the given steps, so search results can be compared with the originals by
// pointer.
LayerPtr layerOf(StepList steps, bool visible = true, bool locked = false) {
    return std::make_shared<Layer>(std::move(steps), 800, 600, visible, locked);
}

} // namespace

class HitTestingTest : public QObject {
    Q_OBJECT

private slots:
    // QTest pairs a slot with the one of the same name ending in _data and runs it once for each
    // row.
    void nearLine_data();
    void nearLine();
    void pointInStep_data();
    void pointInStep();
    void findsAllStepsBottomToTopInEveryShownLayer();
    void repeatedPressesStepThroughTheHits();
    void theReachShrinksAndGrowsWithTheZoom_data();
    void theReachShrinksAndGrowsWithTheZoom();
};

void HitTestingTest::nearLine_data() {
    QTest::addColumn<QPointF>("p");
    QTest::addColumn<QPointF>("a");
    QTest::addColumn<QPointF>("b");
    QTest::addColumn<bool>("near");
    const QPointF origin(0, 0);
    const QPointF end(100, 0);
    // The default reach is 10 and includes its limit: 10 is near, 10.5 is not.
    QTest::newRow("distance 10") << QPointF(50, 10) << origin << end << true;
    QTest::newRow("distance 10.5") << QPointF(50, 10.5) << origin << end << false;
    QTest::newRow("above the start") << QPointF(0, -10) << origin << end << true;
    // The nearest point is the end itself: 6 along and 5 across give a distance of about 7.8. The
    // next row is also 5 off the extended line but 50 past the end, so it must miss.
    QTest::newRow("just beyond the end") << QPointF(106, 5) << origin << end << true;
    QTest::newRow("far beyond the end") << QPointF(150, 5) << origin << end << false;
    QTest::newRow("far behind the start") << QPointF(-500, -9) << origin << end << false;
    QTest::newRow("slanted, on it") << QPointF(7, 7) << origin << QPointF(10, 10) << true;
    QTest::newRow("slanted, past its end") << QPointF(70, 70) << origin << QPointF(10, 10) << false;
    // The distance from (0, 11√2) to the diagonal is 11√2 / √2 = 11, just over the reach, and its
    // foot at about (7.8, 7.8) still lies within the segment.
    QTest::newRow("slanted, 11 off")
        << QPointF(0, 11 * std::numbers::sqrt2) << origin << QPointF(10, 10) << false;
    // A segment without length is near nothing, not even a point that coincides with it.
    QTest::newRow("zero length, on it") << origin << origin << origin << false;
    QTest::newRow("zero length, beside it") << QPointF(1, 1) << origin << origin << false;
}

void HitTestingTest::nearLine() {
    QFETCH(QPointF, p);
    QFETCH(QPointF, a);
    QFETCH(QPointF, b);
    QFETCH(bool, near);
    QCOMPARE(isPointNearLine(p, a, b), near);
}

void HitTestingTest::pointInStep_data() {
    QTest::addColumn<StepFactory>("make");
    QTest::addColumn<QPointF>("p");
    QTest::addColumn<bool>("hit");

    // The parameter types turn lambdas and plain functions into a StepFactory and braces into a
    // QPointF. Streaming a bare lambda would not match the type of the column.
    const auto row = [](const char* name, StepFactory make, QPointF p, bool hit) {
        QTest::newRow(name) << make << p << hit;
    };
    const auto straight = [] { return line({0, 0}, 100); };
    row("line at 10", straight, {50, 10}, true);
    row("line at 10.5", straight, {50, 10.5}, false);
    row("line beyond its end", straight, {150, 5}, false);
    row(
        "line of length 0",
        [] {
            return line({0, 0}, 0);
        },
        {0, 0}, false);
    // The turn is about the start: the line now runs from (0, 0) to (0, 100) and the point is 5
    // beside it. Turned about its middle it would lie at x = 50, and both this row and the next
    // would come out the other way round.
    row(
        "rotated line along its turn",
        [] {
            return line({0, 0}, 100, kPi / 2);
        },
        {5, 50}, true);
    row(
        "rotated line where it lay",
        [] {
            return line({0, 0}, 100, kPi / 2);
        },
        {50, 5}, false);

    const auto dot = [] { return pen({{20, 20}}); };
    // For a pen the limit itself is outside: 9.9 hits and 10 misses, whereas a line still hits at
    // 10.
    row("pen at 9.9", dot, {29.9, 20}, true);
    row("pen at 10", dot, {30, 20}, false);
    row(
        "pen at a later point",
        [] {
            return pen({{0, 0}, {200, 0}});
        },
        {200, 9}, true);
    // A pen is matched by its recorded points, not by the stroke between them: (100, 0) lies on
    // the stroke but 100 away from both points.
    row(
        "pen between far points",
        [] {
            return pen({{0, 0}, {200, 0}});
        },
        {100, 0}, false);
    row(
        "pen without points", [] { return pen({}); }, {0, 0}, false);

    const auto plain = [] { return ellipse(0.0); };
    const auto turned = [] { return ellipse(kPi / 2); };
    row("ellipse on its outline", plain, {130, 100}, true);
    row("ellipse just outside", plain, {100, 121}, false);
    row("ellipse at its centre", plain, {100, 100}, true);
    // Round shapes are tested as if unrotated. A real quarter turn would span x from 80 to 120 and
    // y from 70 to 130, which would reverse the results of this row and the next.
    row("rotated ellipse on its unrotated outline", turned, {130, 100}, true);
    row("rotated ellipse where only the turn reaches", turned, {100, 125}, false);
    // A zero radius gives no hit even at the centre, while negative radii below count by their
    // size: 29 of 30 is inside.
    row(
        "ellipse without width", [] { return ellipse(0.0, 0.0, 20.0); }, {100, 100}, false);
    row(
        "ellipse with negative radii", [] { return ellipse(0.0, -30.0, -20.0); }, {129, 100}, true);

    // The left and top edges belong to the image, the right edge at 110 and the bottom edge at 60
    // do not.
    row("image top-left corner", image, {10, 10}, true);
    row("image right edge", image, {110, 30}, false);
    row("image bottom edge", image, {50, 60}, false);
    row("image just inside its far corner", image, {109.9, 59.9}, true);
    row("image left of it", image, {9.9, 30}, false);

    const auto word = [] { return text(QStringLiteral("Hello")); };
    // One and a half line heights below the top at 5 falls in the middle of the second line, which
    // makes the same point a miss for one line and a hit for two.
    const double secondLine = 5 + 1.5 * textLineHeight();
    row("text top-left corner", word, {5, 5}, true);
    row("text left of it", word, {4.9, 10}, false);
    row("text above it", word, {10, 4.9}, false);
    row("text below its only line", word, {6, secondLine}, false);
    row(
        "text on its second line", [] { return text(QStringLiteral("Hello\nthere")); },
        {6, secondLine}, true);
    row("text far right of it", word, {2000, 10}, false);

    row(
        "polygon inside", [] { return polygon(0.0); }, {40, 0}, true);
    row(
        "polygon outside", [] { return polygon(0.0); }, {0, 40}, false);
    row(
        "rotated polygon inside its turn", [] { return polygon(kPi / 2); }, {0, 40}, true);
    row(
        "rotated polygon where it lay", [] { return polygon(kPi / 2); }, {40, 0}, false);
    row(
        "star inside",
        [] {
            return makeStar({50, 50});
        },
        {50, 50}, true);
    row(
        "star beside a tip",
        [] {
            return makeStar({50, 50});
        },
        {50 + 40, 50 - 40}, false);
    row("eraser inside its loop", eraserLoop, {50, 50}, true);
    row("eraser outside its loop", eraserLoop, {150, 50}, false);
    // The point is the centre of the target ellipse, which is a hit for the ellipse itself but not
    // for the step that moves it.
    row(
        "move step at its target",
        [] {
            const StepPtr target = ellipse(0.0);
            return makeEdit<MoveStep>(target, QPointF(100, 100), QPointF(100, 100));
        },
        {100, 100}, false);
}

void HitTestingTest::pointInStep() {
    QFETCH(StepFactory, make);
    QFETCH(QPointF, p);
    QFETCH(bool, hit);
    const StepPtr step = make();
    QCOMPARE(isPointInStep(p, *step), hit);
    // The cheap rejection must never turn away a hit.
    if (hit) {
        // Misses are not checked, since the bounds may be wider than the shape. A step without
        // bounds has nothing to compare.
        if (const auto bounds = hitBounds(*step))
            QVERIFY(bounds->contains(p));
    }
}

// The canvas hands over 10 screen pixels in document units: 2.5 at 400 %, 40 at 25 %.
void HitTestingTest::theReachShrinksAndGrowsWithTheZoom_data() {
    QTest::addColumn<StepFactory>("make");
    QTest::addColumn<QPointF>("p");
    QTest::addColumn<double>("reach");
    QTest::addColumn<bool>("hit");
    // The explicit StepFactory type is needed because these are streamed into the row directly.
    // Inside this function the name hides the line() builder.
    const StepFactory line = [] { return makeLine({0, 50}); };
    const StepFactory stroke = [] { return pen({{0, 0}, {100, 0}}); };
    QTest::newRow("line 2 off at 400 %") << line << QPointF(20, 52) << 2.5 << true;
    QTest::newRow("line 3 off at 400 %") << line << QPointF(20, 53) << 2.5 << false;
    QTest::newRow("line 35 off at 25 %") << line << QPointF(20, 85) << 40.0 << true;
    // The distance is taken from the last pen point at (100, 0): 2 is within 2.5, and 3 in the
    // next row is not.
    QTest::newRow("pen point 2 off at 400 %") << stroke << QPointF(100, 2) << 2.5 << true;
    QTest::newRow("pen point 3 off at 400 %") << stroke << QPointF(100, 3) << 2.5 << false;
    QTest::newRow("pen point 35 off at 25 %") << stroke << QPointF(135, 0) << 40.0 << true;
}

void HitTestingTest::theReachShrinksAndGrowsWithTheZoom() {
    QFETCH(StepFactory, make);
    QFETCH(QPointF, p);
    QFETCH(double, reach);
    QFETCH(bool, hit);
    const StepPtr step = make();
    QCOMPARE(isPointInStep(p, *step, reach), hit);
    // The same reach must also carry through the search over layers, which gives one entry for a
    // hit and none for a miss.
    QCOMPARE(findAllStepsAtPosition(p, {layerOf({step})}, reach).size(), hit ? 1 : 0);
}

// What a press cannot see it cannot take: a hidden layer's objects are passed over.
void HitTestingTest::findsAllStepsBottomToTopInEveryShownLayer() {
    const StepPtr lowA = makePolygon({50, 50});
    const StepPtr elsewhere = makePolygon({300, 300});
    const StepPtr lowB = makeStar({50, 50});
    const StepPtr hidden = makePolygon({52, 50});
    const StepPtr locked = makeLine({0, 50});
    // From bottom to top: a shown layer, a hidden one, an empty one and a locked one. Locking does
    // not keep a step out of the result, hiding does.
    const QList<LayerPtr> layers{layerOf({lowA, elsewhere, lowB}), layerOf({hidden}, false),
                                 layerOf({}), layerOf({locked}, true, true)};

    // The order follows the layers and, within a layer, its steps. The polygon at (300, 300)
    // shares a layer with two hits but is left out.
    QCOMPARE(findAllStepsAtPosition({50, 50}, layers), (StepList{lowA, lowB, locked}));
    QVERIFY(findAllStepsAtPosition({52, 50}, {layers[1]}).isEmpty());
    QCOMPARE(findAllStepsAtPosition({300, 300}, layers), StepList{elsewhere});
    QVERIFY(findAllStepsAtPosition({700, 10}, layers).isEmpty());
    QVERIFY(findAllStepsAtPosition({50, 50}, {}).isEmpty());
}

void HitTestingTest::repeatedPressesStepThroughTheHits() {
    const StepPtr a = makePolygon({50, 50});
    const StepPtr b = makeStar({50, 50});
    const QList<LayerPtr> layers{layerOf({a, b})};
    SelectionCycle cycle;

    StepList chosen;
    // The first press takes the topmost hit, which is last in the list. Further presses go down
    // and wrap around to the top: b, a, b.
    for (int press = 0; press < 3; ++press)
        chosen << cycle.next(findAllStepsAtPosition({50, 50}, layers));
    QCOMPARE(chosen, (StepList{b, a, b}));

    // Pressing on empty ground yields a null step, and the cycle still works for the next press.
    QVERIFY(!cycle.next(findAllStepsAtPosition({700, 10}, layers)));
    QCOMPARE(cycle.next({a}), a);

    // Stepping on from a chosen hit, and the next press going on from there.
    QCOMPARE(cycle.after({a, b}, a), b);
    // after() also records its choice: it has just returned b, so this press moves on to a.
    QCOMPARE(cycle.next({a, b}), a);
    QCOMPARE(cycle.after({a, b}, b), a);
    // A given step that is not among the hits still leads to one of them, here a. Without hits the
    // result is null.
    QCOMPARE(cycle.after({a, b}, makePolygon()), a);
    QVERIFY(!cycle.after({}, a));
}

// Measuring text needs fonts, so this test runs with a GUI application.
QTEST_MAIN(HitTestingTest)
#include "test_hit_testing.moc"
