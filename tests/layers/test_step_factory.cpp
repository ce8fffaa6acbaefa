#include "drawing/eraser.h"
#include "drawing/image_step.h"
#include "drawing/line.h"
#include "drawing/pen.h"
#include "drawing/polygon.h"
#include "drawing/round_shape.h"
#include "drawing/star.h"
#include "drawing/text_entry_step.h"
#include "layers/step_factory.h"
#include "settings/drawing_settings.h"

#include <QTest>

#include <numbers>

template <typename Kind>
std::shared_ptr<Kind> created(const DrawingSettings& settings, QPointF p) {
    auto step = std::dynamic_pointer_cast<Kind>(step_factory::createStep(settings, p));
    if (!step)
        qFatal("the tool made no step of the expected kind");
    return step;
}

class StepFactoryTest : public QObject {
    Q_OBJECT

private slots:
    void roundShapeWithDefaults();
    void filledShapesShrinkTheBodyOrTheContour();
    void penAndEraserStartAtThePress();
    void lineTakesItsAngleInDegrees();
    void strokesAndLinesStayStrokedWhenShapesAreFilled_data();
    void strokesAndLinesStayStrokedWhenShapesAreFilled();
    void textIsAlwaysCentred();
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
    QCOMPARE(shape->color(), 0xFF000000u);
    QCOMPARE(shape->paintingStyle(), PaintingStyle::stroke);
    QVERIFY(!shape->contour());
    QVERIFY(!shape->path().isEmpty());
}

void StepFactoryTest::filledShapesShrinkTheBodyOrTheContour() {
    DrawingSettings settings;
    settings.setPaintingStyle(PaintingStyle::fill);
    settings.updateContourColor(0xFF0000FF);

    settings.setContourWidth(3);
    settings.setDrawingTool(DrawingTool::roundShape);
    const auto shape = created<RoundShape>(settings, {10, 10});
    const auto outline = std::static_pointer_cast<RoundShape>(shape->contour());
    QCOMPARE(shape->paintingStyle(), PaintingStyle::fill);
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
    QCOMPARE(starOutline->outerRadius(), 57);
}

void StepFactoryTest::penAndEraserStartAtThePress() {
    DrawingSettings settings;
    settings.setStrokeWidth(7);
    settings.setDrawingTool(DrawingTool::pen);
    QCOMPARE(created<Pen>(settings, {10, 10})->points(), QList<QPointF>{QPointF(10, 10)});
    QCOMPARE(created<Pen>(settings, {10, 10})->strokeWidth(), 7.0);

    settings.setDrawingTool(DrawingTool::eraser);
    QCOMPARE(created<Eraser>(settings, {3, 4})->strokeWidth(), 10.0);
    settings.setEraserWidth(12);
    const auto eraser = created<Eraser>(settings, {3, 4});
    QCOMPARE(eraser->strokeWidth(), 12.0);
    QCOMPARE(eraser->color(), 0u);
    QCOMPARE(eraser->points(), QList<QPointF>{QPointF(3, 4)});
}

void StepFactoryTest::lineTakesItsAngleInDegrees() {
    DrawingSettings settings;
    settings.setDrawingTool(DrawingTool::line);
    const auto line = created<Line>(settings, {20, 20});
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
    settings.setPaintingStyle(PaintingStyle::fill);
    settings.setDrawingTool(tool);
    const StepPtr step = step_factory::createStep(settings, {10, 10});
    QCOMPARE(step->paintingStyle(), PaintingStyle::stroke);
    QVERIFY(!step->contour());
}

void StepFactoryTest::textIsAlwaysCentred() {
    DrawingSettings settings;
    settings.setText("Hi");
    settings.updateTextSize(20);
    settings.setDrawingTool(DrawingTool::text);
    const auto text = created<TextEntryStep>(settings, {5, 6});
    QCOMPARE(text->textAlign(), TextAlign::center);
    QCOMPARE(text->position(), QPointF(5, 6));
    QCOMPARE(text->text(), QString("Hi"));
    QCOMPARE(text->fontSize(), 20.0);
}

void StepFactoryTest::toolsThatDrawNothing_data() {
    QTest::addColumn<DrawingTool>("tool");
    QTest::newRow("none") << DrawingTool::none;
    QTest::newRow("object selection") << DrawingTool::objectSelection;
    QTest::newRow("pipette") << DrawingTool::pipette;
    QTest::newRow("picture before one is chosen") << DrawingTool::graphic;
}

void StepFactoryTest::toolsThatDrawNothing() {
    QFETCH(DrawingTool, tool);
    DrawingSettings settings;
    settings.setDrawingTool(tool);
    QVERIFY(!step_factory::createStep(settings, {1, 1}));
}

void StepFactoryTest::followPointer() {
    DrawingSettings settings;
    settings.setDrawingTool(DrawingTool::pen);
    const auto pen = created<Pen>(settings, {10, 10});
    step_factory::followPointer(*pen, {12, 11});
    step_factory::followPointer(*pen, {15, 13});
    QCOMPARE(pen->points(), (QList<QPointF>{{10, 10}, {12, 11}, {15, 13}}));
    QCOMPARE(pen->center(), QPointF(15, 13));

    settings.setPaintingStyle(PaintingStyle::fill);
    settings.setDrawingTool(DrawingTool::roundShape);
    const auto shape = created<RoundShape>(settings, {10, 10});
    step_factory::followPointer(*shape, {50, 60});
    QCOMPARE(shape->center(), QPointF(50, 60));
    QCOMPARE(shape->contour()->center(), QPointF(50, 60));
    QCOMPARE(shape->radiusX(), 29.0);
    QCOMPARE(shape->path().boundingRect().center(), QPointF(50, 60));

    settings.setDrawingTool(DrawingTool::graphic);
    settings.setImagePath(QStringLiteral("picture.png"));
    const auto image = created<ImageStep>(settings, {1, 1});
    step_factory::followPointer(*image, {8, 9});
    QCOMPARE(image->position(), QPointF(8, 9));
}

QTEST_GUILESS_MAIN(StepFactoryTest)
#include "test_step_factory.moc"
