/*
 * Checks how the values of a selection are read from and written to the selected objects.
 * SelectionValues gets two functions from Selected: one hands it the objects, the other passes a
 * change on to restyleObjects, which records it with the layer manager. The first test compares
 * the controls offered and the values shown for various selections. The second applies one change
 * to four objects, works out from the expected looks how many style steps must appear, then undoes
 * and redoes it.
 */
#include "drawing/image_step.h"
#include "drawing/pen.h"
#include "drawing/round_shape.h"
#include "drawing/star.h"
#include "drawing/style_step.h"
#include "drawing/text_entry_step.h"
#include "page/selection_values.h"
#include "support/steps.h"

#include <QTest>

#include <cmath>
#include <functional>

using namespace testing;

namespace {

using Objects = std::function<StepList()>;
using ValuesCheck = std::function<void(const ControlValues&)>;
using Change = std::function<void(ControlValues&)>;
// The looks the objects are expected to have after the change, from those they had before.
using Expect = std::function<void(QList<StepStyle>&)>;

constexpr quint32 kBlack = 0xFF000000;
constexpr quint32 kBlue = 0xFF0000FF;
constexpr quint32 kRed = 0xFFFF0000;

// A filled ellipse with its outline, as the canvas draws one.
StepPtr outlinedEllipse() {
    auto shape =
        std::make_shared<RoundShape>(QPointF(60, 60), kBlack, PaintingStyle::fill, 2.0, 30, 20);
    // The contour is a shape of its own with another colour and width, red and 3 against black and
    // 2, so a value read from the wrong one of the two shows up in the checks.
    shape->setContour(
        std::make_shared<RoundShape>(QPointF(60, 60), kRed, PaintingStyle::stroke, 3.0, 30, 20));
    shape->updatePath();
    return shape;
}

StepPtr outlineStar() {
    auto star = std::make_shared<Star>(QPointF(150, 60), kBlue, PaintingStyle::stroke, 5.0,
                                       QList<QPointF>{{150, 60}}, 30, 60, 5);
    star->updatePath();
    return star;
}

StepPtr text() {
    return std::make_shared<TextEntryStep>(QPointF(20, 150), 0xFF00A000, PaintingStyle::fill, 1.0,
                                           QStringLiteral("Hi"), QStringLiteral("Roboto"), 20.0,
                                           TextAlign::left, QPointF(20, 150));
}

StepPtr pen() {
    auto stroke = std::make_shared<Pen>(QPointF(40, 40), kBlue, PaintingStyle::stroke, 2.5,
                                        QList<QPointF>{{20, 20}, {40, 40}});
    stroke->updatePath();
    return stroke;
}

StepPtr picture() {
    // No file has to exist at this path: the tests use the step only as an object that offers no
    // controls, so nothing here depends on pixels.
    return std::make_shared<ImageStep>(QPointF(10, 10), kBlack, PaintingStyle::fill, 1.0,
                                       QStringLiteral("/nonexistent/picture.png"), QPointF(10, 10),
                                       100.0, 50.0);
}

// Objects on a layer, all selected, changed as the canvas changes its selection.
struct Selected {
    LayerManager manager;
    StepList objects;
    // Both functions capture this and look up the objects at each call, so the values follow the
    // list as it stands then. A copied or moved Selected would leave them pointing at the old one,
    // so keep it where it was built.
    SelectionValues values{[this] { return objects; },
                           [this](const object_actions::StyleChange& change) {
                               object_actions::restyleObjects(manager, objects, change);
                           }};

    explicit Selected(StepList list) : objects(std::move(list)) {
        // The layer is given the same shared pointers as the objects list, so a look changed
        // through the manager can be read back from the list.
        manager.addLayer(std::make_shared<Layer>(objects, 400, 300));
    }

    // One look for each object in the same order, so that an index into the result names the same
    // object before and after a change.
    QList<StepStyle> looks() const {
        QList<StepStyle> result;
        for (const StepPtr& object : objects)
            result << step_style::of(*object);
        return result;
    }

    // Recorded style steps end up in this list behind the objects, so its growth tells how many a
    // change has made.
    const StepList& steps() const { return manager.layers().first()->steps().value(); }
};

} // namespace

// Test data columns hold their values as QVariant, which has to know these function types. The
// macro must stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Objects)
Q_DECLARE_METATYPE(ValuesCheck)
Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(Expect)

class SelectionValuesTest : public QObject {
    Q_OBJECT

private slots:
    void showsTheLookOfTheFirstObjectThatHasOne_data();
    void showsTheLookOfTheFirstObjectThatHasOne();
    void aChangeSetsItsFieldInEachLookAsOneAction_data();
    void aChangeSetsItsFieldInEachLookAsOneAction();
};

// The controls column is compared as a list, so order counts as well as content. A row with an
// empty check compares the controls and the subject alone.
void SelectionValuesTest::showsTheLookOfTheFirstObjectThatHasOne_data() {
    using C = ToolControl;
    QTest::addColumn<Objects>("objects");
    QTest::addColumn<QList<ToolControl>>("controls");
    QTest::addColumn<ValuesCheck>("check");

    QTest::newRow("an outline star has no contour to choose")
        << Objects([] { return StepList{outlineStar()}; })
        << QList<ToolControl>{C::color, C::strokeWidth, C::filled}
        << ValuesCheck([](const ControlValues& v) {
               QCOMPARE(v.color(), kBlue);
               QCOMPARE(v.number(C::strokeWidth), 5.0);
               QVERIFY(!v.isFilled());
               QVERIFY(!v.canChooseContour());
           });
    QTest::newRow("a filled ellipse with its outline")
        << Objects([] { return StepList{outlinedEllipse()}; })
        << QList<ToolControl>{C::color, C::strokeWidth, C::filled, C::contour}
        << ValuesCheck([](const ControlValues& v) {
               QCOMPARE(v.color(), kBlack);
               // The width shown is the ellipse's own 2, not the 3 of its contour.
               QCOMPARE(v.number(C::strokeWidth), 2.0);
               QVERIFY(v.isFilled());
               QVERIFY(v.canChooseContour());
               QCOMPARE(v.contourColor(), kRed);
           });
    QTest::newRow("a pen stroke") << Objects([] { return StepList{pen()}; })
                                  << QList<ToolControl>{C::color, C::strokeWidth}
                                  << ValuesCheck([](const ControlValues& v) {
                                         QCOMPARE(v.number(C::strokeWidth), 2.5);
                                     });
    QTest::newRow("a line") << Objects([] { return StepList{makeLine()}; })
                            << QList<ToolControl>{C::color, C::strokeWidth} << ValuesCheck();
    QTest::newRow("a text has no stroke")
        << Objects([] { return StepList{text()}; })
        << QList<ToolControl>{C::color, C::text, C::font, C::fontSize, C::alignment}
        << ValuesCheck([](const ControlValues& v) {
               QCOMPARE(v.text(), QStringLiteral("Hi"));
               QCOMPARE(v.fontFamily(), QStringLiteral("Roboto"));
               QCOMPARE(v.number(C::fontSize), 20.0);
               QCOMPARE(v.textAlign(), TextAlign::left);
           });
    // The picture comes first but offers nothing, so the text behind it decides. The star after
    // the text adds no stroke width or filled control: the lists of several objects are not
    // merged.
    QTest::newRow("a picture before a text")
        << Objects([] {
               return StepList{picture(), text(), outlineStar()};
           })
        << QList<ToolControl>{C::color, C::text, C::font, C::fontSize, C::alignment}
        << ValuesCheck([](const ControlValues& v) { QCOMPARE(v.text(), QStringLiteral("Hi")); });
    QTest::newRow("nothing with a look")
        << Objects([] { return StepList{picture()}; }) << QList<ToolControl>{} << ValuesCheck();
    QTest::newRow("nothing selected")
        << Objects([] { return StepList{}; }) << QList<ToolControl>{} << ValuesCheck();
}

void SelectionValuesTest::showsTheLookOfTheFirstObjectThatHasOne() {
    QFETCH(Objects, objects);
    QFETCH(QList<ToolControl>, controls);
    QFETCH(ValuesCheck, check);
    // Built const, since this test only reads; the setters are left to the other test.
    const Selected s(objects());

    QCOMPARE(s.values.controls(), controls);
    QCOMPARE(s.values.subject(), ControlSubject::selection);
    // An empty std::function tests as false, and calling one would throw std::bad_function_call.
    if (check)
        check(s.values);
}

// The expected looks are indexed in the order the test builds its objects: 0 is the filled
// ellipse, 1 the outline star, 2 the text and 3 the picture. A look that a row doesn't touch must
// come back unchanged.
void SelectionValuesTest::aChangeSetsItsFieldInEachLookAsOneAction_data() {
    QTest::addColumn<Change>("change");
    QTest::addColumn<Expect>("expect");

    QTest::newRow("stroke width") << Change([](ControlValues& v) {
        v.setNumber(ToolControl::strokeWidth, 6);
    }) << Expect([](QList<StepStyle>& looks) {
        // Two looks change here, so two style steps are expected. The text also has a width, of 1,
        // but no stroke to set, and must keep it.
        looks[0].strokeWidth = 6;
        looks[1].strokeWidth = 6;
    });
    // The star is an outline already, so only the ellipse changes and one step is expected.
    QTest::newRow("no longer filled")
        << Change([](ControlValues& v) { v.setFilled(false); })
        << Expect([](QList<StepStyle>& looks) { looks[0].paintingStyle = PaintingStyle::stroke; });
    // The reverse of the row above: the ellipse is filled already, so only the star changes.
    QTest::newRow("filled") << Change([](ControlValues& v) {
        v.setFilled(true);
    }) << Expect([](QList<StepStyle>& looks) { looks[1].paintingStyle = PaintingStyle::fill; });
    QTest::newRow("text") << Change([](ControlValues& v) { v.setText("Bye"); })
                          << Expect([](QList<StepStyle>& looks) { looks[2].text->text = "Bye"; });
    QTest::newRow("font family") << Change([](ControlValues& v) {
        v.setFontFamily("Liberation Serif");
    }) << Expect([](QList<StepStyle>& looks) { looks[2].text->fontFamily = "Liberation Serif"; });
    QTest::newRow("font size") << Change([](ControlValues& v) {
        v.setNumber(ToolControl::fontSize, 31.5);
    }) << Expect([](QList<StepStyle>& looks) { looks[2].text->fontSize = 31.5; });
    QTest::newRow("alignment") << Change([](ControlValues& v) {
        v.setTextAlign(TextAlign::right);
    }) << Expect([](QList<StepStyle>& looks) { looks[2].text->textAlign = TextAlign::right; });
    // No look has a radius to set, so the call must leave each object alone and record no step.
    QTest::newRow("a number no look holds")
        << Change([](ControlValues& v) { v.setNumber(ToolControl::radiusX, 50); })
        << Expect([](QList<StepStyle>&) {});
}

// Each object keeps what the change does not name; one step undo takes back the whole change
// and one step redo makes it again.
void SelectionValuesTest::aChangeSetsItsFieldInEachLookAsOneAction() {
    QFETCH(Change, change);
    QFETCH(Expect, expect);
    Selected s({outlinedEllipse(), outlineStar(), text(), picture()});
    const QList<StepStyle> before = s.looks();
    // A copy of the looks before, on which expect changes just the fields the row names; the
    // comparison below thus also catches any field changed by mistake.
    QList<StepStyle> expected = before;
    expect(expected);
    qsizetype changed = 0;
    // Each object whose look differs needs one style step: two for the stroke width row, one for
    // the text row, none for the radius row.
    for (qsizetype i = 0; i < before.size(); ++i)
        changed += before[i] == expected[i] ? 0 : 1;
    const qsizetype stepsBefore = s.steps().size();

    change(s.values);

    QCOMPARE(s.looks(), expected);
    QCOMPARE(s.steps().size(), stepsBefore + changed);
    // Only the steps behind stepsBefore are new, and each must be a StyleStep rather than, say, a
    // second copy of an object.
    for (qsizetype i = stepsBefore; i < s.steps().size(); ++i)
        QVERIFY(std::dynamic_pointer_cast<StyleStep>(s.steps()[i]));
    // With nothing recorded, an undo would not concern this change, so the test ends here.
    if (changed == 0)
        return;
    // A single undo must remove all the steps of the change together, both of them in the stroke
    // width row, and bring back each look.
    s.manager.undoDrawStep();
    QCOMPARE(s.looks(), before);
    QCOMPARE(s.steps().size(), stepsBefore);
    s.manager.redoDrawStep();
    QCOMPARE(s.looks(), expected);
}

QTEST_MAIN(SelectionValuesTest)
#include "test_selection_values.moc"
