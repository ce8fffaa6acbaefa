#include "drawing/polygon.h"
#include "drawing/round_shape.h"
#include "drawing/star.h"
#include "render/cover_mask.h"
#include "render/paint.h"
#include "render/painter.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <limits>

namespace {

const QRect kArea(-20, 10, 160, 120);

template <typename Shape>
QPainterPath outlineOf(std::shared_ptr<Shape> shape, double rotation) {
    shape->setRotation(rotation);
    shape->updatePath();
    return shape->path();
}

QPainterPath ellipse(QPointF center, double rx, double ry, double rotation = 0.0) {
    return outlineOf(
        std::make_shared<RoundShape>(center, 0xFF000000, PaintingStyle::fill, 1.0, rx, ry),
        rotation);
}

QPainterPath polygon(QPointF center, qint64 corners, double rotation) {
    return outlineOf(std::make_shared<Polygon>(center, 0xFF000000, PaintingStyle::fill, 1.0,
                                               QList<QPointF>{center}, qint64(50), qint64(35),
                                               corners),
                     rotation);
}

QPainterPath star(QPointF center, double rotation, Qt::FillRule rule) {
    QPainterPath path =
        outlineOf(std::make_shared<Star>(center, 0xFF000000, PaintingStyle::fill, 1.0,
                                         QList<QPointF>{center}, qint64(20), qint64(55), qint64(7)),
                  rotation);
    path.setFillRule(rule);
    return path;
}

// A square ring: the hole shows under the odd-even rule and is filled under the winding one.
QPainterPath ring(Qt::FillRule rule) {
    QPainterPath path;
    path.addRect(QRectF(10, 30, 80, 80));
    path.addRect(QRectF(30.5, 50.25, 40, 40));
    path.setFillRule(rule);
    return path;
}

// The alpha of each pixel of the area, the path filled opaque as steps are painted.
QImage filled(const QPainterPath& path) {
    QImage image(kArea.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter canvas(&image);
    canvas.translate(-kArea.topLeft());
    Painter::prepare(canvas);
    Paint{0xFF3366CC, PaintingStyle::fill, 1.0}.drawPath(canvas, path);
    return image;
}

QRectF pixel(int x, int y) {
    return QRectF(kArea.left() + x, kArea.top() + y, 1, 1);
}

} // namespace

class CoverMaskTest : public QObject {
    Q_OBJECT

private slots:
    void coveredPixelsArePaintedWhole_data();
    void coveredPixelsArePaintedWhole();
    void rectsOutsideTheAreaAreCovered();
    void fillsAddUp();
    void aFillTooIntricateToTrackIsNoCover();
};

void CoverMaskTest::coveredPixelsArePaintedWhole_data() {
    QTest::addColumn<QPainterPath>("path");
    // Pixels well inside that must be found covered, and some that must not.
    QTest::addColumn<QRectF>("inside");
    QTest::addColumn<QRectF>("notInside");
    QTest::newRow("round shape") << ellipse({60, 70}, 40, 25) << QRectF(35, 60, 50, 20)
                                 << QRectF(97, 68, 2, 2);
    QTest::newRow("turned round shape")
        << ellipse({60.3, 70.7}, 50, 12, 0.7) << QRectF(55, 66, 10, 8) << QRectF(20, 70, 2, 2);
    QTest::newRow("small round shape")
        << ellipse({3.5, 40.5}, 2.5, 2.5) << QRectF(3, 40, 1, 1) << QRectF(0, 40, 1, 1);
    QTest::newRow("turned hexagon")
        << polygon({70, 60}, 6, 0.3) << QRectF(60, 52, 20, 16) << QRectF(70, 10, 1, 1);
    QTest::newRow("star, odd-even")
        << star({60, 70}, 0.2, Qt::OddEvenFill) << QRectF(50, 60, 20, 20) << QRectF(60, 14, 1, 1);
    QTest::newRow("star, winding")
        << star({60, 70}, 1.2, Qt::WindingFill) << QRectF(50, 60, 20, 20) << QRectF(60, 14, 1, 1);
    QTest::newRow("ring, odd-even")
        << ring(Qt::OddEvenFill) << QRectF(12, 32, 16, 70) << QRectF(40, 60, 20, 20);
    QTest::newRow("ring, winding")
        << ring(Qt::WindingFill) << QRectF(40, 60, 20, 20) << QRectF(5, 60, 3, 3);
    QTest::newRow("beyond the area")
        << ellipse({-20, 10}, 60, 60) << QRectF(-20, 10, 30, 30) << QRectF(60, 60, 1, 1);
    QTest::newRow("far larger than the area")
        << ellipse({60, 60}, 1e6, 1e6) << QRectF(kArea) << QRectF();
}

// A covered pixel must come out exactly the fill's colour, whatever lay beneath it: the
// whole of it is inside the outline, however the toolkit flattens and rounds it.
void CoverMaskTest::coveredPixelsArePaintedWhole() {
    QFETCH(QPainterPath, path);
    QFETCH(QRectF, inside);
    QFETCH(QRectF, notInside);
    CoverMask mask(kArea);
    mask.addFill(path);
    const QImage image = filled(path);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (mask.covers(pixel(x, y)))
                QVERIFY2(qAlpha(image.pixel(x, y)) == 255,
                         qPrintable(QStringLiteral("(%1, %2) alpha %3")
                                        .arg(kArea.left() + x)
                                        .arg(kArea.top() + y)
                                        .arg(qAlpha(image.pixel(x, y)))));
        }
    }
    QVERIFY(mask.covers(inside));
    if (!notInside.isEmpty())
        QVERIFY(!mask.covers(notInside));
}

void CoverMaskTest::rectsOutsideTheAreaAreCovered() {
    const CoverMask mask(kArea);
    QVERIFY(mask.covers(QRectF(-100, 10, 50, 50)));
    QVERIFY(mask.covers(QRectF(0, 200, 50, 50)));
    QVERIFY(!mask.covers(QRectF(-30, 0, 12, 12)));
    const double endless = std::numeric_limits<double>::infinity();
    QVERIFY(!mask.covers(QRectF(QPointF(-endless, 0), QPointF(endless, 10))));
    QVERIFY(!mask.covers(QRectF(std::nan(""), 0, 10, 10)));
}

// Pixels covered by two fills together, none of them by one, are covered.
void CoverMaskTest::fillsAddUp() {
    CoverMask mask(kArea);
    QPainterPath left;
    left.addRect(QRectF(0, 20, 50, 40));
    QPainterPath right;
    right.addRect(QRectF(48, 20, 50, 40));
    mask.addFill(left);
    QVERIFY(!mask.covers(QRectF(30, 30, 40, 10)));
    mask.addFill(right);
    QVERIFY(mask.covers(QRectF(30, 30, 40, 10)));
    QVERIFY(!mask.covers(QRectF(30, 30, 40, 40)));
}

// An outline crossing the rows millions of times would take more memory to track than the
// picture: a square gone round twenty thousand times is no cover, a square gone round once is.
void CoverMaskTest::aFillTooIntricateToTrackIsNoCover() {
    const QRectF square(50, 50, 30, 30);
    QPainterPath windings;
    windings.setFillRule(Qt::WindingFill);
    windings.moveTo(square.topLeft());
    for (int round = 0; round < 20000; ++round) {
        windings.lineTo(square.topRight());
        windings.lineTo(square.bottomRight());
        windings.lineTo(square.bottomLeft());
        windings.lineTo(square.topLeft());
    }
    CoverMask mask(kArea);
    mask.addFill(windings);
    QVERIFY(!mask.covers(QRectF(60, 60, 10, 10)));

    QPainterPath once;
    once.addRect(square);
    mask.addFill(once);
    QVERIFY(mask.covers(QRectF(60, 60, 10, 10)));
}

QTEST_MAIN(CoverMaskTest)
#include "test_cover_mask.moc"
