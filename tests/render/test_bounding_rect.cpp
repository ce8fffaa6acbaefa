/*
 * Checks the extent that Painter::calculateBoundingRect reports for drawn steps, including turned
 * and empty ones, and for an edit step. Small builders make finished steps, a data table pairs a
 * step factory with the expected rectangle, and the test body builds the step, measures it and
 * compares the edges. Text has its own test, because its size depends on the installed fonts and
 * must be compared with a TextLayout, not with fixed numbers.
 */
#include "drawing/eraser.h"
#include "drawing/image_step.h"
#include "drawing/line.h"
#include "drawing/move_step.h"
#include "drawing/pen.h"
#include "drawing/polygon.h"
#include "drawing/round_shape.h"
#include "drawing/star.h"
#include "drawing/text_entry_step.h"
#include "render/painter.h"
#include "render/text_layout.h"
#include "support/steps.h"

#include <QTest>

#include <cmath>
#include <functional>
#include <numbers>

using namespace testing;

using StepFactory = std::function<StepPtr()>;
// QTest keeps table cells by meta type, and a std::function has to be usable as one.
Q_DECLARE_METATYPE(StepFactory)

namespace {

constexpr double kPi = std::numbers::pi;
constexpr quint32 kBlack = 0xFF000000;

// Compares edges with an absolute tolerance, since several expected edges are zero or come from
// sines and cosines. A NaN edge fails, because its comparison is false.
bool near(const QRectF& a, const QRectF& b) {
    constexpr double tolerance = 1e-9;
    return std::abs(a.left() - b.left()) <= tolerance && std::abs(a.top() - b.top()) <= tolerance &&
           std::abs(a.right() - b.right()) <= tolerance &&
           std::abs(a.bottom() - b.bottom()) <= tolerance;
}

QString describe(const QRectF& r) {
    return QStringLiteral("(%1, %2, %3, %4)")
        .arg(r.left())
        .arg(r.top())
        .arg(r.right())
        .arg(r.bottom());
}

template <typename Step>
StepPtr turned(std::shared_ptr<Step> step, double rotation) {
    // The angle goes in first, so updatePath runs on a step that already has its final rotation.
    step->setRotation(rotation);
    step->updatePath();
    return step;
}

StepPtr pen(QPointF center, QList<QPointF> points, double rotation = 0.0) {
    return turned(
        std::make_shared<Pen>(center, kBlack, PaintingStyle::stroke, 1.0, std::move(points)),
        rotation);
}

StepPtr polygon(qint64 sides, double rotation) {
    return turned(std::make_shared<Polygon>(QPointF(0, 0), kBlack, PaintingStyle::fill, 1.0,
                                            QList<QPointF>{}, 100, 50, sides),
                  rotation);
}

StepPtr star(QPointF center, qint64 sides) {
    return turned(std::make_shared<Star>(center, kBlack, PaintingStyle::fill, 1.0, QList<QPointF>{},
                                         30, 60, sides),
                  0.0);
}

StepPtr line(double angle) {
    return turned(std::make_shared<Line>(QPointF(10, 10), kBlack, PaintingStyle::stroke, 1.0, false,
                                         100, angle),
                  0.0);
}

StepPtr roundShape(double rotation) {
    return turned(
        std::make_shared<RoundShape>(QPointF(100, 100), kBlack, PaintingStyle::fill, 1.0, 30, 20),
        rotation);
}

} // namespace

class BoundingRectTest : public QObject {
    Q_OBJECT

private slots:
    void extentOfEveryKind_data();
    void extentOfEveryKind();
    void textIsMeasuredOnOneLineInTheDefaultFamily();
};

void BoundingRectTest::extentOfEveryKind_data() {
    QTest::addColumn<StepFactory>("step");
    QTest::addColumn<QRectF>("expected");

    const auto rect = [](double left, double top, double right, double bottom) {
        return QRectF(QPointF(left, top), QPointF(right, bottom));
    };
    // The five outer points lie 72 degrees apart on a radius of 60, starting straight up. The next
    // pair is 18 degrees above the horizontal and reaches 60 * cos(18°), about 57.06, to each
    // side. The lowest pair is 54 degrees below it, at 60 * sin(54°), about 48.54, with y growing
    // downwards.
    const double starSide = 60 * std::cos(kPi / 10);
    const double starBottom = 60 * std::sin(3 * kPi / 10);

    QTest::newRow("round shape") << StepFactory([] { return roundShape(0.0); })
                                 << rect(70, 80, 130, 120);
    // The turn of 0.7 must not show: the extent stays 100 ± 30 by 100 ± 20.
    QTest::newRow("turned round shape, before its turn")
        << StepFactory([] { return roundShape(0.7); }) << rect(70, 80, 130, 120);
    QTest::newRow("line") << StepFactory([] { return line(0.0); }) << rect(10, 10, 110, 10);
    // The end lies at 10 + 100 * cos(π) = -90, left of the start, so the edges have to come out
    // sorted.
    QTest::newRow("line drawn backwards")
        << StepFactory([] { return line(kPi); }) << rect(-90, 10, 10, 10 + 100 * std::sin(kPi));
    QTest::newRow("pen") << StepFactory([] {
        return pen({20, 50}, {{5, 40}, {30, 10}, {20, 50}});
    }) << rect(5, 10, 30, 50);
    // Only the points count: x runs from 5 to 30 and y from 10 to 50, whatever the rotation.
    QTest::newRow("turned pen, from its stored points") << StepFactory([] {
        return pen({20, 50}, {{5, 40}, {30, 10}, {20, 50}}, 1.0);
    }) << rect(5, 10, 30, 50);
    // Without points the extent shrinks to the center, with zero size.
    QTest::newRow("pen without points") << StepFactory([] {
        return pen({7, 8}, {});
    }) << rect(7, 8, 7, 8);
    QTest::newRow("polygon") << StepFactory([] { return polygon(4, 0.0); })
                             << rect(-50, -25, 50, 25);
    // Here the turn does count: a quarter turn swaps the half extents 50 and 25.
    QTest::newRow("turned polygon, from its turned vertices")
        << StepFactory([] { return polygon(4, kPi / 2); })
        << rect(-25, -50, 25, 50 * std::sin(kPi / 2));
    QTest::newRow("polygon without sides")
        << StepFactory([] { return polygon(0, 0.0); }) << rect(0, 0, 0, 0);
    QTest::newRow("star") << StepFactory([] {
        return star({0, 0}, 5);
    }) << rect(-starSide, -60, starSide, starBottom);
    // The center is off the origin, so this row can tell a rectangle at the center from an empty
    // QRectF.
    QTest::newRow("star without sides") << StepFactory([] {
        return star({3, 4}, 0);
    }) << rect(3, 4, 3, 4);
    QTest::newRow("picture") << StepFactory([] {
        StepPtr picture = std::make_shared<ImageStep>(QPointF(10, 20), kBlack, PaintingStyle::fill,
                                                      1.0, QString(), QPointF(10, 20), 30, 40);
        picture->setRotation(1.0);
        return picture;
    }) << rect(10, 20, 40, 60);
    // The eraser's points span 10 to 40, yet it must report no extent.
    QTest::newRow("eraser") << StepFactory([] {
        StepPtr eraser = std::make_shared<Eraser>(QPointF(40, 40), kBlack, PaintingStyle::stroke,
                                                  1.0, QList<QPointF>{{10, 10}, {40, 40}});
        eraser->updatePath();
        return eraser;
    }) << QRectF();
    // The round shape inside the edit has an extent of its own, which the edit must not report.
    QTest::newRow("edit step") << StepFactory([] {
        return makeEdit<MoveStep>(roundShape(0.0), QPointF(0, 0), QPointF(5, 5));
    }) << QRectF();
}

void BoundingRectTest::extentOfEveryKind() {
    QFETCH(StepFactory, step);
    QFETCH(QRectF, expected);

    // The factory runs here, so each row measures a fresh step. The temporary pointer keeps the
    // step alive until the full expression ends.
    const QRectF actual = Painter::calculateBoundingRect(*step());
    QVERIFY2(near(actual, expected),
             qPrintable(
                 QStringLiteral("got %1, expected %2").arg(describe(actual), describe(expected))));
}

void BoundingRectTest::textIsMeasuredOnOneLineInTheDefaultFamily() {
    const QString text = QStringLiteral("Hello\nand a much longer second line");
    const QPointF position(10, 20);
    // The family, the right alignment and the longer second line would each show if they were
    // used; the expected size comes from "Hello" alone, in the default family and left aligned.
    const TextEntryStep step(position, kBlack, PaintingStyle::fill, 1.0, text,
                             QStringLiteral("Liberation Mono"), 24.0, TextAlign::right, position);

    const QRectF rect = Painter::calculateBoundingRect(step);
    QCOMPARE(rect.topLeft(), position);
    QCOMPARE(rect.size(), TextLayout(QStringLiteral("Hello"), TextLayout::defaultFontFamily(), 24.0,
                                     TextAlign::left)
                              .size());
    // Both sides of the comparison above rely on TextLayout, so this bounds the height
    // independently: two lines at size 24 would exceed 36.
    QVERIFY(rect.height() > 24.0 && rect.height() < 36.0);
}

// Measuring text needs fonts, and so a GUI application object.
QTEST_MAIN(BoundingRectTest)
#include "test_bounding_rect.moc"
