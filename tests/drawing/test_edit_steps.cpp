/*
 * Applies and takes back move, scale and rotate steps on real shapes and checks the sizes,
 * positions and paths that result. An edit holds a shared pointer to its target and changes it in
 * place, together with its contour, so the tests read the target after each apply() or unapply().
 * The kinds react differently: texts and images are placed, pens have their points shifted,
 * erasers keep theirs. Scaling rounds, truncates or averages depending on the kind, and does
 * nothing at all when a factor or a result is unusable.
 */
#include "drawing/eraser.h"
#include "drawing/image_step.h"
#include "drawing/line.h"
#include "drawing/move_step.h"
#include "drawing/pen.h"
#include "drawing/polygon.h"
#include "drawing/rotate_step.h"
#include "drawing/round_shape.h"
#include "drawing/scale_step.h"
#include "drawing/star.h"
#include "drawing/text_entry_step.h"
#include "support/geometry.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr quint32 kBlack = 0xFF000000;

// Builds an edit whose own centre, colour, style and stroke width are taken from its target. The
// remaining values go on unchanged: start and end offset for a move, start and end rotation for a
// rotate, and for a scale the start and end factor of x followed by those of y.
template <typename Edit, typename... Values>
std::shared_ptr<Edit> editOf(const StepPtr& target, Values... values) {
    return std::make_shared<Edit>(target->center(), target->color(), target->paintingStyle(),
                                  target->strokeWidth(), target, values...);
}

std::shared_ptr<RoundShape> filledRoundShape(QPointF center) {
    auto shape = std::make_shared<RoundShape>(center, kBlack, PaintingStyle::fill, 1, 30, 20);
    shape->setContour(
        std::make_shared<RoundShape>(center, kBlack, PaintingStyle::stroke, 1, 31, 21));
    shape->updatePath();
    return shape;
}

// Width and height are whole numbers here, unlike the radii of a round shape, which is why scaling
// a polygon can lose a fraction.
std::shared_ptr<Polygon> polygon(qint64 width, qint64 height) {
    auto p = std::make_shared<Polygon>(QPointF(0, 0), kBlack, PaintingStyle::stroke, 1,
                                       QList<QPointF>{}, width, height, 4);
    p->updatePath();
    return p;
}

} // namespace

class EditStepsTest : public QObject {
    Q_OBJECT

private slots:
    void moveCarriesTheContourAndReturns();
    void movePlacesTextsAndImagesAtTheOffsets();
    void moveKeepsAPensRotation();
    void moveLeavesEraserPointsInPlace();
    void scaleChangesEachKindsSizes();
    void scaleAndItsReversalTruncate();
    void aTextScaledUnevenlyIsTakenBackToItsSize();
    void scaleResizesTheContour();
    void unusableScaleFactorsChangeNothing_data();
    void unusableScaleFactorsChangeNothing();
    void scaleThatWouldOverflowChangesNothing();
    void rotateTurnsTheShapeAndItsContour();
};

// The ellipse is symmetric, so the centre of its path's bounds must equal the step's centre. That
// shows the paths of shape and contour were rebuilt and not just the centres set.
void EditStepsTest::moveCarriesTheContourAndReturns() {
    const auto shape = filledRoundShape({10, 10});
    const auto move = editOf<MoveStep>(shape, QPointF(10, 10), QPointF(30, 50));

    move->apply();
    QCOMPARE(shape->center(), QPointF(30, 50));
    QCOMPARE(shape->contour()->center(), QPointF(30, 50));
    QCOMPARE(shape->path().boundingRect().center(), QPointF(30, 50));
    QCOMPARE(shape->contour()->path().boundingRect().center(), QPointF(30, 50));

    move->unapply();
    QCOMPARE(shape->center(), QPointF(10, 10));
    QCOMPARE(shape->contour()->center(), QPointF(10, 10));
    QCOMPARE(shape->path().boundingRect().center(), QPointF(10, 10));
}

// A move puts these two kinds at its offset instead of shifting them by the difference: the text
// at (100, 100) lands on (20, 30), not on (117, 127). Taking it back places them at the start
// offset (3, 3).
void EditStepsTest::movePlacesTextsAndImagesAtTheOffsets() {
    const auto text =
        std::make_shared<TextEntryStep>(QPointF(3, 3), kBlack, PaintingStyle::fill, 1, "Hi",
                                        "Arial", 16, TextAlign::left, QPointF(100, 100));
    const auto image = std::make_shared<ImageStep>(QPointF(3, 3), 0, PaintingStyle::fill, 1,
                                                   QString(), QPointF(-7, 2), 10, 10);
    // Only the centre can be read through StepPtr; position() belongs to the concrete types and is
    // checked separately below.
    for (const StepPtr& step : QList<StepPtr>{text, image}) {
        const auto move = editOf<MoveStep>(step, QPointF(3, 3), QPointF(20, 30));
        move->apply();
        QCOMPARE(step->center(), QPointF(20, 30));
        move->unapply();
        QCOMPARE(step->center(), QPointF(3, 3));
    }
    auto move = editOf<MoveStep>(text, QPointF(3, 3), QPointF(20, 30));
    move->apply();
    QCOMPARE(text->position(), QPointF(20, 30));
    move->unapply();
    QCOMPARE(text->position(), QPointF(3, 3));

    move = editOf<MoveStep>(image, QPointF(3, 3), QPointF(20, 30));
    move->apply();
    QCOMPARE(image->position(), QPointF(20, 30));
    move->unapply();
    QCOMPARE(image->position(), QPointF(3, 3));
}

// The stored points stay unrotated and only the path is turned. The move adds (5, 5), giving (15,
// 5) and (25, 5); a quarter turn about the new centre (5, 5) then sends them to (5, 15) and (5,
// 25).
void EditStepsTest::moveKeepsAPensRotation() {
    const auto pen = std::make_shared<Pen>(QPointF(0, 0), kBlack, PaintingStyle::stroke, 1,
                                           QList<QPointF>{{10, 0}, {20, 0}});
    pen->setRotation(std::numbers::pi / 2);
    pen->updatePath();

    editOf<MoveStep>(pen, QPointF(0, 0), QPointF(5, 5))->apply();
    QCOMPARE(pen->points(), (QList<QPointF>{{15, 5}, {25, 5}}));
    COMPARE_POINTS(testing::pathPoints(pen->path()), (QList<QPointF>{{5, 15}, {5, 25}}));
}

// Only the centre follows the move; the erased points belong to their place on the canvas.
void EditStepsTest::moveLeavesEraserPointsInPlace() {
    const auto eraser = std::make_shared<Eraser>(QPointF(2, 2), kBlack, PaintingStyle::stroke, 5,
                                                 QList<QPointF>{{1, 1}, {2, 2}});
    editOf<MoveStep>(eraser, QPointF(2, 2), QPointF(40, 40))->apply();
    QCOMPARE(eraser->center(), QPointF(40, 40));
    QCOMPARE(eraser->points(), (QList<QPointF>{{1, 1}, {2, 2}}));
}

// Each block uses uneven factors where it matters, so that it shows which factor drives which
// size.
void EditStepsTest::scaleChangesEachKindsSizes() {
    const auto line =
        std::make_shared<Line>(QPointF(0, 0), kBlack, PaintingStyle::stroke, 1, false, 10, 0.0);
    // A line takes the x factor alone and rounds: 10 x 1.25 = 12.5 becomes 13, and the y factor of
    // 3 has no effect.
    editOf<ScaleStep>(line, 1.0, 1.25, 1.0, 3.0)->apply();
    QCOMPARE(line->length(), 13);
    QCOMPARE(testing::pathPoints(line->path()).last(), QPointF(13, 0));

    const auto star = std::make_shared<Star>(QPointF(0, 0), kBlack, PaintingStyle::stroke, 1,
                                             QList<QPointF>{}, 30, 60, 5);
    // The inner radius follows x and the outer follows y: 30 x 2 and 60 x 1 both give 60.
    editOf<ScaleStep>(star, 1.0, 2.0, 1.0, 1.0)->apply();
    QCOMPARE(star->innerRadius(), 60);
    QCOMPARE(star->outerRadius(), 60);

    const auto text =
        std::make_shared<TextEntryStep>(QPointF(10, 10), kBlack, PaintingStyle::fill, 1, "Hi",
                                        "Arial", 16, TextAlign::left, QPointF(20, 30));
    // The font size grows by the mean of the factors, (2 + 1) / 2 = 1.5, so 16 becomes 24. The
    // position is scaled about the centre (10, 10): its distance (10, 20) becomes (20, 20), hence
    // (30, 30).
    editOf<ScaleStep>(text, 1.0, 2.0, 1.0, 1.0)->apply();
    QCOMPARE(text->fontSize(), 24.0);
    QCOMPARE(text->position(), QPointF(30, 30));

    const auto image = std::make_shared<ImageStep>(QPointF(10, 10), 0, PaintingStyle::fill, 1,
                                                   QString(), QPointF(0, 0), 100, 50);
    // The corner is scaled about the centre too: (-10, -10) from the centre becomes (-5, -20),
    // which puts it at (5, -10).
    editOf<ScaleStep>(image, 1.0, 0.5, 1.0, 2.0)->apply();
    QCOMPARE(image->imageWidth(), 50.0);
    QCOMPARE(image->imageHeight(), 100.0);
    QCOMPARE(image->position(), QPointF(5, -10));

    const auto pen = std::make_shared<Pen>(QPointF(10, 10), kBlack, PaintingStyle::stroke, 1,
                                           QList<QPointF>{{20, 20}, {10, 0}});
    // Pen points are scaled by their distance from the centre: (20, 20) is (10, 10) away, which
    // becomes (20, 5) and ends at (30, 15).
    editOf<ScaleStep>(pen, 1.0, 2.0, 1.0, 0.5)->apply();
    QCOMPARE(pen->points(), (QList<QPointF>{{30, 15}, {10, 5}}));

    const auto eraser = std::make_shared<Eraser>(QPointF(0, 0), kBlack, PaintingStyle::stroke, 5,
                                                 QList<QPointF>{{1, 1}, {2, 2}});
    editOf<ScaleStep>(eraser, 1.0, 3.0, 1.0, 3.0)->apply();
    QCOMPARE(eraser->points(), (QList<QPointF>{{1, 1}, {2, 2}}));
}

// Whole-number sizes are cut, not rounded, in both directions: 25 x 1.5 = 37.5 becomes 37, and 37
// / 1.5 = 24.67 becomes 24. Undoing a scale therefore needn't restore a polygon's exact size.
void EditStepsTest::scaleAndItsReversalTruncate() {
    const auto p = polygon(25, 25);
    const auto scale = editOf<ScaleStep>(p, 1.0, 1.5, 1.0, 1.5);
    scale->apply();
    QCOMPARE(p->width(), 37);
    QCOMPARE(p->height(), 37);
    // The first corner lies half the width to the right of the centre, 37 / 2 = 18.5.
    QCOMPARE(p->getTransformedPoints().first(), QPointF(18.5, 0));
    scale->unapply();
    QCOMPARE(p->width(), 24);
    QCOMPARE(p->height(), 24);
}

// The size follows the mean of the factors, 1 x 3 doubling it; undone, it must halve again,
// not shrink by the mean of the inverse factors to 4/3 of where it began.
void EditStepsTest::aTextScaledUnevenlyIsTakenBackToItsSize() {
    const auto text =
        std::make_shared<TextEntryStep>(QPointF(10, 10), kBlack, PaintingStyle::fill, 1, "Hi",
                                        "Arial", 40, TextAlign::left, QPointF(20, 30));
    const auto scale = editOf<ScaleStep>(text, 1.0, 1.0, 1.0, 3.0);
    scale->apply();
    QCOMPARE(text->fontSize(), 80.0);
    // The position uses each factor by itself, not the mean: the distance (10, 20) from the centre
    // becomes (10, 60).
    QCOMPARE(text->position(), QPointF(20, 70));
    scale->unapply();
    QCOMPARE(text->fontSize(), 40.0);
    QCOMPARE(text->position(), QPointF(20, 30));
    // Applying again must arrive at the same size, so repeated undo and redo doesn't drift.
    scale->apply();
    QCOMPARE(text->fontSize(), 80.0);
}

// The contour is multiplied by the same factors instead of keeping its distance of one unit: 31 x
// 2 = 62 and 21 x 0.5 = 10.5. Radii are doubles, so here the reversal is exact.
void EditStepsTest::scaleResizesTheContour() {
    const auto shape = filledRoundShape({0, 0});
    const auto scale = editOf<ScaleStep>(shape, 1.0, 2.0, 1.0, 0.5);
    scale->apply();
    const auto contour = std::static_pointer_cast<RoundShape>(shape->contour());
    QCOMPARE(shape->radiusX(), 60.0);
    QCOMPARE(shape->radiusY(), 10.0);
    QCOMPARE(contour->radiusX(), 62.0);
    QCOMPARE(contour->radiusY(), 10.5);
    QCOMPARE(contour->path().boundingRect().width(), 124.0);
    scale->unapply();
    QCOMPARE(shape->radiusX(), 30.0);
    QCOMPARE(contour->radiusY(), 21.0);
}

// Each row pairs one bad factor with a usable one, because a single bad factor must block both
// directions.
void EditStepsTest::unusableScaleFactorsChangeNothing_data() {
    QTest::addColumn<double>("factorX");
    QTest::addColumn<double>("factorY");

    QTest::newRow("zero") << 0.0 << 2.0;
    QTest::newRow("negative zero") << 2.0 << -0.0;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 1.0;
    QTest::newRow("infinite") << 1.0 << std::numeric_limits<double>::infinity();
    // Taking a scale back needs the inverse, and 1 divided by the smallest denormal overflows to
    // infinity.
    QTest::newRow("so small its inverse is infinite")
        << std::numeric_limits<double>::denorm_min() << 1.0;
}

void EditStepsTest::unusableScaleFactorsChangeNothing() {
    QFETCH(double, factorX);
    QFETCH(double, factorY);

    const auto shape = filledRoundShape({0, 0});
    const auto p = polygon(25, 30);
    // One target has floating-point sizes and the other whole-number ones, so both ways of
    // computing a size are covered.
    for (const StepPtr& target : QList<StepPtr>{shape, p}) {
        const auto scale = editOf<ScaleStep>(target, 1.0, factorX, 1.0, factorY);
        QVERIFY(!scale->isUsable());
        scale->apply();
        // The reversal must be skipped as well; otherwise it would undo a change that was never
        // made.
        scale->unapply();
        scale->apply();
    }
    QCOMPARE(shape->radiusX(), 30.0);
    QCOMPARE(shape->radiusY(), 20.0);
    QCOMPARE(std::static_pointer_cast<RoundShape>(shape->contour())->radiusX(), 31.0);
    QCOMPARE(p->width(), 25);
    QCOMPARE(p->height(), 30);
    QVERIFY(!p->path().isEmpty());
}

// A scale is all or nothing: if one size can't be represented, the other stays as it was, even
// though it would fit.
void EditStepsTest::scaleThatWouldOverflowChangesNothing() {
    // Half the largest qint64 times 4 is about twice the largest value, so the width can't hold
    // the result, while a height of 40 could.
    constexpr qint64 huge = std::numeric_limits<qint64>::max() / 2;
    const auto p = polygon(huge, 10);
    editOf<ScaleStep>(p, 1.0, 4.0, 1.0, 4.0)->apply();
    QCOMPARE(p->width(), huge);
    QCOMPARE(p->height(), 10);

    const auto shape =
        std::make_shared<RoundShape>(QPointF(0, 0), kBlack, PaintingStyle::stroke, 1, 1e300, 5);
    // 1e300 x 1e10 exceeds the range of a double and would become infinite, so the y radius stays
    // at 5 instead of going to 10.
    editOf<ScaleStep>(shape, 1.0, 1e10, 1.0, 2.0)->apply();
    QCOMPARE(shape->radiusX(), 1e300);
    QCOMPARE(shape->radiusY(), 5.0);
}

// The star's first point is the outer tip straight above the centre, (0, -60) with y pointing
// down. A quarter turn brings it to (60, 0), and the contour's tip to (61, 0). The points are
// compared with near() because sine and cosine leave small rounding errors.
void EditStepsTest::rotateTurnsTheShapeAndItsContour() {
    auto star = std::make_shared<Star>(QPointF(0, 0), kBlack, PaintingStyle::fill, 1,
                                       QList<QPointF>{}, 30, 60, 5);
    star->setContour(std::make_shared<Star>(QPointF(0, 0), kBlack, PaintingStyle::stroke, 1,
                                            QList<QPointF>{}, 31, 61, 5));
    star->updatePath();
    const auto rotate = editOf<RotateStep>(star, 0.0, std::numbers::pi / 2);

    rotate->apply();
    QCOMPARE(star->rotation(), std::numbers::pi / 2);
    QCOMPARE(star->contour()->rotation(), std::numbers::pi / 2);
    QVERIFY(testing::near(testing::pathPoints(star->path()).first(), {60, 0}));
    QVERIFY(testing::near(testing::pathPoints(star->contour()->path()).first(), {61, 0}));

    rotate->unapply();
    QCOMPARE(star->rotation(), 0.0);
    QCOMPARE(star->contour()->rotation(), 0.0);
    QVERIFY(testing::near(testing::pathPoints(star->path()).first(), {0, -60}));
}

QTEST_GUILESS_MAIN(EditStepsTest)
#include "test_edit_steps.moc"
