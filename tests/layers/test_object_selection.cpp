/*
 * Checks how ObjectSelection reacts to presses, drags, bands and commands while a real
 * LayerManager holds the objects. Most tests build a Selecting fixture, press or select, act, and
 * then compare three things: the selected objects, the step list of the layer and the geometry of
 * the objects themselves. Selection and manager share the same step pointers, so a drag or an undo
 * shows at once in the shapes a test holds. A pointer gesture runs as pressAt, then dragTo and
 * release, or as pressAt followed by tapAt when the pointer stays in place.
 */
#include "drawing/move_step.h"
#include "drawing/rotate_step.h"
#include "drawing/scale_step.h"
#include "drawing/style_step.h"
#include "layers/layer_manager.h"
#include "layers/object_selection.h"
#include "support/canvas.h"
#include "support/steps.h"

#include <QTest>

#include <functional>
#include <numbers>

using namespace testing;

// Makes the two callable types known to Qt's meta-type system, so that a data table can carry an
// action as a column and QFETCH can read it back.
Q_DECLARE_METATYPE(std::function<void(LayerManager&)>)
Q_DECLARE_METATYPE(std::function<void(ObjectSelection&)>)

namespace {

// One layer of 200 x 200 holding the given steps.
struct Selecting {
    LayerManager layers;
    // Must stay declared after layers: members are built in declaration order, and the selection
    // is constructed from the manager.
    ObjectSelection selection{layers};

    explicit Selecting(const StepList& steps) {
        layers.clearAndInitialize(200, 200);
        for (const StepPtr& step : steps)
            layers.appendStep(layers.layers().first(), step);
    }

    // Covers the first layer only. Tests that add a second layer have to walk layers.layers()
    // themselves.
    const StepList& steps() const { return layers.layers().first()->steps().value(); }
};

} // namespace

// QTest pairs a slot ending in _data with the slot of the same name without the ending: the first
// fills a table, and the second runs once for each row.
class ObjectSelectionTest : public QObject {
    Q_OBJECT

private slots:
    void repeatedPressesStepThroughTheObjectsUnderThePointer();
    void aPressOnTheSelectedObjectDragsThatObject();
    void theSelectionEndsWhenItsObjectCannotBeSeen_data();
    void theSelectionEndsWhenItsObjectCannotBeSeen();
    void aPressOnEmptyCanvasClearsBothSelections();
    void aDragIsRecordedAsOneMoveThatUndoesExactly();
    void aCopyIsSelectedInItsTurn();
    void scalingAndRotatingEndTheSelection();
    void eachNudgeIsOneMove();
    void aRestyleKeepsTheSelectionAndSkipsAHiddenObject();
    void anObjectUndoneAwayTakesNoAction();
    void shiftPressesAddAndTakeAway();
    void aBandSelectsWhatLiesWhollyInside_data();
    void aBandSelectsWhatLiesWhollyInside();
    void selectAllTakesTheShownLayersOnly();
    void anActionOnSeveralIsOneUndo_data();
    void anActionOnSeveralIsOneUndo();
    void aDragMovesTheSelectionTogether();
    void aTapOnOneOfSeveralSelectsItAlone();
};

// The discs overlap: a spans x 20 to 80 and b spans 40 to 100, so (60, 50) lies in both, with b on
// top because it was appended later. In the first round the press newly selects b and the tap
// leaves it there; from then on the press keeps the selection and the tap moves to the other disc,
// which gives b, a, b.
void ObjectSelectionTest::repeatedPressesStepThroughTheObjectsUnderThePointer() {
    const StepPtr a = makeRoundShape({50, 50}, 30, 30, 0xFF000000);
    const StepPtr b = makeRoundShape({70, 50}, 30, 30, 0xFF0000FF);
    Selecting s({a, b});

    // The press keeps what is selected already, the release in place steps on.
    for (const StepPtr& expected : {b, a, b}) {
        s.selection.pressAt({60, 50});
        s.selection.tapAt({60, 50});
        QCOMPARE(s.selection.object(), expected);
        QCOMPARE(s.layers.selectedStep(), expected);
        QVERIFY(s.selection.isGrabbed());
    }
    // This point is 25 from the centre of a but 45 from that of b, so with radii of 30 only a can
    // be hit.
    s.selection.pressAt({25, 50});
    s.selection.tapAt({25, 50});
    QCOMPARE(s.selection.object(), a);
}

// Pressing where a lower object lies too must not hand the drag to that one.
void ObjectSelectionTest::aPressOnTheSelectedObjectDragsThatObject() {
    const StepPtr a = makeRoundShape({50, 50}, 30, 30, 0xFF000000);
    const StepPtr b = makeRoundShape({70, 50}, 30, 30, 0xFF0000FF);
    Selecting s({a, b});
    s.selection.pressAt({25, 50});
    s.selection.tapAt({25, 50});
    QCOMPARE(s.selection.object(), a);

    // The point lies in both discs and b is the upper one, yet the press has to keep a, since a is
    // already selected.
    s.selection.pressAt({60, 50});
    QCOMPARE(s.selection.object(), a);
    QVERIFY(s.selection.dragTo({60, 120}));
    s.selection.release();
    // The centre lands on the pointer itself. The press was 10 to the right of the centre, and
    // that distance is not kept during the drag.
    QCOMPARE(a->center(), QPointF(60, 120));
    QCOMPARE(b->center(), QPointF(70, 50));
    QCOMPARE(s.selection.object(), a);

    // A drag is no tap: the release after it steps nowhere.
    s.selection.pressAt({60, 120});
    // The drag ends at (50, 50), which is also inside b, whose centre is 20 away. A tap that
    // counted here would step on to b, so the check that a stays selected is a real one.
    QVERIFY(s.selection.dragTo({50, 50}));
    s.selection.release();
    s.selection.tapAt({50, 50});
    QCOMPARE(s.selection.object(), a);
}

// Each row takes the dragged object out of sight in another way. The object lies on the last
// layer, which is why the layer rows act on layers().last().
void ObjectSelectionTest::theSelectionEndsWhenItsObjectCannotBeSeen_data() {
    QTest::addColumn<std::function<void(LayerManager&)>>("hide");
    // A drag in progress has recorded no step yet, so the newest step for undo to take is the one
    // that created the object.
    QTest::newRow("its creation undone")
        << std::function<void(LayerManager&)>([](LayerManager& m) { m.undoDrawStep(); });
    QTest::newRow("its layer removed") << std::function<void(LayerManager&)>(
        [](LayerManager& m) { m.removeLayer(m.layers().last()); });
    QTest::newRow("its layer hidden") << std::function<void(LayerManager&)>(
        [](LayerManager& m) { m.toggleVisibility(m.layers().last()); });
    QTest::newRow("another document") << std::function<void(LayerManager&)>(
        [](LayerManager& m) { m.clearAndInitialize(200, 200); });
}

// A drag of the object that is under way is let go where it began and not recorded, so that a
// redo puts the object back where it was.
void ObjectSelectionTest::theSelectionEndsWhenItsObjectCannotBeSeen() {
    QFETCH(std::function<void(LayerManager&)>, hide);
    const StepPtr kept = makeRoundShape({150, 150}, 20, 20, 0xFF000000);
    const StepPtr shape = makeRoundShape({50, 50}, 30, 20, 0xFF000000);
    // The kept object on the first layer gives the document content that must survive when the
    // other layer is hidden or removed.
    Selecting s({kept});
    s.layers.addLayer(std::make_shared<Layer>(StepList{}, 200, 200));
    s.layers.appendStep(s.layers.layers().last(), shape);
    s.selection.pressAt({50, 50});
    QVERIFY(s.selection.dragTo({80, 80}));
    // While the object can still be seen the call reports false and the drag goes on.
    QVERIFY(!s.selection.endIfHidden());

    hide(s.layers);
    // The lists hold shared pointers, so comparing them shows added, lost or reordered steps but
    // not a changed position. The centre is therefore checked separately.
    const auto everyStep = [&s] {
        QList<StepList> steps;
        for (const LayerPtr& layer : s.layers.layers())
            steps << layer->steps().value();
        return steps;
    };
    // Taken after hiding but before endIfHidden, so the later comparison proves that ending the
    // drag and the calls after it record nothing.
    const QList<StepList> left = everyStep();
    QVERIFY(s.selection.endIfHidden());
    QVERIFY(!s.selection.object());
    QVERIFY(!s.selection.isGrabbed());
    QCOMPARE(shape->center(), QPointF(50, 50));
    // A second call finds no selection left to end and reports false.
    QVERIFY(!s.selection.endIfHidden());

    // With nothing selected, these calls must have no effect: no move is recorded and the shape
    // stays where the drag began.
    s.selection.release();
    s.selection.nudge({5, 5});
    s.selection.remove();
    QCOMPARE(everyStep(), left);
    QCOMPARE(shape->center(), QPointF(50, 50));
}

void ObjectSelectionTest::aPressOnEmptyCanvasClearsBothSelections() {
    const StepPtr a = makeRoundShape({50, 50}, 30, 30, 0xFF000000);
    Selecting s({a});
    s.selection.pressAt({50, 50});

    // clear() drops only the selection's own object; the manager's selected step stays. A press on
    // empty canvas, tested below, resets both.
    s.selection.clear();
    QVERIFY(!s.selection.object());
    QCOMPARE(s.layers.selectedStep(), a);

    s.selection.pressAt({50, 50});
    s.selection.pressAt({190, 190});
    QVERIFY(!s.selection.object());
    QVERIFY(!s.layers.selectedStep());
    QVERIFY(!s.selection.isGrabbed());
}

// The object jumps to the pointer at the first update and follows it; the whole drag is one
// move from where it was, so one step undo puts it back there.
void ObjectSelectionTest::aDragIsRecordedAsOneMoveThatUndoesExactly() {
    const StepPtr shape = makeRoundShape({0, 0}, 30, 30, 0xFF000000);
    Selecting s({shape});
    // The press is off the centre on purpose, so that the jump of the centre to the pointer can be
    // told from a move by the pointer's travel, which would give (5, -5) at the first update.
    s.selection.pressAt({5, 5});

    QVERIFY(s.selection.dragTo({10, 0}));
    QCOMPARE(shape->center(), QPointF(10, 0));
    QVERIFY(s.selection.dragTo({30, 0}));
    s.selection.release();
    QCOMPARE(shape->center(), QPointF(30, 0));
    // The shape and one move make two steps. The stop at (10, 0) leaves no step of its own, and
    // the recorded move runs from (0, 0) straight to (30, 0).
    QCOMPARE(s.steps().size(), 2);
    const auto move = std::dynamic_pointer_cast<MoveStep>(s.steps().last());
    QVERIFY(move);
    QCOMPARE(move->startOffset(), QPointF(0, 0));
    QCOMPARE(move->endOffset(), QPointF(30, 0));

    QCOMPARE(s.selection.object(), shape);
    QVERIFY(!s.selection.isGrabbed());
    // After the release nothing is held, so a late pointer update is refused until the next press.
    QVERIFY(!s.selection.dragTo({80, 80}));

    s.layers.undoDrawStep();
    QCOMPARE(shape->center(), QPointF(0, 0));
    QCOMPARE(s.steps().size(), 1);
}

void ObjectSelectionTest::aCopyIsSelectedInItsTurn() {
    const StepPtr polygon = makePolygon({50, 50});
    Selecting s({polygon});
    s.selection.pressAt({50, 50});

    s.selection.copy();
    QCOMPARE(s.steps().size(), 2);
    const StepPtr copy = s.steps().last();
    // The copy is set off by (10, 10) from the original, so the two do not cover each other
    // exactly.
    QCOMPARE(copy->center(), QPointF(60, 60));
    QCOMPARE(s.selection.object(), copy);
    QCOMPARE(s.layers.selectedStep(), copy);
    // The copy is selected but not held: the earlier press does not carry over to it, and a drag
    // needs a new press.
    QVERIFY(!s.selection.isGrabbed());
}

void ObjectSelectionTest::scalingAndRotatingEndTheSelection() {
    const StepPtr shape = makeRoundShape({50, 50}, 30, 20, 0xFF000000);
    Selecting s({shape});

    s.selection.pressAt({50, 50});
    s.selection.scale(2, 2);
    QVERIFY(!s.selection.object());
    const auto scale = std::dynamic_pointer_cast<ScaleStep>(s.steps().last());
    QVERIFY(scale);
    QCOMPARE(scale->endScaleFactorX(), 2.0);

    // Scaling has ended the selection, so the object must be pressed again before it can be
    // rotated. Its centre is still at (50, 50), where the press hits it.
    s.selection.pressAt({50, 50});
    s.selection.rotate(std::numbers::pi / 2);
    QVERIFY(!s.selection.object());
    QCOMPARE(shape->rotation(), std::numbers::pi / 2);
    QVERIFY(std::dynamic_pointer_cast<RotateStep>(s.steps().last()));
}

void ObjectSelectionTest::eachNudgeIsOneMove() {
    const StepPtr shape = makeRoundShape({50, 50}, 30, 20, 0xFF000000);
    Selecting s({shape});
    s.selection.pressAt({50, 50});

    s.selection.nudge({1, 0});
    s.selection.nudge({0, -10});
    // From (50, 50) the two nudges lead over (51, 50) to (51, 40). They are not merged, so the
    // list holds the shape and two moves, and one undo goes back only to (51, 50).
    QCOMPARE(shape->center(), QPointF(51, 40));
    QCOMPARE(s.steps().size(), 3);
    QCOMPARE(s.selection.object(), shape);

    s.layers.undoDrawStep();
    QCOMPARE(shape->center(), QPointF(51, 50));
}

void ObjectSelectionTest::aRestyleKeepsTheSelectionAndSkipsAHiddenObject() {
    const StepPtr shape = makeRoundShape({50, 50}, 30, 20, 0xFF000000);
    Selecting s({shape});
    s.selection.pressAt({50, 50});
    // The callback edits a StepStyle that is then applied to the object as a StyleStep, so a
    // colour change can be undone like any other edit.
    s.selection.restyle([](StepStyle& look) { look.color = 0xFFFF0000; });
    QCOMPARE(shape->color(), 0xFFFF0000u);
    QCOMPARE(s.selection.object(), shape);
    QVERIFY(std::dynamic_pointer_cast<StyleStep>(s.steps().last()));

    // endIfHidden is not called here, so restyle itself has to leave an object on a hidden layer
    // alone. The colour stays red and the count stays at two steps.
    s.layers.toggleVisibility(s.layers.layers().first());
    s.selection.restyle([](StepStyle& look) { look.color = 0xFF0000FF; });
    QCOMPARE(shape->color(), 0xFFFF0000u);
    QCOMPARE(s.steps().size(), 2);
}

void ObjectSelectionTest::anObjectUndoneAwayTakesNoAction() {
    const StepPtr shape = makeRoundShape({50, 50}, 30, 20, 0xFF000000);
    Selecting s({shape});
    s.selection.pressAt({50, 50});
    s.layers.undoDrawStep();
    QVERIFY(s.steps().isEmpty());

    // The selection has not been told of the undo. Each action must notice that its object is no
    // longer on a layer, or copy, for one, would bring a step back into the empty list.
    s.selection.nudge({5, 5});
    s.selection.copy();
    s.selection.remove();
    QVERIFY(s.steps().isEmpty());
    QCOMPARE(shape->center(), QPointF(50, 50));
}

namespace {

// Three discs in a row, 60 apart, of radius 20.
struct ThreeDiscs : Selecting {
    StepPtr a = makeRoundShape({40, 50}, 20, 20, 0xFF000000);
    StepPtr b = makeRoundShape({100, 50}, 20, 20, 0xFF000000);
    StepPtr c = makeRoundShape({160, 50}, 20, 20, 0xFF000000);
    // The base is built before the discs exist, so it starts with an empty list and the body
    // appends them afterwards.
    ThreeDiscs() : Selecting({}) {
        for (const StepPtr& disc : {a, b, c})
            layers.appendStep(layers.layers().first(), disc);
    }
};

} // namespace

void ObjectSelectionTest::shiftPressesAddAndTakeAway() {
    ThreeDiscs s;
    s.selection.pressAt({40, 50});
    s.selection.togglePressAt({160, 50});
    // Objects are listed in the order they were chosen, and the last one added becomes the
    // manager's selected step.
    QCOMPARE(s.selection.objects(), (StepList{s.a, s.c}));
    QCOMPARE(s.layers.selectedStep(), s.c);
    // A toggling press only changes the selection; it does not begin a drag.
    QVERIFY(!s.selection.isGrabbed());
    s.selection.togglePressAt({40, 50});
    QCOMPARE(s.selection.objects(), StepList{s.c});
    // No disc reaches this point, as they all end at y 70. Unlike pressAt, a toggling press on
    // empty canvas keeps the selection.
    s.selection.togglePressAt({100, 120});
    QCOMPARE(s.selection.objects(), StepList{s.c});
}

void ObjectSelectionTest::aBandSelectsWhatLiesWhollyInside_data() {
    QTest::addColumn<QRectF>("band");
    QTest::addColumn<bool>("adding");
    QTest::addColumn<QList<int>>("selected");
    // The discs span x 20 to 60, 80 to 120 and 140 to 180. This band ends at x 130 and holds the
    // first two; the next ends at 110 and cuts through the second, which is then left out.
    QTest::newRow("two whole") << QRectF(10, 20, 120, 60) << false << QList<int>{0, 1};
    QTest::newRow("one cut through") << QRectF(10, 20, 100, 60) << false << QList<int>{0};
    QTest::newRow("nothing") << QRectF(0, 100, 200, 50) << false << QList<int>{};
    // Adding keeps c, selected beforehand, and appends a after it, hence the order 2, 0.
    QTest::newRow("added to c") << QRectF(10, 20, 60, 60) << true << QList<int>{2, 0};
}

void ObjectSelectionTest::aBandSelectsWhatLiesWhollyInside() {
    QFETCH(QRectF, band);
    QFETCH(bool, adding);
    QFETCH(QList<int>, selected);
    ThreeDiscs s;
    const StepList discs{s.a, s.b, s.c};
    // Selecting c first shows that a band without adding replaces the selection: the row that
    // meets nothing ends with an empty one.
    s.selection.pressAt({160, 50});
    s.selection.selectInside(band, adding);
    StepList expected;
    for (int index : selected)
        expected.append(discs[index]);
    QCOMPARE(s.selection.objects(), expected);
}

void ObjectSelectionTest::selectAllTakesTheShownLayersOnly() {
    ThreeDiscs s;
    const StepPtr hidden = makeRoundShape({100, 150}, 20, 20, 0xFF000000);
    s.layers.addLayer(std::make_shared<Layer>(StepList{}, 200, 200));
    s.layers.appendStep(s.layers.layers().last(), hidden);
    s.selection.selectAll();
    QCOMPARE(s.selection.objects().size(), 4);
    s.layers.toggleVisibility(s.layers.layers().last());
    s.selection.selectAll();
    QCOMPARE(s.selection.objects(), (StepList{s.a, s.b, s.c}));
}

void ObjectSelectionTest::anActionOnSeveralIsOneUndo_data() {
    using Act = std::function<void(ObjectSelection&)>;
    QTest::addColumn<Act>("act");
    QTest::newRow("nudge") << Act([](ObjectSelection& s) { s.nudge({5, 0}); });
    QTest::newRow("delete") << Act([](ObjectSelection& s) { s.remove(); });
    QTest::newRow("copy") << Act([](ObjectSelection& s) { s.copy(); });
    QTest::newRow("scale") << Act([](ObjectSelection& s) { s.scale(2, 2); });
    QTest::newRow("rotate") << Act([](ObjectSelection& s) { s.rotate(1); });
    QTest::newRow("restyle") << Act(
        [](ObjectSelection& s) { s.restyle([](StepStyle& look) { look.strokeWidth = 9; }); });
}

// Each object gets its own step; one step undo takes them all back, one redo brings them again.
void ObjectSelectionTest::anActionOnSeveralIsOneUndo() {
    QFETCH(std::function<void(ObjectSelection&)>, act);
    ThreeDiscs s;
    // Compares the written-out state instead of pointers, because an undone object is the same
    // pointer even if its position, size or style had not been restored.
    const auto looks = [&s] {
        QStringList all;
        for (const StepPtr& step : s.steps())
            all << QString::fromStdString(step->toJson().dump());
        return all;
    };
    const QStringList before = looks();
    // Leaves out b, so the chosen objects are not neighbours in the step list.
    s.selection.select({s.a, s.c});
    act(s.selection);
    const QStringList after = looks();
    QVERIFY(after != before);

    s.layers.undoDrawStep();
    QCOMPARE(looks(), before);
    s.layers.redoDrawStep();
    QCOMPARE(looks(), after);
}

void ObjectSelectionTest::aDragMovesTheSelectionTogether() {
    ThreeDiscs s;
    s.selection.select({s.a, s.b});
    // Pressing one of several selected objects keeps them all, so that a drag can move the group.
    // The pressed b travels by (0, 40) to the pointer, and a is moved by the same amount.
    s.selection.pressAt({100, 50});
    QVERIFY(s.selection.dragTo({100, 90}));
    s.selection.release();
    QCOMPARE(s.a->center(), QPointF(40, 90));
    QCOMPARE(s.b->center(), QPointF(100, 90));
    QCOMPARE(s.c->center(), QPointF(160, 50));
    QCOMPARE(s.selection.objects(), (StepList{s.a, s.b}));
    // Both moves belong to one undo, so a single call puts a and b back.
    s.layers.undoDrawStep();
    QCOMPARE(s.a->center(), QPointF(40, 50));
    QCOMPARE(s.b->center(), QPointF(100, 50));
}

void ObjectSelectionTest::aTapOnOneOfSeveralSelectsItAlone() {
    ThreeDiscs s;
    s.selection.select({s.a, s.b});
    s.selection.pressAt({100, 50});
    // Only the release in place narrows the selection to b; the press alone cannot, since a group
    // drag begins the same way.
    s.selection.tapAt({100, 50});
    QCOMPARE(s.selection.objects(), StepList{s.b});
}

// Runs under a QCoreApplication, without a GUI application, so a test that needs fonts or windows
// does not belong here.
QTEST_GUILESS_MAIN(ObjectSelectionTest)
#include "test_object_selection.moc"
