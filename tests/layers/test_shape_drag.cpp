/*
 * Checks the geometry of a press and drag: the rectangle it covers, and the length and angle of a
 * line drawn with it. A _data slot fills a table and the slot of the same name runs once per row,
 * calling shape_drag with the press point (100, 100) and comparing the result with the row. In
 * Modifiers the first flag asks for equal sides, the second for a box around the press point.
 */
#include "layers/shape_drag.h"

#include <QTest>
#include <QtMath>

#include <cmath>

using shape_drag::Modifiers;

// Needed so that a test table can hold Modifiers in a column and QFETCH can read it back.
Q_DECLARE_METATYPE(Modifiers)

class ShapeDragTest : public QObject {
    Q_OBJECT

private slots:
    void theBoxIsWhatTheDragCovers_data();
    void theBoxIsWhatTheDragCovers();
    void aLineRunsFromThePressTowardsThePointer_data();
    void aLineRunsFromThePressTowardsThePointer();
};

void ShapeDragTest::theBoxIsWhatTheDragCovers_data() {
    QTest::addColumn<QPointF>("pointer");
    QTest::addColumn<Modifiers>("modifiers");
    QTest::addColumn<QRectF>("box");
    // Every drag starts at (100, 100).
    const Modifiers plain;
    const Modifiers square{true, false};
    const Modifiers centred{false, true};
    const Modifiers both{true, true};
    QTest::newRow("down and right") << QPointF(160, 140) << plain << QRectF(100, 100, 60, 40);
    QTest::newRow("up and left") << QPointF(40, 70) << plain << QRectF(40, 70, 60, 30);
    QTest::newRow("up and right") << QPointF(130, 20) << plain << QRectF(100, 20, 30, 80);
    QTest::newRow("down and left") << QPointF(90, 150) << plain << QRectF(90, 100, 10, 50);
    QTest::newRow("square, the longer side wins")
        << QPointF(160, 120) << square << QRectF(100, 100, 60, 60);
    // 20 left and 60 up: the longer 60 becomes both sides, and the box still grows up and left
    // from the press, to 100 - 60 = 40.
    QTest::newRow("square, up and left") << QPointF(80, 40) << square << QRectF(40, 40, 60, 60);
    QTest::newRow("from the centre") << QPointF(130, 80) << centred << QRectF(70, 80, 60, 40);
    // The longer distance, 30 down, is half a side here: the box starts at 100 - 30 = 70 and is 60
    // wide.
    QTest::newRow("square from the centre") << QPointF(90, 130) << both << QRectF(70, 70, 60, 60);
    QTest::newRow("no drag") << QPointF(100, 100) << plain << QRectF(100, 100, 0, 0);
}

void ShapeDragTest::theBoxIsWhatTheDragCovers() {
    QFETCH(QPointF, pointer);
    QFETCH(Modifiers, modifiers);
    QFETCH(QRectF, box);
    const QRectF dragged = shape_drag::box(QPointF(100, 100), pointer, modifiers);
    QCOMPARE(dragged, box);
    QVERIFY(dragged.width() >= 0 && dragged.height() >= 0);
}

void ShapeDragTest::aLineRunsFromThePressTowardsThePointer_data() {
    QTest::addColumn<QPointF>("pointer");
    QTest::addColumn<bool>("proportional");
    QTest::addColumn<double>("length");
    QTest::addColumn<double>("degrees");
    // Every line starts at (100, 100); angles turn clockwise on the screen.
    QTest::newRow("right") << QPointF(150, 100) << false << 50.0 << 0.0;
    QTest::newRow("down") << QPointF(100, 130) << false << 30.0 << 90.0;
    QTest::newRow("up and left") << QPointF(70, 60) << false << 50.0
                                 << qRadiansToDegrees(std::atan2(-40.0, -30.0));
    // Holding the angle shortens the line to the pointer's projection on the held direction: 100 *
    // cos(7°), about 99.25, not 100.
    QTest::newRow("7 degrees, held level") << QPointF(100 + 100 * std::cos(qDegreesToRadians(7.0)),
                                                      100 + 100 * std::sin(qDegreesToRadians(7.0)))
                                           << true << 100 * std::cos(qDegreesToRadians(7.0)) << 0.0;
    QTest::newRow("40 degrees up, held at 45")
        << QPointF(100 + 100 * std::cos(qDegreesToRadians(-40.0)),
                   100 + 100 * std::sin(qDegreesToRadians(-40.0)))
        << true << 100 * std::cos(qDegreesToRadians(5.0)) << -45.0;
    QTest::newRow("no drag") << QPointF(100, 100) << true << 0.0 << 0.0;
}

void ShapeDragTest::aLineRunsFromThePressTowardsThePointer() {
    QFETCH(QPointF, pointer);
    QFETCH(bool, proportional);
    QFETCH(double, length);
    QFETCH(double, degrees);
    const shape_drag::LineSpan span =
        shape_drag::lineSpan(QPointF(100, 100), pointer, proportional);
    QVERIFY2(std::abs(span.length - length) < 1e-9, qPrintable(QString::number(span.length)));
    // The span's angle is in radians, the table's in degrees. Whole turns are not folded away, so
    // "up and left" must come as about -126.87, not 233.13.
    QVERIFY2(std::abs(qRadiansToDegrees(span.angle) - degrees) < 1e-9,
             qPrintable(QString::number(qRadiansToDegrees(span.angle))));
}

QTEST_GUILESS_MAIN(ShapeDragTest)
#include "test_shape_drag.moc"
