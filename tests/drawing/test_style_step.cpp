/*
 * Checks that a StyleStep changes the look of an existing drawing object, takes the change back
 * exactly, notices when the object no longer has its earlier style, and survives a round trip
 * through JSON. Small factories build the objects, and styleStepOf pairs one with its present
 * style and with the wanted style after step_style::fittedTo. The tests then drive apply and
 * unapply and compare styles, stored JSON and painter paths. Tables hold factories instead of
 * finished objects, because a step changes its target in place and every row needs a fresh one.
 */
#include "drawing/json_document.h"
#include "drawing/line.h"
#include "drawing/pen.h"
#include "drawing/polygon.h"
#include "drawing/round_shape.h"
#include "drawing/star.h"
#include "drawing/style_step.h"
#include "drawing/text_entry_step.h"

#include <QTest>

#include <functional>

using StepFactory = std::function<StepPtr()>;
// QTest columns travel as QMetaType values, so both types are declared before addColumn and QFETCH
// use them.
Q_DECLARE_METATYPE(StepFactory)
Q_DECLARE_METATYPE(StepStyle)

namespace {

// Colours are stored as one ARGB number, which is why the JSON rows below show decimals:
// 0xFFFF0000 is written as 4294901760.
constexpr quint32 kBlack = 0xFF000000;
constexpr quint32 kRed = 0xFFFF0000;
constexpr quint32 kGreen = 0xFF00FF00;
constexpr quint32 kBlue = 0xFF0000FF;
constexpr quint32 kYellow = 0xFFFFFF00;

// A width whose last bit a rounding would lose.
const double kOddWidth = 0.1 + 0.2;

// Computes the geometry up front, for the contour as well. Appearance compares painter paths, so a
// path still waiting to be computed would differ for reasons that have nothing to do with style.
StepPtr drawable(StepPtr step) {
    step->updatePath();
    if (const StepPtr& contour = step->contour())
        contour->updatePath();
    return step;
}

// Fill colour, contour colour, painting style and width all start at values that the tests can
// change separately. The contour is a second ellipse with radii two larger.
StepPtr filledEllipse() {
    auto shape =
        std::make_shared<RoundShape>(QPointF(50, 40), kRed, PaintingStyle::fill, 1.0, 28.0, 18.0);
    shape->setContour(std::make_shared<RoundShape>(QPointF(50, 40), kBlue, PaintingStyle::stroke,
                                                   1.0, 30.0, 20.0));
    return drawable(shape);
}

// Has no contour, so a wanted contour colour has nothing to land on.
StepPtr outlinePolygon() {
    return drawable(std::make_shared<Polygon>(QPointF(20, 20), kBlack, PaintingStyle::stroke, 2.0,
                                              QList<QPointF>{{20, 20}}, 40, 30, 6));
}

StepPtr filledStar() {
    auto star = std::make_shared<Star>(QPointF(60, 60), kRed, PaintingStyle::fill, 1.0,
                                       QList<QPointF>{{60, 60}}, 20, 40, 5);
    star->setContour(std::make_shared<Star>(QPointF(60, 60), kBlue, PaintingStyle::stroke, 1.0,
                                            QList<QPointF>{{60, 60}}, 20, 38, 5));
    return drawable(star);
}

StepPtr penStroke() {
    return drawable(std::make_shared<Pen>(QPointF(5, 5), kBlack, PaintingStyle::stroke, 3.0,
                                          QList<QPointF>{{5, 5}, {25, 15}, {40, 5}}));
}

StepPtr line() {
    return drawable(
        std::make_shared<Line>(QPointF(10, 10), kBlack, PaintingStyle::stroke, 1.0, true, 80, 0.5));
}

StepPtr text() {
    return std::make_shared<TextEntryStep>(QPointF(30, 30), kBlack, PaintingStyle::stroke, 1.0,
                                           QStringLiteral("Hi"), QStringLiteral("Arial"), 16.0,
                                           TextAlign::left, QPointF(30, 30));
}

// The umlauts, the line break and the quotes make the JSON text need both UTF-8 and escaping. Each
// field also differs from what text() sets.
const TextStyle kGreeting{QStringLiteral("Grüße\n\"quoted\""), QStringLiteral("Roboto"), 31.5,
                          TextAlign::justify};

// Everything stored of the step and its contour, and the geometry drawn from it.
struct Appearance {
    QString stored;
    QPainterPath path;
    QPainterPath contourPath;

    // A missing contour counts as an empty path, so steps with and without one can be compared.
    explicit Appearance(const DrawStep& step)
        : stored(QString::fromStdString(step.toJson().dump())), path(step.path()),
          contourPath(step.contour() ? step.contour()->path() : QPainterPath()) {}
    bool operator==(const Appearance&) const = default;
};

// Reads the present style as the one to go back to, so it must be called before the target is
// changed. The second style is cut down to what the target can show, which may be less than what
// was asked for.
std::shared_ptr<StyleStep> styleStepOf(const StepPtr& target, const StepStyle& wanted) {
    return std::make_shared<StyleStep>(target->center(), target->color(), target->paintingStyle(),
                                       target->strokeWidth(), target, step_style::of(*target),
                                       step_style::fittedTo(*target, wanted));
}

} // namespace

// QTest runs a slot once per row of the slot with the same name and the suffix _data; the other
// slots run once.
class StyleStepTest : public QObject {
    Q_OBJECT

private slots:
    void applyShowsWhatTheObjectCanShowAndUnapplyIsExact_data();
    void applyShowsWhatTheObjectCanShowAndUnapplyIsExact();
    void aFilledShapeTurnedToAnOutlineKeepsItsContour();
    void outdatedOnceTheTargetLeavesTheStyleBefore();
    void writesBothStylesByName_data();
    void writesBothStylesByName();
};

// Each row gives the style asked for and the style expected after fitting. Where the two differ,
// the object kept its own value for that part.
void StyleStepTest::applyShowsWhatTheObjectCanShowAndUnapplyIsExact_data() {
    QTest::addColumn<StepFactory>("make");
    QTest::addColumn<StepStyle>("wanted");
    QTest::addColumn<StepStyle>("shown");

    // Starts red, filled, 1.0 wide with a blue contour, so all four parts change and none may be
    // dropped.
    QTest::newRow("a filled ellipse takes every part")
        << StepFactory(filledEllipse)
        << StepStyle{kGreen, PaintingStyle::stroke, kOddWidth, kYellow, {}}
        << StepStyle{kGreen, PaintingStyle::stroke, kOddWidth, kYellow, {}};
    // The first three values repeat what the star already has; only the contour goes from blue to
    // green.
    QTest::newRow("a filled star changes its contour's colour alone")
        << StepFactory(filledStar) << StepStyle{kRed, PaintingStyle::fill, 1.0, kGreen, {}}
        << StepStyle{kRed, PaintingStyle::fill, 1.0, kGreen, {}};
    // The yellow contour colour is dropped, because styling must not create a contour. An empty
    // optional in the shown style stands for that.
    QTest::newRow("an outline polygon is filled without gaining a contour")
        << StepFactory(outlinePolygon) << StepStyle{kBlue, PaintingStyle::fill, 2.0, kYellow, {}}
        << StepStyle{kBlue, PaintingStyle::fill, 2.0, {}, {}};
    // The painting style stays stroke although fill was asked for, while colour and width are
    // still taken.
    QTest::newRow("a pen stroke has no inside to fill")
        << StepFactory(penStroke) << StepStyle{kRed, PaintingStyle::fill, kOddWidth, {}, {}}
        << StepStyle{kRed, PaintingStyle::stroke, kOddWidth, {}, {}};
    QTest::newRow("a line has no inside to fill")
        << StepFactory(line) << StepStyle{kGreen, PaintingStyle::fill, 7.5, {}, {}}
        << StepStyle{kGreen, PaintingStyle::stroke, 7.5, {}, {}};
    // Width 9.0, fill and the red contour are ignored: the text keeps the 1.0 and stroke it was
    // built with.
    QTest::newRow("a text takes its colour and its text style, no stroke")
        << StepFactory(text) << StepStyle{kBlue, PaintingStyle::fill, 9.0, kRed, kGreeting}
        << StepStyle{kBlue, PaintingStyle::stroke, 1.0, {}, kGreeting};
}

void StyleStepTest::applyShowsWhatTheObjectCanShowAndUnapplyIsExact() {
    QFETCH(StepFactory, make);
    QFETCH(StepStyle, wanted);
    QFETCH(StepStyle, shown);

    const StepPtr target = make();
    // Both snapshots must be taken before apply, since they are what unapply is measured against.
    const Appearance before(*target);
    const StepStyle styleBefore = step_style::of(*target);
    const auto step = styleStepOf(target, wanted);

    step->apply();
    QVERIFY(step_style::of(*target) == shown);
    // The step itself must hold the fitted style, not the wanted one, or its stored form would
    // promise more than the object shows.
    QVERIFY(step->after() == shown);
    // Guards against a row that changes nothing, for which the exact return below would prove
    // nothing.
    QVERIFY(!(Appearance(*target) == before));
    // A clone with newly computed geometry must match the target, which shows that apply left no
    // stale path behind.
    const StepPtr fresh = drawable(target->clone());
    QCOMPARE(target->path(), fresh->path());

    step->unapply();
    QVERIFY(step_style::of(*target) == styleBefore);
    QVERIFY(Appearance(*target) == before);

    // Applying again after going back must give the same result, as a redo does.
    step->apply();
    QVERIFY(step_style::of(*target) == shown);
}

void StyleStepTest::aFilledShapeTurnedToAnOutlineKeepsItsContour() {
    const StepPtr shape = filledEllipse();
    const StepPtr contour = shape->contour();
    // Only the painting style differs from the present one, so a changed contour can come from
    // nothing else.
    const auto step = styleStepOf(shape, {kRed, PaintingStyle::stroke, 1.0, kBlue, {}});

    step->apply();
    QCOMPARE(shape->paintingStyle(), PaintingStyle::stroke);
    // Compares the shared pointers: the very same contour object must remain, not an equal copy.
    QCOMPARE(shape->contour(), contour);
    QCOMPARE(contour->paintingStyle(), PaintingStyle::stroke);
    QVERIFY(!contour->path().isEmpty());
}

// A text's stroke is neither drawn nor stored: a text read back from a file holds another
// one than it was styled from, and still shows the style before.
void StyleStepTest::outdatedOnceTheTargetLeavesTheStyleBefore() {
    const StepPtr shape = filledEllipse();
    const auto shapeStep = styleStepOf(shape, {kGreen, PaintingStyle::fill, 1.0, kBlue, {}});
    shapeStep->apply();
    // Going back restores the earlier style, so the step still fits its target and can be applied
    // again.
    shapeStep->unapply();
    QVERIFY(!shapeStep->isOutdated());
    // The contour's colour is part of the compared style, so changing it alone is enough.
    shape->contour()->setColor(kYellow);
    QVERIFY(shapeStep->isOutdated());

    const StepPtr words = text();
    const auto textStep = styleStepOf(words, {kBlack, PaintingStyle::stroke, 1.0, {}, kGreeting});
    textStep->apply();
    textStep->unapply();
    // Width goes from 1.0 to 12 and stroke to fill, yet the step still fits, because neither is
    // compared for a text.
    words->setStrokeWidth(12);
    words->setPaintingStyle(PaintingStyle::fill);
    QVERIFY(!textStep->isOutdated());
    // Half a point, 16.0 to 16.5, already counts as another style. The cast is valid because
    // text() builds a TextEntryStep.
    static_cast<TextEntryStep&>(*words).setFontSize(16.5);
    QVERIFY(textStep->isOutdated());
}

// The expected strings are compact JSON compared character by character, so key order and number
// format count too.
void StyleStepTest::writesBothStylesByName_data() {
    QTest::addColumn<StepFactory>("make");
    QTest::addColumn<StepStyle>("wanted");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    // The width 0.1 + 0.2 must appear as 0.30000000000000004; written as 0.3 it would read back as
    // a different double.
    QTest::newRow("a filled shape with its contour")
        << StepFactory(filledEllipse)
        << StepStyle{kGreen, PaintingStyle::stroke, kOddWidth, kYellow, {}}
        << R"({"color":4294901760,"paintingStyle":"PaintingStyle.fill","strokeWidth":1.0,)"
           R"("contourColor":4278190335})"
        << R"({"color":4278255360,"paintingStyle":"PaintingStyle.stroke",)"
           R"("strokeWidth":0.30000000000000004,"contourColor":4294967040})";
    // Has no contourColor key, since the optional is empty, and adds the four text keys. In the
    // raw string, \n and \" are JSON escapes of two characters each.
    QTest::newRow("a text")
        << StepFactory(text) << StepStyle{kRed, PaintingStyle::stroke, 1.0, {}, kGreeting}
        << R"({"color":4278190080,"paintingStyle":"PaintingStyle.stroke","strokeWidth":1.0,)"
           R"("text":"Hi","fontFamily":"Arial","fontSize":16.0,"textAlign":"TextAlign.left"})"
        << R"({"color":4294901760,"paintingStyle":"PaintingStyle.stroke","strokeWidth":1.0,)"
           R"("text":"Grüße\n\"quoted\"","fontFamily":"Roboto","fontSize":31.5,)"
           R"("textAlign":"TextAlign.justify"})";
}

void StyleStepTest::writesBothStylesByName() {
    QFETCH(StepFactory, make);
    QFETCH(StepStyle, wanted);
    QFETCH(QString, before);
    QFETCH(QString, after);

    const StepPtr target = make();
    const auto step = styleStepOf(target, wanted);
    // The step is written while applied, so the stored drawStep is the target in its new style, as
    // the comparison below expects.
    step->apply();
    const Json written = step->toJson();
    QCOMPARE(QString::fromStdString(written["objectType"].get<std::string>()),
             QString("styleStep"));
    QCOMPARE(QString::fromStdString(written["before"].dump()), before);
    QCOMPARE(QString::fromStdString(written["after"].dump()), after);
    QCOMPARE(QString::fromStdString(written["drawStep"].dump()),
             QString::fromStdString(target->toJson().dump()));

    const JsonDocument document = JsonDocument::parse(written.dump());
    // Reads the same content twice, once from parsed text and once from the Json value in memory,
    // so both sources behind a JsonView must give an equal step.
    for (const JsonView stored : {document.root(), JsonView(written)}) {
        const auto read = std::dynamic_pointer_cast<StyleStep>(DrawStep::fromJson(stored));
        // The cast yields null for any other kind of step; the check ends the test before the
        // pointer is used.
        QVERIFY(read);
        QVERIFY(read->before() == step->before());
        QVERIFY(read->after() == step->after());
        QCOMPARE(read->drawStep()->kind(), target->kind());
        // Writing the step again must give identical text, which also covers the target nested
        // inside it.
        QCOMPARE(read->toJson().dump(), written.dump());
    }
}

// Runs with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(StyleStepTest)
#include "test_style_step.moc"
