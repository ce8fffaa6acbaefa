/*
 * Checks that color_pick::colorAt(), given layers and a position, returns the colour that the same
 * pixel has once renderLayers() has painted the whole drawing. Two tests render a drawing, convert
 * it to RGBA8888 and compare a grid of its pixels with separate picks: exactly for a mixed
 * drawing, within a tolerance for a long stroke. A third takes single positions on and off the
 * picture and compares them with colours written out in its rows. The helpers build the layers and
 * turn rendered bytes back into ARGB numbers.
 */
#include "drawing/eraser.h"
#include "drawing/pen.h"
#include "drawing/text_entry_step.h"
#include "render/color_pick.h"
#include "render/layer_rendering.h"
#include "support/canvas.h"
#include "support/steps.h"

#include <QGuiApplication>
#include <QTest>

#include <cmath>
#include <limits>

using namespace testing;

namespace {

constexpr quint32 kRed = 0xFFFF0000;
// Opaque black is what a position off the picture must give; a pixel on the picture with nothing
// painted must give 0 instead, so the two cases cannot be confused.
constexpr quint32 kOutside = 0xFF000000;

LayerPtr layerOf(const StepList& steps, QSize size = {120, 90}) {
    return std::make_shared<Layer>(steps, size.width(), size.height());
}

// Two layers and a hidden third: filled shapes with outlines, a turned star, a line, a text,
// and an eraser on the second layer clearing part of the first.
QList<LayerPtr> mixedDrawing() {
    auto filled = makeRoundShape({40, 40}, 30, 20, kRed);
    filled->setContour(makeRoundShape({40, 40}, 30, 20, 0xFF0000FF, PaintingStyle::stroke, 3));
    auto star = makeStar({80, 50});
    star->setRotation(0.4);
    star->updatePath();
    auto eraser = std::make_shared<Eraser>(QPointF(30, 30), 0, PaintingStyle::stroke, 8.0,
                                           QList<QPointF>{{10, 30}, {60, 45}, {70, 20}});
    eraser->updatePath();
    auto text = std::make_shared<TextEntryStep>(
        QPointF(5, 60), 0xFF008000, PaintingStyle::fill, 1.0, QStringLiteral("Pick"),
        QStringLiteral("Roboto"), 18.0, TextAlign::left, QPointF(5, 60));
    // At 130 by 95 this layer is larger than the other two, which are 120 by 90, so it alone sets
    // the rendered size although it is not visible.
    const LayerPtr hidden = layerOf({makeRoundShape({100, 80}, 15, 15, 0xFF00FFFF)}, {130, 95});
    hidden->setVisible(false);
    return {layerOf({filled, star, makeLine({0, 85})}), layerOf({eraser, text}), hidden};
}

// What reading the whole rendered drawing gives at (x, y).
quint32 renderedAt(const QImage& rgba, int x, int y) {
    // RGBA8888 stores the bytes as red, green, blue, alpha on every platform, so they are
    // reordered into 0xAARRGGBB. The cast before the shift by 24 matters: a uchar would be
    // promoted to int, and an alpha of 128 or more would reach the sign bit.
    const uchar* pixel = rgba.constScanLine(y) + 4 * x;
    return quint32(pixel[3]) << 24 | quint32(pixel[0]) << 16 | quint32(pixel[1]) << 8 | pixel[2];
}

} // namespace

class ColorPickTest : public QObject {
    Q_OBJECT

private slots:
    void everyPixelReadsAsTheWholeRenderedDrawing();
    void aLongStrokeIsReadWhereItPasses();
    // Qt Test pairs these two slots by the _data suffix and runs the second once per row of the
    // first, so they must be renamed together.
    void positionsAreCutTowardsZero_data();
    void positionsAreCutTowardsZero();
};

// The tolerance holds for each channel separately, not for their sum: with 4, alpha 255 matches
// 251 but not 250.
bool readsAlike(quint32 a, quint32 b, int tolerance) {
    return std::abs(qAlpha(a) - qAlpha(b)) <= tolerance &&
           std::abs(qRed(a) - qRed(b)) <= tolerance &&
           std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

void ColorPickTest::everyPixelReadsAsTheWholeRenderedDrawing() {
    const QList<LayerPtr> layers = mixedDrawing();
    const QImage rendered = renderLayers(layers).convertToFormat(QImage::Format_RGBA8888);
    QCOMPARE(rendered.size(), QSize(130, 95));
    for (int y = 0; y < rendered.height(); y += 2) {
        // The first column shifts with the row (0, 2, 1 for rows 0, 2, 4), so three sampled rows
        // together reach every column while only one pixel in six is picked.
        for (int x = y % 3; x < rendered.width(); x += 3) {
            const quint32 picked = color_pick::colorAt(layers, {x + 0.5, y + 0.5});
            QVERIFY2(picked == renderedAt(rendered, x, y),
                     qPrintable(QStringLiteral("at %1, %2: picked %3, rendered %4")
                                    .arg(x)
                                    .arg(y)
                                    .arg(hex(picked), hex(renderedAt(rendered, x, y)))));
        }
    }
}

// A stroke of many points is painted only near the pixel; it reads as the whole stroke does,
// up to the toolkit smoothing a cut stroke's ends a step differently.
void ColorPickTest::aLongStrokeIsReadWhereItPasses() {
    QList<QPointF> points;
    // The curve stays within x 10 to 110 and y 5 to 85, so even with its width of 3 it fits the
    // default 120 by 90 layer.
    for (int k = 0; k < 6000; ++k)
        points.append({60 + 50 * std::sin(k * 0.01), 45 + 40 * std::sin(k * 0.023)});
    auto stroke = std::make_shared<Pen>(points.last(), kRed, PaintingStyle::stroke, 3.0, points);
    stroke->updatePath();
    const QList<LayerPtr> layers{layerOf({stroke})};
    const QImage rendered = renderLayers(layers).convertToFormat(QImage::Format_RGBA8888);
    for (int y = 0; y < rendered.height(); y += 3) {
        for (int x = 0; x < rendered.width(); x += 3) {
            const quint32 picked = color_pick::colorAt(layers, {x + 0.5, y + 0.5});
            const quint32 whole = renderedAt(rendered, x, y);
            QVERIFY2(readsAlike(picked, whole, 4),
                     qPrintable(QStringLiteral("at %1, %2: picked %3, rendered %4")
                                    .arg(x)
                                    .arg(y)
                                    .arg(hex(picked), hex(whole))));
        }
    }
}

void ColorPickTest::positionsAreCutTowardsZero_data() {
    QTest::addColumn<QPointF>("position");
    QTest::addColumn<quint32>("expected");

    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("inside, cut down") << QPointF(10.7, 20.2) << kRed;
    // Cutting -0.5 towards zero gives column 0, where rounding down would give -1 and miss the
    // picture.
    QTest::newRow("a hair left of the picture, cut to column 0") << QPointF(-0.5, 5) << kRed;
    QTest::newRow("one pixel left of it") << QPointF(-1, 5) << kOutside;
    QTest::newRow("right of the largest layer") << QPointF(40, 5) << kOutside;
    QTest::newRow("below the largest layer") << QPointF(5, 30) << kOutside;
    QTest::newRow("not a position") << QPointF(nan, 5) << kOutside;
    QTest::newRow("nothing drawn there") << QPointF(35, 28) << quint32(0);
}

void ColorPickTest::positionsAreCutTowardsZero() {
    QFETCH(QPointF, position);
    QFETCH(quint32, expected);

    // The disc reaches past the left, top and bottom edges of the 40 by 30 layer. Positions (-1,
    // 5) and (5, 30) lie within its radius of 20, so their expected black comes from the picture's
    // bounds and not from a lack of paint.
    auto red = makeRoundShape({10, 12}, 20, 20, kRed);
    const QList<LayerPtr> layers{std::make_shared<Layer>(StepList{red}, 40, 30)};
    COMPARE_COLOR(color_pick::colorAt(layers, position), expected);
}

QTEST_MAIN(ColorPickTest)
#include "test_color_pick.moc"
