/*
 * Tests how layers become one picture and how colours are read back from it. renderedSize() gives
 * the picture's size, renderLayers() paints the layers in list order, and PixelColors keeps the
 * pixels of its last successful preload() for colorAt() to read. The tests work with shapes of
 * known radius, an eraser line and a saved image whose pixels encode their own positions, so that
 * a wrong row, column, paint order or alpha shows up as a wrong colour.
 */
#include "drawing/eraser.h"
#include "drawing/image_loader.h"
#include "drawing/image_step.h"
#include "render/layer_rendering.h"
#include "support/canvas.h"

#include <QTemporaryDir>
#include <QTest>

#include <limits>

using namespace testing;

namespace {

constexpr quint32 kRed = 0xFFFF0000;
constexpr quint32 kGreen = 0xFF00FF00;
constexpr quint32 kBlue = 0xFF0000FF;
constexpr quint32 kOutside = 0xFF000000;
constexpr quint32 kTransparent = 0x00000000;

LayerPtr layer(StepList steps, double width = 100, double height = 100) {
    return std::make_shared<Layer>(std::move(steps), width, height);
}

// The line is 10 wide and runs across a layer of the default width, so it clears about 5 on either
// side of y: for y = 50, the band from 45 to 55.
StepPtr eraserAcross(double y) {
    auto eraser = std::make_shared<Eraser>(QPointF(100, y), kOutside, PaintingStyle::stroke, 10.0,
                                           QList<QPointF>{{0, y}, {100, y}});
    eraser->updatePath();
    return eraser;
}

// The colour of pixel (x, y) of the picture made by pictureOfPositions().
quint32 positionColor(int x, int y) {
    // The column goes into green and the row into blue, so pixel (10, 20) is 0xFF800A14. Both must
    // stay below 256 or they would spill into the next channel. The fixed red of 0x80 keeps pixel
    // (0, 0) different from kOutside.
    return 0xFF800000 | quint32(x) << 8 | quint32(y);
}

} // namespace

class LayerRenderingTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void renderedSizeHoldsEveryLayer_data();
    void renderedSizeHoldsEveryLayer();
    void layersArePaintedOnOnePicture();
    void nothingToRenderGivesNoPicture_data();
    void nothingToRenderGivesNoPicture();
    void bytesPerPixel_data();
    void bytesPerPixel();
    void pickReadsThePixelUnderThePosition_data();
    void pickReadsThePixelUnderThePosition();
    void pickedColoursAreStraightArgb();
    void pickKeepsTheLastColoursWhenNothingRenders();

private:
    // The directory is deleted with this object, so the saved picture stays available until the
    // last test has run.
    QTemporaryDir dir_;
    QString positionsPath_;
};

// Qt Test calls this slot once before the other tests. PNG is lossless, so the encoded positions
// come back unchanged when the file is loaded.
void LayerRenderingTest::initTestCase() {
    QVERIFY(dir_.isValid());
    QImage picture(40, 30, QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, positionColor(x, y));
    }
    positionsPath_ = dir_.filePath(QStringLiteral("positions.png"));
    QVERIFY(picture.save(positionsPath_));
}

void LayerRenderingTest::renderedSizeHoldsEveryLayer_data() {
    QTest::addColumn<QList<QSizeF>>("layerSizes");
    QTest::addColumn<QSize>("expected");

    QTest::newRow("no layers") << QList<QSizeF>{} << QSize(0, 0);
    QTest::newRow("cut to whole pixels") << QList<QSizeF>{{533.33, 300.99}} << QSize(533, 300);
    // Width and height are chosen independently: 300 comes from the second layer and 400 from the
    // first, a size that neither layer has.
    QTest::newRow("greatest of each side")
        << QList<QSizeF>{{100, 400}, {300.5, 200}} << QSize(300, 400);
    QTest::newRow("below one pixel") << QList<QSizeF>{{0.7, 50}} << QSize(0, 50);
    // Just the unusable side is dropped, not its layer: the first still gives the height 20 and
    // the second the width 10.
    QTest::newRow("unreadable sizes are left out")
        << QList<QSizeF>{{std::numeric_limits<double>::quiet_NaN(), 20}, {10, -5}} << QSize(10, 20);
}

void LayerRenderingTest::renderedSizeHoldsEveryLayer() {
    QFETCH(QList<QSizeF>, layerSizes);
    QFETCH(QSize, expected);

    QList<LayerPtr> layers;
    for (const QSizeF& size : layerSizes)
        layers << layer({}, size.width(), size.height());
    QCOMPARE(renderedSize(layers), expected);
}

void LayerRenderingTest::layersArePaintedOnOnePicture() {
    // With radius 45 the disc covers (80, 20), about 42 from its centre, and (20, 50), 30 from it.
    // Blue and green there therefore prove that later layers paint over the red, and that a layer
    // with visibility off is still rendered. (50, 97) is 47 away and stays clear.
    const LayerPtr bottom = layer({makeRoundShape({50, 50}, 45, 45, kRed)}, 100, 80);
    const LayerPtr hidden = layer({makeRoundShape({80, 20}, 5, 5, kBlue)}, 90, 100);
    hidden->setVisible(false);
    hidden->setLocked(true);
    // The order of the steps matters: the green disc lies on the erased band and survives because
    // it is painted after the eraser.
    const LayerPtr top = layer({eraserAcross(50), makeRoundShape({20, 50}, 6, 6, kGreen)});

    const QImage picture = renderLayers({bottom, hidden, top});
    QCOMPARE(picture.size(), QSize(100, 100));
    QCOMPARE(picture.format(), QImage::Format_ARGB32_Premultiplied);
    COMPARE_COLOR(colorAt(picture, 50, 30), kRed);
    COMPARE_COLOR(colorAt(picture, 80, 20), kBlue);
    // The eraser of the top layer clears the layer beneath; the top layer paints on.
    COMPARE_COLOR(colorAt(picture, 50, 50), kTransparent);
    COMPARE_COLOR(colorAt(picture, 20, 50), kGreen);
    COMPARE_COLOR(colorAt(picture, 50, 97), kTransparent);
}

void LayerRenderingTest::nothingToRenderGivesNoPicture_data() {
    QTest::addColumn<QSizeF>("layerSize");

    // Half a pixel is cut to a width of 0, which leaves nothing to paint on.
    QTest::newRow("narrower than a pixel") << QSizeF(0.5, 100);
    QTest::newRow("too large to hold") << QSizeF(100000, 100000);
}

void LayerRenderingTest::nothingToRenderGivesNoPicture() {
    QFETCH(QSizeF, layerSize);

    QVERIFY(renderLayers({}).isNull());
    const auto shape = makeRoundShape({50, 50}, 30, 30, kRed);
    QVERIFY(renderLayers({layer({shape}, layerSize.width(), layerSize.height())}).isNull());
}

void LayerRenderingTest::bytesPerPixel_data() {
    QTest::addColumn<qsizetype>("byteCount");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("expected");

    QTest::newRow("RGBA") << qsizetype(4 * 30 * 20) << 30 << 20 << 4;
    QTest::newRow("RGB") << qsizetype(3 * 30 * 20) << 30 << 20 << 3;
    // One byte short of four per pixel: 2399 / 600 is 3.998, which is cut to 3.
    QTest::newRow("rounded towards zero") << qsizetype(4 * 30 * 20 - 1) << 30 << 20 << 3;
    // A width of 0 makes the pixel count 0, and the answer must be 0 rather than a division by
    // zero.
    QTest::newRow("no pixels") << qsizetype(100) << 0 << 20 << 0;
    // 70000 * 70000 is 4.9 billion, beyond a 32-bit int. The cast on the first factor makes the
    // test's own product be computed in qsizetype too.
    QTest::newRow("more pixels than an int holds")
        << qsizetype(4) * 70000 * 70000 << 70000 << 70000 << 4;
}

void LayerRenderingTest::bytesPerPixel() {
    QFETCH(qsizetype, byteCount);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, expected);
    QCOMPARE(PixelColors::calculateBytesPerPixel(byteCount, width, height), expected);
}

void LayerRenderingTest::pickReadsThePixelUnderThePosition_data() {
    QTest::addColumn<QPointF>("position");
    QTest::addColumn<quint32>("expected");

    QTest::newRow("row 20, column 10") << QPointF(10.7, 20.2) << positionColor(10, 20);
    QTest::newRow("cut towards zero") << QPointF(-0.5, 5) << positionColor(0, 5);
    QTest::newRow("last pixel") << QPointF(39.99, 29.99) << positionColor(39, 29);
    QTest::newRow("left of the picture") << QPointF(-1, 5) << kOutside;
    QTest::newRow("right of the picture") << QPointF(40, 5) << kOutside;
    QTest::newRow("below the picture") << QPointF(5, 30) << kOutside;
    QTest::newRow("not a position")
        << QPointF(std::numeric_limits<double>::quiet_NaN(), 5) << kOutside;
}

void LayerRenderingTest::pickReadsThePixelUnderThePosition() {
    QFETCH(QPointF, position);
    QFETCH(quint32, expected);

    const StepPtr picture = std::make_shared<ImageStep>(
        QPointF(0, 0), kOutside, PaintingStyle::fill, 1.0, positionsPath_, QPointF(0, 0), 40, 30);
    // The wait has to come after the step is made and before preload(), so that the image is
    // loaded by the time the layer is rendered.
    ImageLoader::instance().waitForPending();
    PixelColors colors;
    colors.preload({layer({picture}, 40, 30)});
    QCOMPARE(colors.pixelWidth(), 40);
    QCOMPARE(colors.pixelHeight(), 30);
    COMPARE_COLOR(colors.colorAt(position), expected);
}

void LayerRenderingTest::pickedColoursAreStraightArgb() {
    const LayerPtr hidden = layer({makeRoundShape({50, 50}, 30.5, 30.5, kRed)});
    hidden->setVisible(false);
    PixelColors colors;
    colors.preload({hidden});

    COMPARE_COLOR(colors.colorAt({50, 50}), kRed);
    COMPARE_COLOR(colors.colorAt({5, 5}), kTransparent);
    // The anti-aliased edge at x = 80.5 is partly transparent red, not a darker red.
    const quint32 edge = colors.colorAt({80, 50});
    // The disc ends at 80.5, halfway through pixel 80, so its alpha is about half. A premultiplied
    // red would read about 0x80 there; the straight colour keeps the full 0xFF once alpha is
    // masked off.
    QVERIFY2(qAlpha(edge) > 0 && qAlpha(edge) < 255, qPrintable(hex(edge)));
    COMPARE_COLOR(edge & 0x00FFFFFF, 0x00FF0000u);
}

void LayerRenderingTest::pickKeepsTheLastColoursWhenNothingRenders() {
    PixelColors colors;
    // Before the first preload() there is no picture, so even (0, 0) counts as outside.
    COMPARE_COLOR(colors.colorAt({0, 0}), kOutside);

    colors.preload({layer({makeRoundShape({50, 50}, 30, 30, kRed)})});
    // An empty list renders to a null picture, which must leave both the size and the pixels of
    // the earlier preload() in place.
    colors.preload({});
    QCOMPARE(colors.pixelWidth(), 100);
    COMPARE_COLOR(colors.colorAt({50, 50}), kRed);
}

QTEST_MAIN(LayerRenderingTest)
#include "test_layer_rendering.moc"
