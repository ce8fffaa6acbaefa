/*
 * Checks how the chosen tool and the DrawingSettings become a drawing step. createStep() makes a
 * step of the configured size at a press, followPointer() extends or moves it, and
 * createDraggedStep() takes the size from a press, a pointer and Modifiers instead. Filled shapes
 * consist of a body and a stroked contour, so many checks follow how the contour's width is
 * divided between the two. The last table checks the text that size_label gives for a dragged
 * step.
 */
#include "drawing/eraser.h"
#include "drawing/image_step.h"
#include "drawing/line.h"
#include "drawing/pen.h"
#include "drawing/polygon.h"
#include "drawing/round_shape.h"
#include "drawing/star.h"
#include "drawing/text_entry_step.h"
#include "layers/size_label.h"
#include "layers/step_factory.h"
#include "settings/drawing_settings.h"

#include <QTest>

#include <numbers>

// Builds a step and casts it to the expected class. QVERIFY cannot be used here, because it
// expands to a plain return and this function returns a value. qFatal ends the program on a wrong
// or null step, so callers may use the result without a check.
template <typename Kind>
std::shared_ptr<Kind> created(const DrawingSettings& settings, QPointF p) {
    auto step = std::dynamic_pointer_cast<Kind>(step_factory::createStep(settings, p));
    if (!step)
        qFatal("the tool made no step of the expected kind");
    return step;
}

// The tests build their own DrawingSettings, so a test starts from the defaults and does not
// depend on which one ran before. Within a test the object is shared between steps, and earlier
// settings stay in force.
class StepFactoryTest : public QObject {
    Q_OBJECT

private slots:
    void roundShapeWithDefaults();
    void filledShapesShrinkTheBodyOrTheContour();
    void penAndEraserStartAtThePress();
    void lineTakesItsAngleInDegrees();
    void strokesAndLinesStayStrokedWhenShapesAreFilled_data();
    void strokesAndLinesStayStrokedWhenShapesAreFilled();
    void textTakesTheChosenAlignment();
    void aDraggedShapeFillsTheDragsBox_data();
    void aDraggedShapeFillsTheDragsBox();
    void aDraggedShapeTakesTheDragsSize();
    void aDraggedLineRunsToThePointer();
    void aDragSizesOnlyShapesAndLines();
    void theLabelSaysWhatTheDragMade_data();
    void theLabelSaysWhatTheDragMade();
    void toolsThatDrawNothing_data();
    void toolsThatDrawNothing();
    void followPointer();
};

void StepFactoryTest::roundShapeWithDefaults() {
    DrawingSettings settings;
    settings.setDrawingTool(DrawingTool::roundShape);
    const auto shape = created<RoundShape>(settings, {200, 150});
    QCOMPARE(shape->center(), QPointF(200, 150));
    QCOMPARE(shape->radiusX(), 30.0);
    QCOMPARE(shape->radiusY(), 20.0);
    QCOMPARE(shape->strokeWidth(), 1.0);
    // Colours are 32-bit ARGB with alpha in the top byte, so this is opaque black.
    QCOMPARE(shape->color(), 0xFF000000u);
    QCOMPARE(shape->paintingStyle(), PaintingStyle::stroke);
    // A shape that is not filled has no contour step; code that uses contour() must expect null.
    QVERIFY(!shape->contour());
    QVERIFY(!shape->path().isEmpty());
}

// The three shapes make room for the contour differently. The ellipse and the polygon shrink the
// body and leave the contour at the configured size; the star keeps its body and shrinks the
// contour's outer radius.
void StepFactoryTest::filledShapesShrinkTheBodyOrTheContour() {
    DrawingSettings settings;
    settings.setPaintingStyle(PaintingStyle::fill);
    settings.updateContourColor(0xFF0000FF);

    settings.setContourWidth(3);
    settings.setDrawingTool(DrawingTool::roundShape);
    const auto shape = created<RoundShape>(settings, {10, 10});
    // contour() gives the base step type. The cast is unchecked and relies on a contour having the
    // same class as its body.
    const auto outline = std::static_pointer_cast<RoundShape>(shape->contour());
    QCOMPARE(shape->paintingStyle(), PaintingStyle::fill);
    // Radii lose the contour's width once: 30 - 3 = 27 and 20 - 3 = 17.
    QCOMPARE(shape->radiusX(), 27.0);
    QCOMPARE(shape->radiusY(), 17.0);
    QCOMPARE(outline->radiusX(), 30.0);
    QCOMPARE(outline->radiusY(), 20.0);
    QCOMPARE(outline->paintingStyle(), PaintingStyle::stroke);
    QCOMPARE(outline->color(), 0xFF0000FFu);
    QVERIFY(!outline->path().isEmpty());

    settings.setContourWidth(2.5);
    settings.setDrawingTool(DrawingTool::polygon);
    const auto polygon = created<Polygon>(settings, {10, 10});
    // A width loses it on both sides: 25 - 2 * 2.5 = 20, while the contour stays 25 wide.
    QCOMPARE(polygon->width(), 20);
    QCOMPARE(polygon->height(), 20);
    QCOMPARE(std::static_pointer_cast<Polygon>(polygon->contour())->width(), 25);
    QCOMPARE(polygon->points(), QList<QPointF>{QPointF(10, 10)});

    settings.setDrawingTool(DrawingTool::star);
    const auto star = created<Star>(settings, {10, 10});
    const auto starOutline = std::static_pointer_cast<Star>(star->contour());
    QCOMPARE(star->innerRadius(), 30);
    QCOMPARE(star->outerRadius(), 60);
    QCOMPARE(starOutline->innerRadius(), 30);
    // 60 - 2.5 would be 57.5, but star radii are whole numbers and 57 is expected. The inner
    // radius is 30 for body and contour alike.
    QCOMPARE(starOutline->outerRadius(), 57);
}

void StepFactoryTest::penAndEraserStartAtThePress() {
    DrawingSettings settings;
    settings.setStrokeWidth(7);
    settings.setDrawingTool(DrawingTool::pen);
    QCOMPARE(created<Pen>(settings, {10, 10})->points(), QList<QPointF>{QPointF(10, 10)});
    QCOMPARE(created<Pen>(settings, {10, 10})->strokeWidth(), 7.0);

    settings.setDrawingTool(DrawingTool::eraser);
    // The eraser has a width of its own: the stroke width of 7 set above does not reach it, and it
    // starts at its default of 10.
    QCOMPARE(created<Eraser>(settings, {3, 4})->strokeWidth(), 10.0);
    settings.setEraserWidth(12);
    const auto eraser = created<Eraser>(settings, {3, 4});
    QCOMPARE(eraser->strokeWidth(), 12.0);
    // Zero means alpha 0 as well: the eraser's colour is fully transparent.
    QCOMPARE(eraser->color(), 0u);
    QCOMPARE(eraser->points(), QList<QPointF>{QPointF(3, 4)});
}

void StepFactoryTest::lineTakesItsAngleInDegrees() {
    DrawingSettings settings;
    settings.setDrawingTool(DrawingTool::line);
    const auto line = created<Line>(settings, {20, 20});
    // The step holds radians, so the default angle arrives as pi, half a turn.
    QCOMPARE(line->angle(), std::numbers::pi);
    QCOMPARE(line->length(), 10);
    QVERIFY(!line->isRoundLine());
}

void StepFactoryTest::strokesAndLinesStayStrokedWhenShapesAreFilled_data() {
    QTest::addColumn<DrawingTool>("tool");
    QTest::newRow("pen") << DrawingTool::pen;
    QTest::newRow("eraser") << DrawingTool::eraser;
    QTest::newRow("line") << DrawingTool::line;
}

// "Filled" chosen for a star before must not turn the next stroke into a filled blob.
void StepFactoryTest::strokesAndLinesStayStrokedWhenShapesAreFilled() {
    QFETCH(DrawingTool, tool);
    DrawingSettings settings;
    // The fill setting is made first and the tool chosen afterwards, as when a user switches from
    // a filled shape to one of these tools.
    settings.setPaintingStyle(PaintingStyle::fill);
    settings.setDrawingTool(tool);
    const StepPtr step = step_factory::createStep(settings, {10, 10});
    QCOMPARE(step->paintingStyle(), PaintingStyle::stroke);
    QVERIFY(!step->contour());
}

void StepFactoryTest::textTakesTheChosenAlignment() {
    DrawingSettings settings;
    settings.setText("Hi");
    settings.updateTextSize(20);
    settings.setDrawingTool(DrawingTool::text);
    // Read before an alignment is set, so this pins the default, which is centred.
    QCOMPARE(created<TextEntryStep>(settings, {5, 6})->textAlign(), TextAlign::center);
    settings.setTextAlign(TextAlign::right);
    const auto text = created<TextEntryStep>(settings, {5, 6});
    QCOMPARE(text->textAlign(), TextAlign::right);
    QCOMPARE(text->position(), QPointF(5, 6));
    QCOMPARE(text->text(), QString("Hi"));
    QCOMPARE(text->fontSize(), 20.0);
}

void StepFactoryTest::toolsThatDrawNothing_data() {
    QTest::addColumn<DrawingTool>("tool");
    QTest::newRow("none") << DrawingTool::none;
    QTest::newRow("object selection") << DrawingTool::objectSelection;
    QTest::newRow("pipette") << DrawingTool::pipette;
    // The picture tool needs an image path; while none is set createStep() returns null, as it
    // does for the tools that do not draw.
    QTest::newRow("picture before one is chosen") << DrawingTool::graphic;
}

void StepFactoryTest::toolsThatDrawNothing() {
    QFETCH(DrawingTool, tool);
    DrawingSettings settings;
    settings.setDrawingTool(tool);
    QVERIFY(!step_factory::createStep(settings, {1, 1}));
}

// What following means depends on the step: a pen gains a point per call, while a round shape or a
// picture moves as a whole to the pointer.
void StepFactoryTest::followPointer() {
    DrawingSettings settings;
    settings.setDrawingTool(DrawingTool::pen);
    const auto pen = created<Pen>(settings, {10, 10});
    step_factory::followPointer(*pen, {12, 11});
    step_factory::followPointer(*pen, {15, 13});
    QCOMPARE(pen->points(), (QList<QPointF>{{10, 10}, {12, 11}, {15, 13}}));
    // For a pen, center() is the latest point, not the middle of the stroke.
    QCOMPARE(pen->center(), QPointF(15, 13));

    // Filling gives the shape a contour, so the test can see that body and contour move together.
    // Moving must not resize: the radius stays 30 less the default contour width of 1.
    settings.setPaintingStyle(PaintingStyle::fill);
    settings.setDrawingTool(DrawingTool::roundShape);
    const auto shape = created<RoundShape>(settings, {10, 10});
    step_factory::followPointer(*shape, {50, 60});
    QCOMPARE(shape->center(), QPointF(50, 60));
    QCOMPARE(shape->contour()->center(), QPointF(50, 60));
    QCOMPARE(shape->radiusX(), 29.0);
    // The path has to move along with the centre, or the shape would still be drawn at its old
    // place.
    QCOMPARE(shape->path().boundingRect().center(), QPointF(50, 60));

    settings.setDrawingTool(DrawingTool::graphic);
    // Without this path the tool would make no step and created() would end the program.
    settings.setImagePath(QStringLiteral("picture.png"));
    const auto image = created<ImageStep>(settings, {1, 1});
    step_factory::followPointer(*image, {8, 9});
    QCOMPARE(image->position(), QPointF(8, 9));
}

namespace {

using shape_drag::Modifiers;

// Where the step's outline lies, its contour's included.
QRectF outlineOf(const StepPtr& step) {
    const QRectF body = step->path().boundingRect();
    return step->contour() ? body | step->contour()->path().boundingRect() : body;
}

// Compares the four edges one by one, so a box of the right size in the wrong place fails too. A
// difference equal to the tolerance still passes.
bool near(const QRectF& a, const QRectF& b, double tolerance) {
    return std::abs(a.left() - b.left()) <= tolerance && std::abs(a.top() - b.top()) <= tolerance &&
           std::abs(a.right() - b.right()) <= tolerance &&
           std::abs(a.bottom() - b.bottom()) <= tolerance;
}

} // namespace

// Stands outside the unnamed namespace because the macro specialises a Qt template and must be
// used at global scope. The table below needs it for its modifiers column.
Q_DECLARE_METATYPE(Modifiers)

// Sizes are whole pixels for polygons and stars: their outlines lie within a pixel of the box.
void StepFactoryTest::aDraggedShapeFillsTheDragsBox_data() {
    QTest::addColumn<DrawingTool>("tool");
    // The cells are written as qint64(3) because QtTest checks a value's type against its column,
    // and a plain int would be refused.
    QTest::addColumn<qint64>("sides");
    QTest::addColumn<bool>("filled");
    QTest::addColumn<QPointF>("pointer");
    QTest::addColumn<Modifiers>("modifiers");
    QTest::addColumn<QRectF>("box");
    const Modifiers plain;
    const Modifiers shift{true, false};
    const Modifiers ctrl{false, true};
    // Every drag starts at (100, 100).
    QTest::newRow("ellipse down and right")
        << DrawingTool::roundShape << qint64(3) << false << QPointF(160, 140) << plain
        << QRectF(100, 100, 60, 40);
    QTest::newRow("ellipse up and left") << DrawingTool::roundShape << qint64(3) << false
                                         << QPointF(40, 70) << plain << QRectF(40, 70, 60, 30);
    // The drag sets the size of the contour, and the body lies within it: radii 30 and 20 outside,
    // 27 and 17 inside with the contour width of 3.
    QTest::newRow("filled ellipse, its contour outside")
        << DrawingTool::roundShape << qint64(3) << true << QPointF(160, 140) << plain
        << QRectF(100, 100, 60, 40);
    QTest::newRow("circle with Shift") << DrawingTool::roundShape << qint64(3) << false
                                       << QPointF(160, 120) << shift << QRectF(100, 100, 60, 60);
    QTest::newRow("ellipse from its centre with Ctrl")
        << DrawingTool::roundShape << qint64(3) << false << QPointF(130, 80) << ctrl
        << QRectF(70, 80, 60, 40);
    QTest::newRow("square up and right") << DrawingTool::polygon << qint64(4) << false
                                         << QPointF(180, 40) << plain << QRectF(100, 40, 80, 60);
    QTest::newRow("triangle down and left") << DrawingTool::polygon << qint64(3) << false
                                            << QPointF(10, 160) << plain << QRectF(10, 100, 90, 60);
    QTest::newRow("filled hexagon up and left")
        << DrawingTool::polygon << qint64(6) << true << QPointF(20, 30) << plain
        << QRectF(20, 30, 80, 70);
    QTest::newRow("pentagon from its centre")
        << DrawingTool::polygon << qint64(5) << false << QPointF(160, 150) << ctrl
        << QRectF(40, 50, 120, 100);
    // The star gets a square box even without Shift: 120 right and 50 down gives 120 by 120, from
    // the longer side.
    QTest::newRow("star, a square box down and right")
        << DrawingTool::star << qint64(5) << false << QPointF(220, 150) << plain
        << QRectF(100, 100, 120, 120);
    // 60 left and 40 up: the longer 60 is used for both sides, so the box reaches up to 40
    // although the pointer stopped at 60.
    QTest::newRow("filled star up and left") << DrawingTool::star << qint64(6) << true
                                             << QPointF(40, 60) << plain << QRectF(40, 40, 60, 60);
}

void StepFactoryTest::aDraggedShapeFillsTheDragsBox() {
    QFETCH(DrawingTool, tool);
    QFETCH(qint64, sides);
    QFETCH(bool, filled);
    QFETCH(QPointF, pointer);
    QFETCH(Modifiers, modifiers);
    QFETCH(QRectF, box);
    DrawingSettings settings;
    settings.setDrawingTool(tool);
    settings.setNumberOfSides(sides);
    settings.setPaintingStyle(filled ? PaintingStyle::fill : PaintingStyle::stroke);
    settings.setContourWidth(3);
    const StepPtr step =
        step_factory::createDraggedStep(settings, QPointF(100, 100), pointer, modifiers);
    // Has to come before outlineOf(), which dereferences the step.
    QVERIFY(step);
    const QRectF outline = outlineOf(step);
    const bool regular = tool == DrawingTool::star;
    if (regular) {
        // A star keeps its shape: it fills the box one way and is centred the other.
        QVERIFY2(outline.width() <= box.width() + 1 && outline.height() <= box.height() + 1,
                 qPrintable(QString("%1 x %2").arg(outline.width()).arg(outline.height())));
        // One matching side is enough, because a regular star need not be as wide as it is tall.
        // The check above keeps the other side from sticking out.
        QVERIFY(std::abs(outline.width() - box.width()) <= 1 ||
                std::abs(outline.height() - box.height()) <= 1);
        QVERIFY(std::abs(outline.center().x() - box.center().x()) <= 1);
        QVERIFY(std::abs(outline.center().y() - box.center().y()) <= 1);
    } else {
        // Polygons and ellipses are stretched to the box, so here the four edges must match within
        // a pixel.
        QVERIFY2(near(outline, box, 1), qPrintable(QString("%1 %2 %3 %4")
                                                       .arg(outline.x())
                                                       .arg(outline.y())
                                                       .arg(outline.width())
                                                       .arg(outline.height())));
    }
    if (filled)
        QCOMPARE(step->paintingStyle(), PaintingStyle::fill);
}

// The drag's size is stored in the object's own fields; the settings keep theirs.
void StepFactoryTest::aDraggedShapeTakesTheDragsSize() {
    DrawingSettings settings;
    settings.setDrawingTool(DrawingTool::roundShape);
    settings.setPaintingStyle(PaintingStyle::fill);
    settings.setContourWidth(2);
    // 60 left and 60 down covers x 40 to 100 and y 100 to 160. The centre is (70, 130) and the
    // contour's radius 30, which leaves 28 for the body with a contour width of 2.
    auto ellipse = std::dynamic_pointer_cast<RoundShape>(
        step_factory::createDraggedStep(settings, {100, 100}, {40, 160}, {}));
    QCOMPARE(ellipse->center(), QPointF(70, 130));
    QCOMPARE(ellipse->radiusX(), 28.0);
    QCOMPARE(ellipse->radiusY(), 28.0);
    const auto contour = std::static_pointer_cast<RoundShape>(ellipse->contour());
    QCOMPARE(contour->radiusX(), 30.0);
    QCOMPARE(contour->center(), QPointF(70, 130));
    QCOMPARE(settings.radiusX(), 30.0);

    settings.setDrawingTool(DrawingTool::polygon);
    settings.setPaintingStyle(PaintingStyle::stroke);
    settings.setNumberOfSides(4);
    // The first flag asks for equal sides: 100 right and 50 down becomes 100 by 100, centred at
    // (150, 150).
    auto square = std::dynamic_pointer_cast<Polygon>(
        step_factory::createDraggedStep(settings, {100, 100}, {200, 150}, {true, false}));
    QCOMPARE(square->width(), qint64(100));
    QCOMPARE(square->height(), qint64(100));
    QCOMPARE(square->center(), QPointF(150, 150));
    // The step is 100 wide, yet the setting still holds 25, so the next shape placed by a plain
    // press keeps the configured size.
    QCOMPARE(settings.polygonWidth(), qint64(25));

    settings.setDrawingTool(DrawingTool::star);
    settings.setStarInnerRadius(20);
    settings.setStarOuterRadius(80);
    auto star = std::dynamic_pointer_cast<Star>(
        step_factory::createDraggedStep(settings, {0, 0}, {300, 10}, {}));
    // The drag gives the size and the settings give the ratio of the radii: 20 to 80 is a quarter.
    // The inner radius is rounded to a whole number, so the test rounds in the same way.
    QCOMPARE(star->innerRadius(), std::llround(static_cast<double>(star->outerRadius()) / 4));
    QVERIFY(star->outerRadius() > 100);

    // A drag that has not gone anywhere still makes a shape that can be seen and selected.
    auto tiny = std::dynamic_pointer_cast<Star>(
        step_factory::createDraggedStep(settings, {5, 5}, {5, 5}, {}));
    QVERIFY(tiny->outerRadius() >= 1);
}

void StepFactoryTest::aDraggedLineRunsToThePointer() {
    DrawingSettings settings;
    settings.setDrawingTool(DrawingTool::line);
    // 60 left and 80 up give sqrt(3600 + 6400) = 100. A line's center() is the press point where
    // it starts, not its middle, and endPoint() is where the pointer was.
    auto line = std::dynamic_pointer_cast<Line>(
        step_factory::createDraggedStep(settings, {100, 100}, {40, 20}, {}));
    QCOMPARE(line->center(), QPointF(100, 100));
    QCOMPARE(line->length(), qint64(100));
    QCOMPARE(line->endPoint(), QPointF(40, 20));
    // The pointer is about 2.3 degrees off level. Held at angle 0 the line ends below the
    // pointer's x, so its length is 100, the horizontal distance.
    auto level = std::dynamic_pointer_cast<Line>(
        step_factory::createDraggedStep(settings, {100, 100}, {200, 104}, {true, false}));
    QCOMPARE(level->angle(), 0.0);
    QCOMPARE(level->length(), qint64(100));
    QCOMPARE(settings.lineLength(), qint64(10));
}

// sizesByDrag() and createDraggedStep() must agree: a tool that is not sized by dragging gets null
// here, even one such as the pen that createStep() does serve.
void StepFactoryTest::aDragSizesOnlyShapesAndLines() {
    DrawingSettings settings;
    // With a text set, an empty text cannot be the reason why the text tool yields null.
    settings.setText("Hi");
    for (DrawingTool tool : {DrawingTool::pen, DrawingTool::eraser, DrawingTool::text,
                             DrawingTool::objectSelection, DrawingTool::none}) {
        settings.setDrawingTool(tool);
        QVERIFY(!step_factory::sizesByDrag(tool));
        QVERIFY(!step_factory::createDraggedStep(settings, {0, 0}, {50, 50}, {}));
    }
}

void StepFactoryTest::theLabelSaysWhatTheDragMade_data() {
    QTest::addColumn<DrawingTool>("tool");
    QTest::addColumn<bool>("filled");
    QTest::addColumn<QPointF>("pointer");
    QTest::addColumn<QString>("label");
    // Every drag starts at (100, 100).
    QTest::newRow("ellipse") << DrawingTool::roundShape << false << QPointF(160, 140.5)
                             << QString("60 × 40.5");
    // The label gives the outer size, which the contour has. With a contour width of 4 the body's
    // radii are 26 and 16, and measuring the body would read 52 × 32.
    QTest::newRow("filled ellipse, by its contour")
        << DrawingTool::roundShape << true << QPointF(40, 60) << QString("60 × 40");
    QTest::newRow("square") << DrawingTool::polygon << true << QPointF(200, 150)
                            << QString("100 × 50");
    // Straight up is -90 degrees on a screen where angles turn clockwise; the label shows it as a
    // positive angle, 360 - 90 = 270.
    QTest::newRow("line up, turned clockwise from the right")
        << DrawingTool::line << false << QPointF(100, 50) << QString("50 · 270°");
    // The 60 by 60 box gives an outer radius of 30. The test leaves the star's radii at their
    // defaults of 30 and 60, so the inner one is half of it, 15.
    QTest::newRow("star, its inner radius half the outer")
        << DrawingTool::star << false << QPointF(160, 160) << QString("radius 30 / 15");
}

void StepFactoryTest::theLabelSaysWhatTheDragMade() {
    QFETCH(DrawingTool, tool);
    QFETCH(bool, filled);
    QFETCH(QPointF, pointer);
    QFETCH(QString, label);
    DrawingSettings settings;
    settings.setDrawingTool(tool);
    settings.setNumberOfSides(4);
    settings.setPaintingStyle(filled ? PaintingStyle::fill : PaintingStyle::stroke);
    // Affects the filled rows alone. It is wide enough that a label taken from the body instead of
    // the contour would show a different size.
    settings.setContourWidth(4);
    const StepPtr step = step_factory::createDraggedStep(settings, {100, 100}, pointer, {});
    QCOMPARE(size_label::describe(*step), label);
}

// Runs the tests with a QCoreApplication and no GUI application, so they need no display.
QTEST_GUILESS_MAIN(StepFactoryTest)
#include "test_step_factory.moc"
