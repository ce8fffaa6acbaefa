/*
 * Checks that paintInBands puts exactly the same pixels into a picture as a single Painter run on
 * one canvas does. The helpers build steps and the reference pictures; initTestCase prepares the
 * layers, the picture file and the reference that later slots share. The comparing tests paint the
 * same steps both ways, starting from transparent images, and compare without tolerance, with
 * firstDifference naming the first pixel that is off. The rows vary the number of bands, the part
 * shown, the selected step and the scale. The last test turns this round and expects input that
 * can't be painted to leave the picture untouched.
 */
#include "drawing/eraser.h"
#include "drawing/image_loader.h"
#include "drawing/image_step.h"
#include "drawing/line.h"
#include "drawing/pen.h"
#include "drawing/polygon.h"
#include "drawing/round_shape.h"
#include "drawing/star.h"
#include "drawing/text_entry_step.h"
#include "render/band_painting.h"
#include "render/painter.h"

#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>

namespace {

// The drawing's size in its own units; without scaling one unit is one pixel. They are doubles so
// that halves and offsets in the formulas below are not rounded, and are cast to int where a
// picture needs its size.
constexpr double kWidth = 300;
constexpr double kHeight = 200;

// The concrete step type is deduced from the argument, so the result of any make_shared call fits
// and comes back as a plain StepPtr.
template <typename Step>
StepPtr finished(std::shared_ptr<Step> step, double rotation = 0.0) {
    // The rotation is set first, so updatePath runs once the step has its final state.
    step->setRotation(rotation);
    step->updatePath();
    return step;
}

// The contour gets its own updatePath before it is handed over, because the pointer is moved away
// on the next line. The shape's path is updated last, when the contour is already attached.
StepPtr filledWithContour(StepPtr shape, StepPtr contour) {
    contour->updatePath();
    shape->setContour(std::move(contour));
    shape->updatePath();
    return shape;
}

// Even points lie above the starting height and odd ones below it, since y grows downwards. From
// (20, 100) with step 8.7 and amplitude 37, the first points are (20, 63) and (28.7, 137). No
// points give an empty list, which pen and eraser can't take.
QList<QPointF> zigzag(QPointF from, int points, double step, double amplitude) {
    QList<QPointF> result;
    for (int i = 0; i < points; ++i)
        result.append(from + QPointF(i * step, i % 2 ? amplitude : -amplitude));
    return result;
}

// A scribble sweeping the whole picture many times, long enough to be painted in slices.
QList<QPointF> scribble(int points, double phase) {
    // The slow sines sweep the picture and the fast ones add small loops. x stays within 150 ±
    // (140 + 9), so from 1 to 299, and y within 100 ± (90 + 9), so from 1 to 199. With 4200 points
    // t grows by about 462, which is some 5 slow waves across and 14 down. Another phase gives
    // another course over the same area.
    QList<QPointF> result;
    for (int k = 0; k < points; ++k) {
        const double t = k * 0.11 + phase;
        result.append(
            {kWidth / 2 + (kWidth / 2 - 10) * std::sin(t * 0.07) + 9 * std::sin(t),
             kHeight / 2 + (kHeight / 2 - 10) * std::sin(t * 0.19) + 9 * std::cos(t * 1.3)});
    }
    return result;
}

// Sharp corners across the picture, long enough to be painted in slices: their miter tips
// reach far beyond the stroke's width.
QList<QPointF> saw(int points) {
    // Neighbouring points are 3 apart in x and 16 in y, which makes the corners sharp. A sweep
    // from 10 towards 290 takes about 93 points, and i / 93 is a whole-number division that lowers
    // each following sweep by 3, starting again after seven. Point 93 is at (289, 161), and point
    // 94 is back at x = 12.
    QList<QPointF> result;
    for (int i = 0; i < points; ++i)
        result.append(
            {10 + std::fmod(i * 3.0, 280.0), 150.0 + (i % 2 ? 8 : -8) + (i / 93) % 7 * 3});
    return result;
}

// The list must not be empty, as its last point is also passed as the step's position argument.
StepPtr pen(QList<QPointF> points, quint32 color, double width) {
    return finished(
        std::make_shared<Pen>(points.last(), color, PaintingStyle::stroke, width, points));
}

// The same rule holds here: points needs at least one entry for last().
StepPtr eraser(QList<QPointF> points, double width) {
    return finished(
        std::make_shared<Eraser>(points.last(), 0xFF000000, PaintingStyle::stroke, width, points));
}

// Paints the layers as the window's painter does: one canvas, one thread, no clipping.
QImage paintedInOneGo(const QList<LayerPtr>& layers) {
    // Layers are painted in list order onto one shared canvas, so an eraser in a later layer can
    // reach what an earlier one left there. Each layer passes its own size to the Painter.
    QImage image(int(kWidth), int(kHeight), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter canvas(&image);
    for (const LayerPtr& layer : layers)
        Painter(layer->steps(), nullptr).paint(canvas, QSizeF(layer->width(), layer->height()));
    return image;
}

// Paints the steps as the window's painter does at a zoom: one canvas scaled and moved.
QImage paintedInOneGo(QSize size, QPointF origin, double scale, const StepList& steps,
                      const StepPtr& selected) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter canvas(&image);
    // Scaling before translating maps a drawing point p to (p - origin) * scale, so origin lands
    // in the top-left corner. With scale 0.1 and origin (1, 0), x = 100 falls at 9.9. In the other
    // order origin would count in picture pixels instead of drawing units.
    canvas.scale(scale, scale);
    canvas.translate(-origin);
    // Painter takes the steps as an observable value, so the plain list is wrapped in a local that
    // outlives the Painter made on the next line.
    const ObservableValue<StepList> shown(steps);
    Painter(shown, selected).paint(canvas, QSizeF(kWidth, kHeight));
    return image;
}

// Scans row by row, so the pixel reported is the topmost one, and the leftmost in its row. The
// loops follow the size of expected, so actual must be at least as large. Colours are written in
// hexadecimal as alpha, red, green, blue; an empty string means that no pixel differs.
QString firstDifference(const QImage& actual, const QImage& expected) {
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            if (actual.pixel(x, y) != expected.pixel(x, y))
                return QStringLiteral("(%1, %2): %3 instead of %4")
                    .arg(x)
                    .arg(y)
                    .arg(actual.pixel(x, y), 8, 16)
                    .arg(expected.pixel(x, y), 8, 16);
        }
    }
    return {};
}

// Hundreds of objects piled on each other and beyond the picture's edges: opaque and
// see-through fills, turned shapes, contours, sharp pens with repeated points and tiny
// segments, erasers and text. Most end up wholly beneath later fills.
StepList crowd(quint32 seed) {
    // The seed fixes the sequence of random numbers, so a failing row can be repeated. Several
    // calls below draw more than one number among their arguments, and C++ leaves the order of
    // evaluating these to the compiler, so a seed may give another drawing with another compiler.
    // The comparison doesn't depend on this, as both pictures are painted from one list.
    QRandomGenerator random(seed);
    const auto number = [&](double from, double to) {
        // generateDouble is at least 0 and below 1, so the result can equal from but stays below
        // to, apart from rounding.
        return from + random.generateDouble() * (to - from);
    };
    // Positions reach 40 units past each edge: x from -40 to 340 and y from -40 to 240.
    const auto place = [&] { return QPointF(number(-40, kWidth + 40), number(-40, kHeight + 40)); };
    const auto color = [&] {
        // One colour in four gets alpha 0x99, which is 153 of 255 or 60 percent; such a fill lets
        // what is beneath it show through, so it can't count as a cover. The others are opaque.
        const quint32 alpha = random.bounded(4) == 0 ? 0x99000000u : 0xFF000000u;
        return alpha | (random.generate() & 0xFFFFFF);
    };
    const auto style = [&] {
        return random.bounded(3) == 0 ? PaintingStyle::stroke : PaintingStyle::fill;
    };
    StepList steps;
    for (int i = 0; i < 600; ++i) {
        const QPointF at = place();
        // A quarter of the strokes are narrower than a pixel.
        const double width = random.bounded(4) == 0 ? number(0, 1) : number(0, 9);
        const double rotation = number(-3, 3);
        // bounded(7) yields 0 to 6, so default stands for 6 alone and each kind gets about a
        // seventh of the 600 steps, or some 86.
        switch (random.bounded(7)) {
        case 0: {
            auto shape = std::make_shared<RoundShape>(at, color(), style(), width, number(2, 50),
                                                      number(2, 40));
            // About half of the round shapes get a contour, with the same position and width but a
            // size of its own, so it may lie inside or outside the fill.
            if (random.bounded(2))
                shape->setContour(std::make_shared<RoundShape>(
                    at, color(), PaintingStyle::stroke, width, number(2, 50), number(2, 40)));
            steps.append(finished(shape, rotation));
            break;
        }
        case 1:
            // The upper bound of bounded is exclusive: the last argument here runs from 3 to 8.
            steps.append(finished(std::make_shared<Polygon>(
                                      at, color(), style(), width, QList<QPointF>{at},
                                      qint64(random.bounded(2, 90)), qint64(random.bounded(2, 70)),
                                      qint64(random.bounded(3, 9))),
                                  rotation));
            break;
        case 2:
            steps.append(finished(std::make_shared<Star>(
                                      at, color(), style(), width, QList<QPointF>{at},
                                      qint64(random.bounded(2, 30)), qint64(random.bounded(10, 70)),
                                      qint64(random.bounded(3, 9))),
                                  rotation));
            break;
        case 3:
            steps.append(
                finished(std::make_shared<Line>(at, color(), PaintingStyle::stroke, width, false,
                                                qint64(random.bounded(1, 120)), rotation)));
            break;
        case 4: {
            QList<QPointF> points{at};
            for (int k = 0; k < 30; ++k) {
                // One point in eight repeats the last one exactly and one in eight moves by just
                // 1e-4, giving segments of no or almost no length. The rest jump up to 15 units
                // each way.
                const int kind = random.bounded(8);
                const QPointF last = points.last();
                points.append(kind == 0   ? last
                              : kind == 1 ? last + QPointF(1e-4, -1e-4)
                                          : last + QPointF(number(-15, 15), number(-15, 15)));
            }
            // About a quarter of the pens end exactly on their first point, so closed outlines
            // occur as well as open ones.
            if (random.bounded(4) == 0)
                points.append(points.first());
            steps.append(finished(std::make_shared<Pen>(
                points.last(), color(),
                random.bounded(5) == 0 ? PaintingStyle::fill : PaintingStyle::stroke, width,
                points)));
            break;
        }
        case 5:
            steps.append(eraser(zigzag(at, 12, number(2, 9), number(2, 20)), width));
            break;
        default:
            // One in eight of these, around 11 in the whole crowd, is a text. The others are
            // opaque fills, larger on the whole than the shapes above, and they are what hides
            // most of the steps beneath them.
            if (random.bounded(8) == 0) {
                auto text = std::make_shared<TextEntryStep>(at, color(), PaintingStyle::stroke, 1.0,
                                                            QStringLiteral("Hidden?"), QString(),
                                                            14.0, TextAlign::left, at);
                text->setRotation(rotation);
                steps.append(text);
            } else {
                steps.append(finished(std::make_shared<RoundShape>(
                                          at, 0xFF000000 | (random.generate() & 0xFFFFFF),
                                          PaintingStyle::fill, 1.0, number(20, 90), number(20, 70)),
                                      rotation));
            }
            break;
        }
    }
    // The long stroke comes last, at index 600, so no fill lies over it. It is half transparent
    // and narrower than a unit, so errors in what lies beneath would still show through it.
    steps.append(pen(scribble(4200, seed), 0x80AA2266, 0.6));
    return steps;
}

} // namespace

// Qt Test runs initTestCase once before the other slots and takes the rows of each test from the
// slot of the same name ending in _data. One object serves the whole run, so the fields set up at
// the start are shared and the tests must leave them unchanged. Helpers stay outside the slots
// section, or they would be run as tests.
class BandPaintingTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void bandsPaintTheSamePixels_data();
    void bandsPaintTheSamePixels();
    void aPartOfALayerWithItsSelection_data();
    void aPartOfALayerWithItsSelection();
    void aCrowdedDrawing_data();
    void aCrowdedDrawing();
    void atAnyZoom_data();
    void atAnyZoom();
    void aCrowdedDrawingAtAZoom_data();
    void aCrowdedDrawingAtAZoom();
    void aStepShowingBesideACoverAtASmallZoomIsPainted();
    void nothingIsPainted_data();
    void nothingIsPainted();

private:
    QList<LayerPtr> mixedDrawing() const;
    StepList everyKindOfStep() const;

    // Owns the folder with the picture file and removes it when the test object is destroyed, so
    // the file remains for steps that later calls of mixedDrawing create.
    QTemporaryDir dir_;
    // Must be set before mixedDrawing is called, which builds its picture step from this path.
    QString picturePath_;
    // The two layers of mixedDrawing, lower one first; the tests of a part of a layer use the
    // first alone.
    QList<LayerPtr> layers_;
    // The reference for bandsPaintTheSamePixels: layers_ painted on one canvas at scale 1.
    QImage expected_;
};

// The order matters: the file is saved before the steps that name it are made, and pending loads
// are waited for before the reference is painted. Otherwise the reference could lack a picture
// that is there when the bands are painted.
void BandPaintingTest::initTestCase() {
    QVERIFY(dir_.isValid());
    QImage picture(30, 20, QImage::Format_ARGB32);
    // Each pixel gets its own colour, so a picture shifted by a row or column would show. The
    // largest values, 29 * 8 = 232 and 19 * 12 = 228, still fit a colour channel.
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgba(x * 8, y * 12, 200, 255));
    }
    picturePath_ = dir_.filePath(QStringLiteral("picture.png"));
    QVERIFY(picture.save(picturePath_));
    layers_ = mixedDrawing();
    ImageLoader::instance().waitForPending();
    expected_ = paintedInOneGo(layers_);
    // The point is the centre of the first shape. An empty reference would match bands that paint
    // nothing, so the run stops here if that pixel is blank.
    QVERIFY(expected_.pixel(60, 50) != 0);
}

// Shapes of every kind straddling band borders, turned shapes, texts and a picture, wide
// strokes with sharp corners, and erasers clearing what layers beneath them painted.
QList<LayerPtr> BandPaintingTest::mixedDrawing() const {
    const auto fill = PaintingStyle::fill;
    const auto stroke = PaintingStyle::stroke;
    // The order is part of the contract with the tests, which select steps by index: 0 round
    // shape, 1 polygon, 2 star, 3 line, 4 zigzag, 5 picture, 6 scribble, 7 saw. In everyKindOfStep
    // the steps of the upper layer follow as 8 to 11.
    StepList below{
        filledWithContour(
            std::make_shared<RoundShape>(QPointF(60, 50), 0xFFCC2200, fill, 1.0, 40.0, 33.3),
            std::make_shared<RoundShape>(QPointF(60, 50), 0xFF000000, stroke, 3.0, 40.0, 33.3)),
        finished(std::make_shared<Polygon>(QPointF(150, 100), 0x9900AA44, fill, 1.0,
                                           QList<QPointF>{{150, 100}}, qint64(70), qint64(45),
                                           qint64(5)),
                 0.4),
        finished(std::make_shared<Star>(QPointF(230, 120), 0xFF3344FF, stroke, 9.0,
                                        QList<QPointF>{{230, 120}}, qint64(15), qint64(60),
                                        qint64(7)),
                 1.1),
        finished(std::make_shared<Line>(QPointF(10, 190), 0xFF00AAAA, stroke, 0.0, false,
                                        qint64(250), -1.2)),
        pen(zigzag({20, 100}, 30, 8.7, 37.0), 0xC0206080, 6.0),
        std::make_shared<ImageStep>(QPointF(0, 0), 0xFF000000, fill, 1.0, picturePath_,
                                    QPointF(120, 20), 90.0, 60.0),
        pen(scribble(4200, 0.0), 0xFF224466, 3.0),
        pen(saw(4500), 0xFF10A030, 4.0),
    };
    // Index 5 is the picture step, which didn't go through finished and so is turned here.
    // Inserting a step before it means changing this index.
    below[5]->setRotation(0.7);
    StepList above{
        eraser(zigzag({0, 60}, 40, 8.1, 23.0), 7.0),
        std::make_shared<TextEntryStep>(QPointF(0, 0), 0xFF884400, stroke, 1.0,
                                        QStringLiteral("Bands\nof text"), QString(), 22.0,
                                        TextAlign::left, QPointF(90, 80)),
        eraser(scribble(4200, 2.0), 0.0),
        pen(scribble(4200, 5.0), 0x80AA2266, 11.0),
    };
    // Index 1 is the text, turned separately for the same reason.
    above[1]->setRotation(-0.5);
    // The layers differ in width, 300 and 260, so the size has to be taken from each layer rather
    // than once for the drawing.
    return {std::make_shared<Layer>(below, kWidth, kHeight),
            std::make_shared<Layer>(above, kWidth - 40, kHeight)};
}

void BandPaintingTest::bandsPaintTheSamePixels_data() {
    // Zero leaves the number of bands to paintInBands. Seven doesn't divide the 200 rows, 200 / 7
    // being about 28.6, so the bands can't all be equally high.
    QTest::addColumn<int>("bands");
    QTest::newRow("one band") << 1;
    QTest::newRow("two bands") << 2;
    QTest::newRow("uneven bands") << 7;
    QTest::newRow("chosen from the cores") << 0;
    QTest::newRow("a row each") << int(kHeight);
}

void BandPaintingTest::bandsPaintTheSamePixels() {
    QFETCH(int, bands);
    QImage actual(expected_.size(), expected_.format());
    // A new QImage has undefined contents, so it is cleared to the same transparent start as the
    // reference.
    actual.fill(Qt::transparent);
    paintInBands(actual, layers_, bands);

    // The comparison is exact, so even a faint seam at the border of two bands fails.
    QVERIFY2(actual == expected_, qPrintable(firstDifference(actual, expected_)));
}

// A window's picture of one layer: a part of the drawing, the selected step outlined.
void BandPaintingTest::aPartOfALayerWithItsSelection_data() {
    QTest::addColumn<int>("bands");
    QTest::addColumn<QPoint>("origin");
    // An index into the steps of the lower layer: 1 is the polygon, 2 the star, 5 the picture and
    // 6 the long scribble; -1 selects nothing. The origin (-15, 40) puts 15 columns left of the
    // drawing into view.
    QTest::addColumn<int>("selected");
    QTest::newRow("the whole layer") << 0 << QPoint(0, 0) << 1;
    QTest::newRow("a part, uneven bands") << 7 << QPoint(37, 21) << 2;
    QTest::newRow("a part beyond the picture") << 0 << QPoint(-15, 40) << 5;
    QTest::newRow("a part, a long stroke selected") << 3 << QPoint(12, 9) << 6;
    QTest::newRow("nothing selected") << 0 << QPoint(37, 21) << -1;
}

void BandPaintingTest::aPartOfALayerWithItsSelection() {
    QFETCH(int, bands);
    QFETCH(QPoint, origin);
    QFETCH(int, selected);
    const LayerPtr& layer = layers_.first();
    const StepList& steps = layer->steps().value();
    // The selected step is the very pointer held in the list, not an equal copy, and both ways of
    // painting get the same one.
    const StepPtr chosen = selected >= 0 ? steps[selected] : nullptr;
    const QSize size(200, 150);
    QImage expected(size, QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::transparent);
    {
        // The inner block destroys the painter, so painting on expected has ended before the image
        // is compared.
        QPainter canvas(&expected);
        canvas.translate(-origin);
        Painter(layer->steps(), chosen).paint(canvas, QSizeF(kWidth, kHeight));
    }
    QImage actual(size, QImage::Format_ARGB32_Premultiplied);
    actual.fill(Qt::transparent);
    paintInBands(actual, origin, steps, chosen, bands);

    QVERIFY2(actual == expected, qPrintable(firstDifference(actual, expected)));
}

// What later fills paint over is left out; the pixels must not tell.
void BandPaintingTest::aCrowdedDrawing_data() {
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("bands");
    QTest::addColumn<QPoint>("origin");
    QTest::addColumn<int>("selected");
    QTest::newRow("the whole picture") << 1u << 0 << QPoint(0, 0) << -1;
    QTest::newRow("another, uneven bands") << 2u << 5 << QPoint(0, 0) << -1;
    // Indices up to 600 are valid here, as crowd returns 600 random steps and one long stroke.
    QTest::newRow("a part, a step selected") << 3u << 0 << QPoint(37, 21) << 100;
    QTest::newRow("a part beyond the picture") << 4u << 3 << QPoint(-55, 70) << 7;
}

void BandPaintingTest::aCrowdedDrawing() {
    QFETCH(quint32, seed);
    QFETCH(int, bands);
    QFETCH(QPoint, origin);
    QFETCH(int, selected);
    // The steps go into a layer because Painter takes the layer's observable list, while
    // paintInBands takes the plain list inside it. The layer is kept in a local so that both stay
    // valid to the end.
    const auto layer = std::make_shared<Layer>(crowd(seed), kWidth, kHeight);
    const StepList& steps = layer->steps().value();
    const StepPtr chosen = selected >= 0 ? steps[selected] : nullptr;
    QImage expected(int(kWidth), int(kHeight), QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::transparent);
    {
        QPainter canvas(&expected);
        canvas.translate(-origin);
        Painter(layer->steps(), chosen).paint(canvas, QSizeF(kWidth, kHeight));
    }
    QImage actual(expected.size(), expected.format());
    actual.fill(Qt::transparent);
    paintInBands(actual, origin, steps, chosen, bands);

    QVERIFY2(actual == expected, qPrintable(firstDifference(actual, expected)));
}

// Every kind of step, with lines and outlines that turn from faded hairlines into wide strokes
// as the zoom grows, and opaque fills over some of them.
StepList BandPaintingTest::everyKindOfStep() const {
    const auto fill = PaintingStyle::fill;
    const auto stroke = PaintingStyle::stroke;
    // Builds new steps instead of reusing those in layers_, then joins both layers into one list,
    // lower steps first, so that erasers still come after what they clear.
    const QList<LayerPtr> layers = mixedDrawing();
    StepList steps = layers[0]->steps().value() + layers[1]->steps().value();
    // These become indices 12 to 17. The width of 5 is half a pixel at scale 0.1 and 160 pixels at
    // 32; the width of 0.5 is 0.05 pixels at 0.1 and 2 at 4. The opaque fills come last so that
    // they cover steps before them.
    steps += {
        finished(std::make_shared<Line>(QPointF(30, 20), 0xFF6020A0, stroke, 5.0, false,
                                        qint64(200), 0.3)),
        finished(std::make_shared<Line>(QPointF(20, 130), 0xFF000000, stroke, 0.5, false,
                                        qint64(260), -0.2)),
        finished(std::make_shared<Star>(QPointF(80, 140), 0xFF008800, stroke, 0.3,
                                        QList<QPointF>{{80, 140}}, qint64(10), qint64(45),
                                        qint64(6)),
                 0.2),
        finished(std::make_shared<RoundShape>(QPointF(215, 115), 0xFFEEDD00, fill, 1.0, 45.0, 30.0),
                 0.3),
        finished(std::make_shared<Polygon>(QPointF(70, 45), 0xFF4060C0, fill, 1.0,
                                           QList<QPointF>{{70, 45}}, qint64(30), qint64(25),
                                           qint64(4)),
                 0.1),
        finished(std::make_shared<RoundShape>(QPointF(228, 112), 0xFF20B0B0, fill, 1.0, 6.0, 4.0)),
    };
    return steps;
}

// The window's picture of a layer at a zoom: bands of picture rows, the drawing's point at
// origin in the top-left corner. Expected and painted pixels are compared exactly.
void BandPaintingTest::atAnyZoom_data() {
    QTest::addColumn<double>("scale");
    QTest::addColumn<QPointF>("origin");
    // An index into everyKindOfStep: 9 is the text, 11 the last long stroke and 13 the thin line.
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("bands");
    QTest::newRow("a tenth, all of it") << 0.1 << QPointF(-37.3, -21.7) << 2 << 0;
    QTest::newRow("a tenth, uneven bands") << 0.1 << QPointF(-5.55, -100.2) << 1 << 7;
    QTest::newRow("a quarter") << 0.25 << QPointF(-20.4, -10.9) << 5 << 0;
    // The picture is 150 rows high, so 150 bands are one row each.
    QTest::newRow("a quarter, a row each") << 0.25 << QPointF(-20.4, -10.9) << 9 << 150;
    QTest::newRow("a half") << 0.5 << QPointF(-3.3, 7.7) << 13 << 3;
    QTest::newRow("a half, nothing selected") << 0.5 << QPointF(15.25, -40.5) << -1 << 0;
    QTest::newRow("one and a half") << 1.5 << QPointF(20.25, 30.6) << 6 << 0;
    QTest::newRow("twice") << 2.0 << QPointF(95.3, 60.7) << 9 << 5;
    QTest::newRow("twice, a long stroke selected") << 2.0 << QPointF(10.5, 90.5) << 11 << 0;
    QTest::newRow("four times") << 4.0 << QPointF(40.6, 10.2) << 5 << 0;
    QTest::newRow("four times, a row each") << 4.0 << QPointF(100.3, 95.1) << -1 << 150;
    QTest::newRow("eight times") << 8.0 << QPointF(110.1, 75.3) << 1 << 3;
    // At this scale the 200 by 150 picture shows just 6.25 by about 4.7 units of the drawing, so
    // the origins decide precisely what is in view.
    QTest::newRow("32 times, at an edge") << 32.0 << QPointF(96.7, 45.9) << 0 << 0;
    QTest::newRow("32 times, over text") << 32.0 << QPointF(93.85, 80.1) << 9 << 7;
    QTest::newRow("32 times, beyond the page") << 32.0 << QPointF(-5.1, -3.3) << -1 << 0;
    // Where the drawing's coordinates overflow on the picture, or all shrink to one point.
    QTest::newRow("far beyond the largest zoom") << 1e300 << QPointF(-5.1, -3.3) << 2 << 0;
    // The scale is tiny but still above zero, unlike the zero scale in nothingIsPainted_data. Even
    // the huge origin shrinks to about 1e300 * 1e-320 = 1e-20 of a pixel.
    QTest::newRow("far below the smallest zoom") << 1e-320 << QPointF(1e300, -3.3) << 2 << 3;
}

void BandPaintingTest::atAnyZoom() {
    QFETCH(double, scale);
    QFETCH(QPointF, origin);
    QFETCH(int, selected);
    QFETCH(int, bands);
    const StepList steps = everyKindOfStep();
    const StepPtr chosen = selected >= 0 ? steps[selected] : nullptr;
    const QSize size(200, 150);
    const QImage expected = paintedInOneGo(size, origin, scale, steps, chosen);
    QImage actual(size, QImage::Format_ARGB32_Premultiplied);
    actual.fill(Qt::transparent);
    paintInBands(actual, origin, scale, steps, chosen, bands);

    QVERIFY2(actual == expected, qPrintable(firstDifference(actual, expected)));
}

// Most of what lies beneath later fills is left out, at the picture's resolution.
void BandPaintingTest::aCrowdedDrawingAtAZoom_data() {
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QPointF>("origin");
    QTest::addColumn<int>("bands");
    // At a tenth the 300 by 200 drawing takes up 30 by 20 pixels, so hundreds of steps share few
    // pixels and many cover edges fall inside one.
    QTest::newRow("a tenth, a row each") << 5u << 0.1 << QPointF(-60.5, -33.3) << 150;
    QTest::newRow("about a third") << 6u << 0.37 << QPointF(-20.2, -10.1) << 0;
    QTest::newRow("about three quarters") << 7u << 0.77 << QPointF(-5.9, 3.3) << 7;
    QTest::newRow("three times") << 8u << 3.0 << QPointF(60.3, 41.7) << 0;
}

void BandPaintingTest::aCrowdedDrawingAtAZoom() {
    QFETCH(quint32, seed);
    QFETCH(double, scale);
    QFETCH(QPointF, origin);
    QFETCH(int, bands);
    const StepList steps = crowd(seed);
    const QSize size(200, 150);
    const QImage expected = paintedInOneGo(size, origin, scale, steps, nullptr);
    QImage actual(size, QImage::Format_ARGB32_Premultiplied);
    actual.fill(Qt::transparent);
    paintInBands(actual, origin, scale, steps, nullptr, bands);

    QVERIFY2(actual == expected, qPrintable(firstDifference(actual, expected)));
}

// A strip beneath an opaque fill, several units inside its edge, is covered whole at the
// drawing's resolution; at a tenth, the pixel holding the edge shows some of both.
void BandPaintingTest::aStepShowingBesideACoverAtASmallZoomIsPainted() {
    // The corners run from y = -50 to 250, well past the 100 units that the picture shows, so just
    // the left and right edges matter.
    const auto rectangle = [](double left, double right, quint32 color) {
        const QList<QPointF> corners{{left, -50}, {right, -50}, {right, 250}, {left, 250}};
        return finished(
            std::make_shared<Pen>(corners.last(), color, PaintingStyle::fill, 1.0, corners));
    };
    // The strip comes first and the cover second. The strip ends at 97, 3 units inside the cover's
    // edge at 100, yet at a tenth both fall into pixel 9.
    const StepList steps{rectangle(91, 97, 0xFFFF0000), rectangle(-50, 100, 0xFF0000FF)};
    // The fill's edge falls nine tenths into pixel 9, which shows the drawing from 91 to 101.
    const QPointF origin(1, 0);
    const QImage expected = paintedInOneGo(QSize(20, 10), origin, 0.1, steps, nullptr);
    // The strip fills 6 of the pixel's 10 units and the cover 9, so blending by coverage leaves
    // about 0.6 * 0.1 = 0.06 of full red. Without red in the reference, leaving out the strip
    // would go unnoticed.
    QVERIFY(qRed(expected.pixel(9, 5)) > 0);
    QImage actual(expected.size(), expected.format());
    actual.fill(Qt::transparent);
    paintInBands(actual, origin, 0.1, steps, nullptr);

    QVERIFY2(actual == expected, qPrintable(firstDifference(actual, expected)));
}

void BandPaintingTest::nothingIsPainted_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QPointF>("origin");
    QTest::addColumn<bool>("withSteps");
    const double nan = std::nan("");
    const double endless = std::numeric_limits<double>::infinity();
    QTest::newRow("an empty picture") << QSize(0, 0) << 2.0 << QPointF(0, 0) << true;
    QTest::newRow("no steps") << QSize(40, 30) << 2.0 << QPointF(0, 0) << false;
    QTest::newRow("no scale") << QSize(40, 30) << 0.0 << QPointF(0, 0) << true;
    QTest::newRow("a scale below zero") << QSize(40, 30) << -2.0 << QPointF(0, 0) << true;
    // Comparisons with NaN are false, so a check for scale <= 0 would not catch this row; infinity
    // passes such a check too.
    QTest::newRow("a scale that is no number") << QSize(40, 30) << nan << QPointF(0, 0) << true;
    QTest::newRow("an endless scale") << QSize(40, 30) << endless << QPointF(0, 0) << true;
    QTest::newRow("an endless origin") << QSize(40, 30) << 2.0 << QPointF(-endless, 0) << true;
}

void BandPaintingTest::nothingIsPainted() {
    QFETCH(QSize, size);
    QFETCH(double, scale);
    QFETCH(QPointF, origin);
    QFETCH(bool, withSteps);
    const StepList steps = withSteps ? everyKindOfStep() : StepList{};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // An opaque grey shows clearing as well as painting, which a transparent start would not.
    image.fill(0xFF808080);
    // The copy shares its pixels with image until one of them is written to; QImage then detaches,
    // so before keeps the grey.
    const QImage before = image;
    // first() needs a list that isn't empty, so the row without steps passes no selection.
    paintInBands(image, origin, scale, steps, withSteps ? steps.first() : nullptr);

    QCOMPARE(image, before);
}

// The generated main creates the Qt application object before the slots run, which painting text
// relies on. The moc output is included below because the class with Q_OBJECT is defined in a
// source file, not a header.
QTEST_MAIN(BandPaintingTest)
#include "test_band_painting.moc"
