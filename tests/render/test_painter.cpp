/*
 * Renders lists of drawing steps into a small image and checks the pixels that Painter leaves
 * there. Tests build steps with the helpers in the unnamed namespace or in the support headers,
 * paint them in one call to paintLayer(), then read single pixels or the bounds of the ink.
 * Expected positions come from the geometry of the steps, so a shape and the points sampled from
 * it must change together. The picture tests share a file that initTestCase() writes once into a
 * temporary directory. Paths are updated and pending pictures awaited before painting.
 */
#include "drawing/delete_step.h"
#include "drawing/eraser.h"
#include "drawing/image_loader.h"
#include "drawing/image_step.h"
#include "drawing/line.h"
#include "drawing/move_step.h"
#include "drawing/pen.h"
#include "drawing/rotate_step.h"
#include "drawing/scale_step.h"
#include "drawing/text_entry_step.h"
#include "render/painter.h"
#include "render/text_layout.h"
#include "support/canvas.h"
#include "support/steps.h"

#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>

using namespace testing;

using StepsFactory = std::function<StepList()>;
// Lets a factory travel through a test table as a column value. The macro has to stand outside
// every namespace, and after the alias it names. Rows hold factories instead of steps, so the
// steps are built when their row runs.
Q_DECLARE_METATYPE(StepsFactory)

namespace {

// Colours are written as 0xAARRGGBB with alpha first, so kBlack is opaque and differs from
// kTransparent in its alpha alone.
constexpr quint32 kRed = 0xFFFF0000;
constexpr quint32 kGreen = 0xFF00FF00;
constexpr quint32 kBlue = 0xFF0000FF;
constexpr quint32 kBlack = 0xFF000000;
constexpr quint32 kTransparent = 0x00000000;
constexpr double kQuarterTurn = std::numbers::pi / 2;

// The tolerance is inclusive: with the default of 1, 0xED, 0xEE and 0xEF all count as near 0xEE.
bool near(int actual, int expected, int tolerance = 1) {
    return std::abs(actual - expected) <= tolerance;
}

// Family and size match what the text tests hand to TextLayout when they measure their expected
// boxes. Change them here and those measurements no longer describe the painted text.
std::shared_ptr<TextEntryStep> makeText(const QString& text, TextAlign align, QPointF position,
                                        double rotation = 0.0) {
    auto step =
        std::make_shared<TextEntryStep>(position, kBlack, PaintingStyle::fill, 1.0, text,
                                        QStringLiteral("Liberation Sans"), 20.0, align, position);
    step->setRotation(rotation);
    return step;
}

// The list needs at least one point, because last() must not be called on an empty list.
std::shared_ptr<Eraser> makeEraser(QList<QPointF> points, double strokeWidth) {
    auto eraser = std::make_shared<Eraser>(points.last(), kBlack, PaintingStyle::stroke,
                                           strokeWidth, std::move(points));
    eraser->updatePath();
    return eraser;
}

// The middle of the ink of the first text line, from position as a share of the width.
double firstLineInkMiddle(const QImage& image, QPointF position, double lineHeight, double width) {
    // The strip starts at x = 0 and spans the whole image, so x positions in the copy are still
    // those of the image and can be compared with position.x(). The 0.5 added below moves from a
    // pixel's index to its middle.
    const QRect line(0, qRound(position.y()), image.width(), qRound(lineHeight));
    const QRect ink = inkBounds(image.copy(line));
    return (ink.center().x() + 0.5 - position.x()) / width;
}

} // namespace

// Qt Test calls the private slots in their declared order, and a slot ending in _data fills the
// table for the slot of the same name without that ending. A new test needs its declaration here
// to be run.
class PainterTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void paintsNothingWithoutDrawnSteps_data();
    void paintsNothingWithoutDrawnSteps();
    void readsTheListAtEveryPaint();
    void fillsThenOutlinesThenPaintsTheNextStep();
    void paintingStyleChoosesFillOrStroke_data();
    void paintingStyleChoosesFillOrStroke();
    void linesAreStrokedWithFlatCapsWhateverTheirStyle_data();
    void linesAreStrokedWithFlatCapsWhateverTheirStyle();
    void cornersKeepTheirPointUpToTheMiterLimit_data();
    void cornersKeepTheirPointUpToTheMiterLimit();
    void eraserClearsWhatCameBeforeIt();
    void selectionOutlineLiesRightAboveTheSelectedStep_data();
    void selectionOutlineLiesRightAboveTheSelectedStep();
    void selectionOutlineTurnsAboutTheCentre_data();
    void selectionOutlineTurnsAboutTheCentre();
    void textTurnsAboutItsPosition();
    void textLinesAlignWithinTheWidestLine_data();
    void textLinesAlignWithinTheWidestLine();
    void pictureFillsItsRectangleWithoutSmoothing();
    void pictureTurnsAboutItsMiddle();

private:
    // A 4 x 2 picture, blue on the left half and green on the right.
    std::shared_ptr<ImageStep> loadedPicture(QPointF position, QSizeF size, double rotation = 0.0);

    // Removes the directory with the picture when the test object is destroyed, so the file stays
    // readable for all tests.
    QTemporaryDir dir_;
    // Set by initTestCase() and read by loadedPicture(); empty before that.
    QString picturePath_;
};

// A failed check here makes Qt Test skip the remaining tests, so none of them runs without the
// picture. PNG keeps colours without loss, which lets later tests compare them exactly.
void PainterTest::initTestCase() {
    QVERIFY(dir_.isValid());
    QImage picture(4, 2, QImage::Format_ARGB32);
    picture.fill(QColor::fromRgba(kGreen));
    // Columns 0 and 1 turn blue, columns 2 and 3 keep the green of the fill. The two halves let a
    // test tell which way round the picture was painted.
    for (int y = 0; y < 2; ++y) {
        picture.setPixelColor(0, y, QColor::fromRgba(kBlue));
        picture.setPixelColor(1, y, QColor::fromRgba(kBlue));
    }
    picturePath_ = dir_.filePath(QStringLiteral("picture.png"));
    QVERIFY(picture.save(picturePath_));
}

std::shared_ptr<ImageStep> PainterTest::loadedPicture(QPointF position, QSizeF size,
                                                      double rotation) {
    auto step = std::make_shared<ImageStep>(position, kBlack, PaintingStyle::fill, 1.0,
                                            picturePath_, position, size.width(), size.height());
    step->setRotation(rotation);
    // Waits for the loader before handing out the step; otherwise a test could paint before the
    // picture has arrived.
    ImageLoader::instance().waitForPending();
    return step;
}

void PainterTest::paintsNothingWithoutDrawnSteps_data() {
    QTest::addColumn<StepsFactory>("steps");

    QTest::newRow("empty list") << StepsFactory([] { return StepList{}; });
    // The target is left out of the list on purpose. Had an edit step painted the shape it refers
    // to, red ink would show up.
    QTest::newRow("edit steps only") << StepsFactory([] {
        const StepPtr target = makeRoundShape({50, 50}, 30, 30, kRed);
        return StepList{makeEdit<MoveStep>(target, QPointF(0, 0), QPointF(10, 10)),
                        makeEdit<RotateStep>(target, 0.0, 1.0),
                        makeEdit<ScaleStep>(target, 1.0, 2.0, 1.0, 2.0),
                        makeEdit<DeleteStep>(target)};
    });
    QTest::newRow("picture that cannot be read") << StepsFactory([] {
        const StepPtr picture = std::make_shared<ImageStep>(
            QPointF(10, 10), kBlack, PaintingStyle::fill, 1.0, QStringLiteral("/nonexistent.png"),
            QPointF(10, 10), 50, 50);
        // The failed load has to be settled before painting, so that the row tests an unreadable
        // picture and not one still on its way.
        ImageLoader::instance().waitForPending();
        return StepList{picture};
    });
    QTest::newRow("empty text") << StepsFactory([] {
        return StepList{makeText(QString(), TextAlign::left, {10, 10})};
    });
    // The pen has a position but no points, so a dot painted at (50, 50) would fail this row.
    QTest::newRow("pen without points") << StepsFactory([] {
        auto pen = std::make_shared<Pen>(QPointF(50, 50), kRed, PaintingStyle::stroke, 5.0,
                                         QList<QPointF>{});
        pen->updatePath();
        return StepList{pen};
    });
    QTest::newRow("eraser on an empty canvas") << StepsFactory([] {
        return StepList{makeEraser({{0, 50}, {200, 50}}, 10)};
    });
}

void PainterTest::paintsNothingWithoutDrawnSteps() {
    QFETCH(StepsFactory, steps);
    // The factory runs here, after the row has been fetched, so each row gets steps of its own.
    const QImage image = paintLayer(steps());
    QVERIFY(inkBounds(image).isEmpty());
}

void PainterTest::readsTheListAtEveryPaint() {
    ObservableValue<StepList> steps;
    // The painter is created while the list is still empty, and the shape is added afterwards. A
    // painter that copied the list in its constructor would leave the canvas blank.
    const Painter painter(steps, nullptr);
    steps.edit().append(makeRoundShape({50, 50}, 30, 30, kRed));

    QImage image = transparentCanvas();
    QPainter canvas(&image);
    painter.paint(canvas, QSizeF(image.size()));
    COMPARE_COLOR(colorAt(image, 50, 50), kRed);
}

void PainterTest::fillsThenOutlinesThenPaintsTheNextStep() {
    const auto shape = makeRoundShape({50, 50}, 30, 30, kRed);
    // A stroke of width 4 on radius 30 covers distances 28 to 32 from the centre. The middle of
    // pixel (50, 79) is about 29.5 away, where fill and outline overlap, so blue there proves that
    // the outline is painted second.
    shape->setContour(makeRoundShape({50, 50}, 30, 30, kBlue, PaintingStyle::stroke, 4.0));
    const auto next = makeRoundShape({50, 20}, 6, 6, kGreen);

    const QImage image = paintLayer({shape, next});
    COMPARE_COLOR(colorAt(image, 50, 50), kRed);
    // Inside the fill but under the inner half of the outline.
    COMPARE_COLOR(colorAt(image, 50, 79), kBlue);
    COMPARE_COLOR(colorAt(image, 80, 50), kBlue);
    // The next step covers the top of the outline.
    COMPARE_COLOR(colorAt(image, 50, 20), kGreen);
    // Far from all three shapes, this pixel shows that nothing floods the background.
    COMPARE_COLOR(colorAt(image, 5, 5), kTransparent);
}

void PainterTest::paintingStyleChoosesFillOrStroke_data() {
    QTest::addColumn<PaintingStyle>("style");
    QTest::addColumn<double>("strokeWidth");
    QTest::addColumn<quint32>("middle");
    QTest::addColumn<quint32>("outsideTheEdge");

    // The edge of the circle is at x = 80; a stroke of width 6 reaches from 77 to 83.
    QTest::newRow("fill") << PaintingStyle::fill << 6.0 << kRed << kTransparent;
    QTest::newRow("stroke") << PaintingStyle::stroke << 6.0 << kTransparent << kRed;
    // This row and the next two expect a line too thin to reach pixel 81. The check on pixels 79
    // and 80 makes sure that it is still painted, so an unusable width must neither hide the shape
    // nor cover the canvas.
    QTest::newRow("zero width is a hairline")
        << PaintingStyle::stroke << 0.0 << kTransparent << kTransparent;
    QTest::newRow("negative width is a hairline")
        << PaintingStyle::stroke << -3.0 << kTransparent << kTransparent;
    QTest::newRow("endless width is a hairline")
        << PaintingStyle::stroke << std::numeric_limits<double>::infinity() << kTransparent
        << kTransparent;
}

void PainterTest::paintingStyleChoosesFillOrStroke() {
    QFETCH(PaintingStyle, style);
    QFETCH(double, strokeWidth);
    QFETCH(quint32, middle);
    QFETCH(quint32, outsideTheEdge);

    const QImage image = paintLayer({makeRoundShape({50, 50}, 30, 30, kRed, style, strokeWidth)});
    COMPARE_COLOR(colorAt(image, 50, 50), middle);
    COMPARE_COLOR(colorAt(image, 81, 50), outsideTheEdge);
    // The edge x = 80 is the border between pixel columns 79 and 80, so a hairline may land in
    // either. One of them having ink is enough.
    QVERIFY(qAlpha(image.pixel(79, 50)) > 0 || qAlpha(image.pixel(80, 50)) > 0);
}

void PainterTest::linesAreStrokedWithFlatCapsWhateverTheirStyle_data() {
    QTest::addColumn<PaintingStyle>("style");
    QTest::newRow("stroke") << PaintingStyle::stroke;
    // A line has no area to fill, so this row expects the same stroke as the one above.
    QTest::newRow("fill") << PaintingStyle::fill;
}

void PainterTest::linesAreStrokedWithFlatCapsWhateverTheirStyle() {
    QFETCH(PaintingStyle, style);
    auto line = std::make_shared<Line>(QPointF(20, 50), kRed, style, 10.0, true, 60, 0.0);
    line->updatePath();

    const QImage image = paintLayer({line});
    // The line runs from (20, 50) for 60 to the right and is 10 wide, so it covers x from 20 to 80
    // and y from 45 to 55. This pixel and the next are opposite corners of that rectangle.
    COMPARE_COLOR(colorAt(image, 20, 45), kRed);
    COMPARE_COLOR(colorAt(image, 79, 54), kRed);
    COMPARE_COLOR(colorAt(image, 50, 56), kTransparent);
    // Round or square caps would reach 5 further at both ends.
    COMPARE_COLOR(colorAt(image, 18, 50), kTransparent);
    COMPARE_COLOR(colorAt(image, 81, 50), kTransparent);
}

void PainterTest::cornersKeepTheirPointUpToTheMiterLimit_data() {
    QTest::addColumn<double>("cornerDegrees");
    QTest::addColumn<bool>("pointed");

    // A miter of a corner of angle a reaches 1 / sin(a / 2) stroke widths from its inner
    // to its outer corner: 3.5 widths at 33 degrees, 5.8 at 20.
    QTest::newRow("within the limit") << 33.0 << true;
    QTest::newRow("beyond the limit is bevelled") << 20.0 << false;
}

void PainterTest::cornersKeepTheirPointUpToTheMiterLimit() {
    QFETCH(double, cornerDegrees);
    QFETCH(bool, pointed);

    // Both arms are 80 long and rise from the corner, each half the angle off the vertical, so the
    // join points straight down. With width 10 a pointed join ends 5 / sin(16.5°), about 17.6,
    // below the corner at 33 degrees. A bevel at 20 degrees ends only 5 * sin(10°), about 0.9,
    // below it. A sample 8 below tells the two apart.
    const QPointF corner(100, 100);
    const double half = qDegreesToRadians(cornerDegrees) / 2;
    const QPointF left = corner + 80 * QPointF(-std::sin(half), -std::cos(half));
    const QPointF right = corner + 80 * QPointF(std::sin(half), -std::cos(half));
    auto pen = std::make_shared<Pen>(corner, kRed, PaintingStyle::stroke, 10.0,
                                     QList<QPointF>{left, corner, right});
    pen->updatePath();

    const QImage image = paintLayer({pen});
    // 8 below the corner lies inside a pointed join and outside a bevelled or cut one.
    QCOMPARE(qAlpha(image.pixel(100, 108)), pointed ? 255 : 0);
}

void PainterTest::eraserClearsWhatCameBeforeIt() {
    const auto shape = makeRoundShape({50, 50}, 40, 40, kRed);
    const auto eraser = makeEraser({{0, 50}, {100, 50}}, 10.0);
    // The picture covers (40, 40, 60, 60) and so spans the whole height of the erased band, y from
    // 45 to 55, at its place.
    const auto picture = loadedPicture({40, 40}, {20, 20});

    const QImage image = paintLayer({shape, eraser, picture});
    COMPARE_COLOR(colorAt(image, 20, 50), kTransparent);
    COMPARE_COLOR(colorAt(image, 20, 46), kTransparent);
    // Two pixels above the band and still inside the circle, so the eraser must not reach beyond
    // its width.
    COMPARE_COLOR(colorAt(image, 20, 43), kRed);
    // A step after the eraser paints over the cleared band as usual.
    COMPARE_COLOR(colorAt(image, 45, 50), kBlue);
    COMPARE_COLOR(colorAt(image, 55, 50), kGreen);
}

void PainterTest::selectionOutlineLiesRightAboveTheSelectedStep_data() {
    QTest::addColumn<bool>("selectShape");
    QTest::addColumn<bool>("outlined");

    QTest::newRow("selected") << true << true;
    QTest::newRow("nothing selected") << false << false;
}

void PainterTest::selectionOutlineLiesRightAboveTheSelectedStep() {
    QFETCH(bool, selectShape);
    QFETCH(bool, outlined);

    const auto shape = makeRoundShape({50, 50}, 30, 30, kRed);
    // This circle lies partly over the corner of the outline and comes later in the list. Its pure
    // blue at the end of the test shows that the outline goes between the two steps, not on top of
    // everything.
    const auto later = makeRoundShape({25, 25}, 4, 4, kBlue);
    // A step of another layer is selected when the shape is not.
    const StepPtr elsewhere = makeRoundShape({50, 50}, 30, 30, kRed);
    const QImage image = paintLayer({shape, later}, selectShape ? StepPtr(shape) : elsewhere);

    // Inside the corner of the outline (20, 20, 80, 80), outside the circle.
    const QColor fill = image.pixelColor(24, 30);
    // Just outside the outline, under the outer half of its stroke only.
    const QColor stroke = image.pixelColor(19, 50);
    if (outlined) {
        QCOMPARE(fill.alpha(), 128);
        // Reading a translucent colour back from the image can be off by one through rounding,
        // hence near() for the channels. Alpha has to match exactly.
        QVERIFY(near(fill.red(), 0xEE) && near(fill.green(), 0xEE) && near(fill.blue(), 0xEE));
        QCOMPARE(stroke.alpha(), 179);
        QVERIFY(near(stroke.red(), 0xBD) && near(stroke.green(), 0xBD) &&
                near(stroke.blue(), 0xBD));
        // The translucent outline also covers the selected circle, so its middle can no longer be
        // pure red.
        QVERIFY(colorAt(image, 50, 50) != kRed);
    } else {
        QCOMPARE(fill.alpha(), 0);
        QCOMPARE(stroke.alpha(), 0);
        COMPARE_COLOR(colorAt(image, 50, 50), kRed);
    }
    COMPARE_COLOR(colorAt(image, 25, 25), kBlue);
}

void PainterTest::selectionOutlineTurnsAboutTheCentre_data() {
    QTest::addColumn<StepsFactory>("step");
    QTest::addColumn<QPoint>("insideTurnedOutline");
    QTest::addColumn<QPoint>("insideUnturnedOutline");

    // The outline (10, 40, 90, 60) turned about (50, 50) becomes (40, 10, 60, 90).
    QTest::newRow("round shape") << StepsFactory([] {
        auto shape = std::make_shared<RoundShape>(QPointF(50, 50), kRed, PaintingStyle::fill, 1.0,
                                                  40.0, 10.0);
        shape->setRotation(kQuarterTurn);
        shape->updatePath();
        return StepList{shape};
    }) << QPoint(42, 14) << QPoint(15, 50);
    // The picture turns about its middle (130, 110), its outline (100, 100, 160, 120) about
    // the centre (100, 100), giving (80, 100, 100, 160).
    QTest::newRow("picture") << StepsFactory([this] {
        // The lambda needs the test object for loadedPicture(); it runs while that object is still
        // alive.
        return StepList{loadedPicture({100, 100}, {60, 20}, kQuarterTurn)};
    }) << QPoint(90, 150) << QPoint(150, 110);
}

void PainterTest::selectionOutlineTurnsAboutTheCentre() {
    QFETCH(StepsFactory, step);
    QFETCH(QPoint, insideTurnedOutline);
    QFETCH(QPoint, insideUnturnedOutline);

    // The list is kept in a variable because the selection must be the very step that is painted.
    // Calling the factory twice would give two different objects.
    const StepList steps = step();
    const QImage image = paintLayer(steps, steps.first());
    // Alpha 128 is that of the outline's fill alone, so the sampled points must lie clear of the
    // step's own ink. For the round shape, (42, 14) is in a corner of the turned outline that the
    // turned ellipse does not reach.
    QCOMPARE(image.pixelColor(insideTurnedOutline).alpha(), 128);
    QCOMPARE(image.pixelColor(insideUnturnedOutline).alpha(), 0);
}

void PainterTest::textTurnsAboutItsPosition() {
    const QString words = QStringLiteral("Hi there");
    const QPointF position(100, 100);
    // Measured without the turn. Turning swaps the sides: a box of width w and height h at (100,
    // 100) comes to cover x from 100 - h to 100 and y from 100 to 100 + w.
    const QSizeF size =
        TextLayout(words, QStringLiteral("Liberation Sans"), 20.0, TextAlign::left).size();

    const QImage image = paintLayer({makeText(words, TextAlign::left, position, kQuarterTurn)});
    const QRect ink = inkBounds(image);
    QVERIFY(!ink.isEmpty());
    // A quarter turn clockwise takes the line down the page with its tops to the right.
    QVERIFY2(ink.left() >= position.x() - size.height() && ink.right() < position.x() &&
                 ink.top() >= position.y() && ink.bottom() <= position.y() + size.width(),
             qPrintable(QStringLiteral("ink at (%1, %2) size %3 x %4")
                            .arg(ink.x())
                            .arg(ink.y())
                            .arg(ink.width())
                            .arg(ink.height())));
    // An unturned line of these words would be wider than tall, so this fails if the rotation is
    // ignored.
    QVERIFY(ink.height() > 2 * ink.width());
}

void PainterTest::textLinesAlignWithinTheWidestLine_data() {
    QTest::addColumn<TextAlign>("align");
    QTest::addColumn<double>("middle");

    QTest::newRow("left") << TextAlign::left << 0.0;
    QTest::newRow("start") << TextAlign::start << 0.0;
    // The narrow line ends in a hard break, so justifying must not stretch or move it and it stays
    // on the left.
    QTest::newRow("justify") << TextAlign::justify << 0.0;
    QTest::newRow("center") << TextAlign::center << 0.5;
    QTest::newRow("right") << TextAlign::right << 1.0;
    QTest::newRow("end") << TextAlign::end << 1.0;
}

void PainterTest::textLinesAlignWithinTheWidestLine() {
    QFETCH(TextAlign, align);
    QFETCH(double, middle);

    const QString family = QStringLiteral("Liberation Sans");
    const QPointF position(10, 10);
    // A single line gives the height of the strip to search, and the six letters give the width
    // that the narrow line is aligned in.
    const double lineHeight =
        TextLayout(QStringLiteral("I"), family, 20.0, TextAlign::left).size().height();
    const double width =
        TextLayout(QStringLiteral("WWWWWW"), family, 20.0, TextAlign::left).size().width();

    const QImage image = paintLayer({makeText(QStringLiteral("I\nWWWWWW"), align, position)});
    const double inkMiddle = firstLineInkMiddle(image, position, lineHeight, width);
    // The ink of the "I" cannot be centred on the very edge, since half of the letter lies inside
    // it. The box is about 113 wide, so 0.08 allows about 9 pixels for that.
    QVERIFY2(
        std::abs(inkMiddle - middle) < 0.08,
        qPrintable(
            QStringLiteral("the narrow line's ink is centred at %1 of the width").arg(inkMiddle)));
}

void PainterTest::pictureFillsItsRectangleWithoutSmoothing() {
    const QImage image = paintLayer({loadedPicture({40, 60}, {80, 40})});
    // The rectangle lies on whole pixels, so its bounds are compared without any tolerance.
    QCOMPARE(inkBounds(image), QRect(40, 60, 80, 40));
    // Each picture pixel becomes a 20 x 20 block; smoothing would mix blue and green here.
    COMPARE_COLOR(colorAt(image, 79, 80), kBlue);
    COMPARE_COLOR(colorAt(image, 80, 80), kGreen);
}

void PainterTest::pictureTurnsAboutItsMiddle() {
    const QImage image = paintLayer({loadedPicture({40, 60}, {80, 40}, kQuarterTurn)});
    // (40, 60, 120, 100) turned about (80, 80): the left half ends up on top.
    QCOMPARE(inkBounds(image, 128), QRect(60, 40, 40, 80));
    COMPARE_COLOR(colorAt(image, 80, 45), kBlue);
    COMPARE_COLOR(colorAt(image, 80, 115), kGreen);
}

// The test class is declared in a source file, so the .moc file has to be included after it for
// the Q_OBJECT code to be built.
QTEST_MAIN(PainterTest)
#include "test_painter.moc"
