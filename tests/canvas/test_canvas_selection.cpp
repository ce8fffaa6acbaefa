/*
 * Drives object selection on a canvas with simulated mouse, touch and key events, then checks
 * three things: the selected objects, the steps held by the layers, and the picture on screen.
 * Each test builds its own CanvasArea or TwoDiscs, so no state passes from one to the next.
 * Pictures are checked by comparing shown() with freshRender(), or with an image kept from before
 * the action. Undo checks rely on that kept image: it must have been taken with the same selection
 * as the one in force when it is compared.
 */
#include "drawing/delete_step.h"
#include "drawing/move_step.h"
#include "drawing/order_step.h"
#include "drawing/round_shape.h"
#include "layers/selection_handles.h"
#include "support/selection_canvas.h"

#include <QSignalSpy>

#include <functional>
#include <map>
#include <memory>

using namespace testing;

namespace {

// How the object is restacked: by a key with modifiers, or by a menu entry when key is 0.
struct Restack {
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    ObjectMenu::Entry entry = ObjectMenu::Entry::copy;
};

} // namespace

// Test columns travel in QVariant, so their types must be known to Qt's meta-type system. The
// macro has to stand at global scope, which is why the unnamed namespace is closed before it and
// opened again after.
Q_DECLARE_METATYPE(std::function<void(LayerManager&)>)
Q_DECLARE_METATYPE(Restack)

namespace {

constexpr quint32 kBlack = 0xFF000000;
constexpr quint32 kBlue = 0xFF0000FF;

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills a table for the slot of
// the same name, which then runs once per row and reads its values with QFETCH.
class CanvasSelectionTest : public QObject {
    Q_OBJECT

private slots:
    void pressesSelectInTurnAndShowTheOutline();
    void aDraggedObjectFollowsAndUndoesExactly_data();
    void aDraggedObjectFollowsAndUndoesExactly();
    void aDragFromEmptyCanvasMovesNothing();
    void theSecondaryButtonOpensTheObjectMenu();
    void theMenuDeletesFromAnotherLayer();
    void rotateAndScaleAskForTheirValues_data();
    void rotateAndScaleAskForTheirValues();
    void aFingerRestingOnAnObjectOpensItsMenu();
    void keysActOnTheSelectedObject_data();
    void keysActOnTheSelectedObject();
    void keysAndMenuRestackTheSelectedObject_data();
    void keysAndMenuRestackTheSelectedObject();
    void theCursorShowsWhatCanBeGrabbed();
    void aHiddenLayerOffersNothingToSelect();
    void aCopyForAHiddenLayerSaysWhy();
    void aPressOnTheSelectedObjectDragsThatObject();
    void theSelectionEndsWithItsObject_data();
    void theSelectionEndsWithItsObject();
    void aCornerGripScalesAndOneUndoTakesItBack();
    void escapeDuringAGripDragPutsItBack();
    void bandsShiftClicksAndSelectAllPickSeveral();
};

void CanvasSelectionTest::pressesSelectInTurnAndShowTheOutline() {
    TwoDiscs c;
    const QImage unselected = c.shown();
    // Three presses at the point the discs share. The first takes b, which follows a in the
    // layer's steps and so lies on top; the second goes on to a beneath it, and the third comes
    // round to b again.
    for (const StepPtr& expected : {c.b, c.a, c.b}) {
        c.press(TwoDiscs::both);
        QCOMPARE(c.area->selection().object(), expected);
        QCOMPARE(c.layers.selectedStep(), expected);
        // The reference picture is given a point that the selected disc covers alone, since the
        // shared point would leave open which disc is meant.
        QCOMPARE(c.shown(), c.freshRender(expected == c.a ? TwoDiscs::aOnly : TwoDiscs::bOnly));
    }
    // Without this check the test would also pass if the outline were missing from both pictures
    // compared above.
    QVERIFY(c.shown() != unselected);

    // An empty spot. The press must clear the selection in the canvas and the selected step in the
    // layer manager, which are asked separately.
    c.press({180, 130});
    QVERIFY(!c.area->selection().object());
    QVERIFY(!c.layers.selectedStep());
    QCOMPARE(c.shown(), unselected);
}

void CanvasSelectionTest::aDraggedObjectFollowsAndUndoesExactly_data() {
    QTest::addColumn<bool>("isText");
    QTest::newRow("a disc") << false;
    QTest::newRow("a text") << true;
}

// The screen must show the object where it is now and nothing where it was.
void CanvasSelectionTest::aDraggedObjectFollowsAndUndoesExactly() {
    QFETCH(bool, isText);
    CanvasArea c(1, QSize(400, 300), QSize(402, 302));
    if (isText) {
        c.settings.setText(QStringLiteral("Drag\nme along"));
        c.settings.updateTextSize(30);
        c.settings.setDrawingTool(DrawingTool::text);
    } else {
        c.settings.setDrawingTool(DrawingTool::roundShape);
    }
    // The click creates the object with the tool chosen above. The selection tool comes
    // afterwards, or the click would have nothing to create.
    QTest::mouseClick(c.area.get(), Qt::LeftButton, {}, c.at({60, 60}));
    const StepPtr object = c.steps().first();
    const QImage before = c.shown();
    c.settings.setDrawingTool(DrawingTool::objectSelection);

    // A disc is centred on the click, so the same point grips it. A text is gripped 10 to the
    // right of the click and 10 below it.
    const QPointF grip = isText ? QPointF(70, 70) : QPointF(60, 60);
    QTest::mousePress(c.area.get(), Qt::LeftButton, {}, c.at(grip));
    // The picture is compared after each move and not just at the end: a repaint that left old
    // pixels behind could be hidden by a later one.
    for (QPointF p : {QPointF(120, 100), QPointF(200, 160), QPointF(260, 200)}) {
        QTest::mouseMove(c.area.get(), c.at(p));
        QCOMPARE(c.shown(), c.freshRender(p + QPointF(5, 5)));
    }
    QTest::mouseRelease(c.area.get(), Qt::LeftButton, {}, c.at({260, 200}));
    // One step for the creation and one for the move: the three mouse moves of a drag are recorded
    // together as a single MoveStep.
    QCOMPARE(c.steps().size(), 2);
    QVERIFY(std::dynamic_pointer_cast<MoveStep>(c.steps().last()));
    QCOMPARE(c.area->selection().object(), object);

    // Deselects by pressing an empty corner, because the picture kept in before was taken before
    // the object was pressed; an outline would make the last comparison fail.
    QTest::mouseClick(c.area.get(), Qt::LeftButton, {}, c.at({390, 290}));
    c.layers.undoDrawStep();
    QCOMPARE(c.steps().size(), 1);
    QCOMPARE(c.shown(), before);
}

// Least of all the shape placed just before with a click.
void CanvasSelectionTest::aDragFromEmptyCanvasMovesNothing() {
    CanvasArea c;
    c.settings.setDrawingTool(DrawingTool::roundShape);
    QTest::mouseClick(c.area.get(), Qt::LeftButton, {}, c.at({40, 40}));
    const QPointF placed = c.steps().first()->center();
    c.settings.setDrawingTool(DrawingTool::objectSelection);

    c.drag({150, 120}, {{120, 100}, {100, 80}});
    // Both checks are needed. A move changes the centre of the object itself, so the list of steps
    // alone would not show an object that moved without a record.
    QCOMPARE(c.steps().first()->center(), placed);
    QCOMPARE(c.steps().size(), 1);
}

void CanvasSelectionTest::theSecondaryButtonOpensTheObjectMenu() {
    TwoDiscs c;
    // With nothing selected, a secondary press on a disc opens no menu.
    c.pressSecondary(TwoDiscs::aOnly);
    QVERIFY(!shownMenu());

    c.press(TwoDiscs::aOnly);
    // The point lies about 57 from the centre of a at (60, 60), outside its radius of 30. What the
    // menu needs is a selection, not a press on the object.
    c.pressSecondary({100, 100});
    ObjectMenu* menu = shownMenu();
    QVERIFY(menu);
    QStringList labels;
    for (QAction* action : menu->actions()) {
        labels << action->text();
        QCOMPARE(menu->actionGeometry(action).height(), 48);
    }
    QCOMPARE(labels, (QStringList{"Kopieren", "Skalieren", "Rotieren", "Löschen", "Bring to front",
                                  "Bring forward", "Send backward", "Send to back"}));
    // The menu's corner lies 30 to the left of the press and 45 above it, so the press falls near
    // the top of the menu and not at its edge.
    QCOMPARE(menu->pos(), c.area->mapToGlobal(c.at({100, 100}) - QPoint(30, 45)));

    choose(ObjectMenu::Entry::copy);
    // The macro keeps processing events while it waits, which lets the menu close before the
    // result is checked.
    QTRY_VERIFY(!shownMenu());
    QCOMPARE(c.steps().size(), 3);
    // The copy of the disc at (60, 60) lands 10 further right and down, where it can be told from
    // the original, and takes over the selection.
    QCOMPARE(c.steps().last()->center(), QPointF(70, 70));
    QCOMPARE(c.area->selection().object(), c.steps().last());

    // Dismissing chooses nothing.
    c.pressSecondary({100, 100});
    QVERIFY(shownMenu());
    QTest::keyClick(shownMenu(), Qt::Key_Escape);
    QTRY_VERIFY(!shownMenu());
    QCOMPARE(c.steps().size(), 3);

    // With nothing selected, the button clears the layer dialog's selected step.
    c.press({180, 130});
    // Sets the step in the layer manager alone; the canvas selection stays empty, so the two
    // differ until the button is pressed.
    c.layers.selectStep(c.a);
    c.pressSecondary(TwoDiscs::aOnly);
    QVERIFY(!shownMenu());
    QVERIFY(!c.layers.selectedStep());
}

// An object on a layer below the one drawn on leaves its own layer; step undo returns it there.
void CanvasSelectionTest::theMenuDeletesFromAnotherLayer() {
    CanvasArea c(2);
    const StepPtr disc = makeRoundShape({60, 60}, 30, 30, kBlack);
    // Appended directly to the bottom layer, as a click with a shape tool would have drawn on the
    // top one.
    c.layers.appendStep(c.layers.layers().first(), disc);
    const QImage before = c.shown();
    c.settings.setDrawingTool(DrawingTool::objectSelection);

    QTest::mouseClick(c.area.get(), Qt::LeftButton, {}, c.at({60, 60}));
    QTest::mouseClick(c.area.get(), Qt::RightButton, {}, c.at({60, 60}));
    choose(ObjectMenu::Entry::remove);
    QTRY_VERIFY(!shownMenu());
    QVERIFY(c.steps(0).isEmpty());
    // The record of the deletion goes to the layer drawn on, index 1, although the disc left index
    // 0. Undo takes that record back and must still find the layer the disc came from.
    QCOMPARE(c.steps(1).size(), 1);
    QVERIFY(std::dynamic_pointer_cast<DeleteStep>(c.steps(1).first()));
    QCOMPARE(c.shown(), c.freshRender());

    c.layers.undoDrawStep();
    QCOMPARE(c.steps(0), StepList{disc});
    QVERIFY(c.steps(1).isEmpty());
    QCOMPARE(c.shown(), before);
}

void CanvasSelectionTest::rotateAndScaleAskForTheirValues_data() {
    QTest::addColumn<bool>("rotating");
    QTest::newRow("rotate") << true;
    QTest::newRow("scale") << false;
}

// The menu changes nothing yet: the object stays selected until the answer comes back.
void CanvasSelectionTest::rotateAndScaleAskForTheirValues() {
    QFETCH(bool, rotating);
    TwoDiscs c;
    // Not zero, so that the rotate request is seen to carry the disc's present rotation and not a
    // default.
    c.a->setRotation(0.5);
    QSignalSpy rotate(c.area.get(), &DrawingArea::rotateRequested);
    QSignalSpy scale(c.area.get(), &DrawingArea::scaleRequested);

    c.press(TwoDiscs::aOnly);
    c.pressSecondary(TwoDiscs::aOnly);
    choose(rotating ? ObjectMenu::Entry::rotate : ObjectMenu::Entry::scale);
    QTRY_VERIFY(!shownMenu());
    // Both signals are watched in both rows, so a menu entry that raised the wrong request, or
    // both, would fail.
    QCOMPARE(rotate.size(), rotating ? 1 : 0);
    QCOMPARE(scale.size(), rotating ? 0 : 1);
    if (rotating)
        QCOMPARE(rotate.first().first().toDouble(), 0.5);
    QCOMPARE(c.steps().size(), 2);
    QCOMPARE(c.area->selection().object(), c.a);
}

void CanvasSelectionTest::aFingerRestingOnAnObjectOpensItsMenu() {
    TwoDiscs c;
    // The test owns the device it creates.
    const std::unique_ptr<QPointingDevice> finger(QTest::createTouchDevice());
    // A touch sequence sends its events when the temporary object dies at the end of the
    // statement, so press and release go out separately. The finger stays down while the wait
    // below runs the event loop, giving the long press time to be noticed.
    QTest::touchEvent(c.area.get(), finger.get()).press(0, c.at(TwoDiscs::aOnly));
    QTRY_VERIFY(shownMenu());
    QTest::touchEvent(c.area.get(), finger.get()).release(0, c.at(TwoDiscs::aOnly));
    QCOMPARE(c.area->selection().object(), c.a);
    choose(ObjectMenu::Entry::remove);
    QTRY_VERIFY(!shownMenu());
    // What remains is b and the DeleteStep: the disc leaves the list as its deletion joins it, so
    // the count stays at 2.
    QCOMPARE(c.steps().size(), 2);
    QVERIFY(std::dynamic_pointer_cast<DeleteStep>(c.steps().last()));

    // A short touch selects without a menu.
    QTest::touchEvent(c.area.get(), finger.get()).press(0, c.at(TwoDiscs::bOnly));
    QTest::touchEvent(c.area.get(), finger.get()).release(0, c.at(TwoDiscs::bOnly));
    // Waited for instead of compared at once, as the selection may follow the release only after
    // further events.
    QTRY_COMPARE(c.area->selection().object(), c.b);
    QVERIFY(!shownMenu());
}

void CanvasSelectionTest::keysActOnTheSelectedObject_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    // Counted from the two discs. Deleting takes one out and adds a DeleteStep, which leaves 2;
    // Escape records nothing, also 2; a move or a copy adds one, giving 3.
    QTest::addColumn<int>("stepsAfter");
    QTest::addColumn<QPointF>("centerAfter");
    QTest::addColumn<bool>("stillSelected");

    const QPointF start(60, 60);
    QTest::newRow("Delete") << int(Qt::Key_Delete) << Qt::KeyboardModifiers() << 2 << start
                            << false;
    QTest::newRow("Backspace") << int(Qt::Key_Backspace) << Qt::KeyboardModifiers() << 2 << start
                               << false;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << Qt::KeyboardModifiers() << 2 << start
                            << false;
    QTest::newRow("Right") << int(Qt::Key_Right) << Qt::KeyboardModifiers() << 3 << QPointF(61, 60)
                           << true;
    // An arrow key alone moves by 1; with Shift it moves by 10, so y goes from 60 to 50.
    QTest::newRow("Shift+Up") << int(Qt::Key_Up) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 3
                              << QPointF(60, 50) << true;
    // The centre in this row is that of the original, which stays put. What remains selected is
    // the copy.
    QTest::newRow("Ctrl+D") << int(Qt::Key_D) << Qt::KeyboardModifiers(Qt::ControlModifier) << 3
                            << start << true;
}

void CanvasSelectionTest::keysActOnTheSelectedObject() {
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, stepsAfter);
    QFETCH(QPointF, centerAfter);
    QFETCH(bool, stillSelected);
    TwoDiscs c;
    // Focus and shortcuts in Qt depend on the active window, so the test waits for it before
    // sending keys.
    c.area->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(c.area.get()));

    c.press(TwoDiscs::aOnly);
    QTest::keyClick(c.area.get(), Qt::Key(key), modifiers);
    QCOMPARE(c.steps().size(), stepsAfter);
    // The fixture still holds a after a deletion, so its centre can be read in those rows too.
    QCOMPARE(c.a->center(), centerAfter);
    QCOMPARE(c.area->selection().object() != nullptr, stillSelected);
    if (key == Qt::Key_Escape)
        QVERIFY(!c.layers.selectedStep());
    // The last step supplies the point for the reference picture. After Ctrl+D that step is the
    // selected copy, so the centre of a would not do.
    QCOMPARE(c.shown(),
             stillSelected ? c.freshRender(c.steps().last()->center()) : c.freshRender());

    // Without a selection the keys do nothing.
    c.press({180, 130});
    const StepList steps = c.steps();
    QTest::keyClick(c.area.get(), Qt::Key(key), modifiers);
    QCOMPARE(c.steps(), steps);
}

void CanvasSelectionTest::keysAndMenuRestackTheSelectedObject_data() {
    QTest::addColumn<Restack>("restack");
    QTest::addColumn<QString>("object");
    // Lists the discs from back to front, starting from "a b t". Ctrl+Up on a passes b and gives
    // "b a t"; with Shift it passes both and gives "b t a".
    QTest::addColumn<QString>("order");

    const Qt::KeyboardModifiers ctrl(Qt::ControlModifier);
    const Qt::KeyboardModifiers ctrlShift(Qt::ControlModifier | Qt::ShiftModifier);
    QTest::newRow("Ctrl+Shift+Up") << Restack{Qt::Key_Up, ctrlShift} << "a"
                                   << "b t a";
    QTest::newRow("Ctrl+Up") << Restack{Qt::Key_Up, ctrl} << "a"
                             << "b a t";
    QTest::newRow("Ctrl+Down") << Restack{Qt::Key_Down, ctrl} << "t"
                               << "a t b";
    QTest::newRow("Ctrl+Shift+Down") << Restack{Qt::Key_Down, ctrlShift} << "t"
                                     << "t a b";
    // The object is at the end already: the order stays, and the test then expects no new step.
    // The last row checks the same at the back.
    QTest::newRow("Ctrl+Up on the front one") << Restack{Qt::Key_Up, ctrl} << "t"
                                              << "a b t";
    QTest::newRow("Bring to front") << Restack{0, {}, ObjectMenu::Entry::toFront} << "a"
                                    << "b t a";
    QTest::newRow("Bring forward") << Restack{0, {}, ObjectMenu::Entry::forward} << "b"
                                   << "a t b";
    QTest::newRow("Send backward") << Restack{0, {}, ObjectMenu::Entry::backward} << "b"
                                   << "b a t";
    QTest::newRow("Send to back") << Restack{0, {}, ObjectMenu::Entry::toBack} << "t"
                                  << "t a b";
    QTest::newRow("Send to back the back one") << Restack{0, {}, ObjectMenu::Entry::toBack} << "a"
                                               << "a b t";
}

// A third disc t lies over both; the screen must show the new stacking where they overlap,
// and the old one again after step undo, the object selected throughout.
void CanvasSelectionTest::keysAndMenuRestackTheSelectedObject() {
    QFETCH(Restack, restack);
    QFETCH(QString, object);
    QFETCH(QString, order);
    TwoDiscs c;
    const StepPtr t = makeRoundShape({80, 100}, 30, 30, 0xFF00C000);
    c.layers.appendStep(c.layers.layers().first(), t);
    // Pairs each disc with a point it covers alone. For t that is (80, 120), 20 below its own
    // centre and about 63 from the centres of a and b.
    const std::map<QString, std::pair<StepPtr, QPointF>> discs{
        {"a", {c.a, TwoDiscs::aOnly}}, {"b", {c.b, TwoDiscs::bOnly}}, {"t", {t, {80, 120}}}};
    const auto [selected, only] = discs.at(object);
    // Writes the layer's steps as letters in their stored order, back to front. A step that is
    // none of the three discs, such as the OrderStep, matches no entry and drops out.
    const auto stacking = [&] {
        QStringList names;
        for (const StepPtr& step : c.steps())
            for (const auto& [name, disc] : discs)
                if (disc.first == step)
                    names << name;
        return names.join(' ');
    };
    c.area->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(c.area.get()));
    c.press(only);
    QCOMPARE(c.area->selection().object(), selected);
    // Taken with the object already selected, so later differences come from the stacking and not
    // from the outline.
    const QImage before = c.shown();

    if (restack.key != 0) {
        QTest::keyClick(c.area.get(), Qt::Key(restack.key), restack.modifiers);
    } else {
        c.pressSecondary(only);
        choose(restack.entry);
        QTRY_VERIFY(!shownMenu());
    }
    QCOMPARE(stacking(), order);
    QCOMPARE(c.area->selection().object(), selected);
    QCOMPARE(c.shown(), c.freshRender(only));
    // A restack without effect must leave no trace: the picture is unchanged and 3 steps stay 3,
    // so undo has no empty step to go through. A real one adds a fourth step.
    const bool moved = order != "a b t";
    QCOMPARE(c.shown() != before, moved);
    QCOMPARE(c.steps().size(), moved ? 4 : 3);
    if (!moved)
        return;
    QCOMPARE(std::dynamic_pointer_cast<OrderStep>(c.steps().last())->drawStep(), selected);

    c.layers.undoDrawStep();
    QCOMPARE(stacking(), QString("a b t"));
    // The earlier picture contains the outline, so equality here also shows that the object stayed
    // selected through the undo.
    QCOMPARE(c.shown(), before);
    QCOMPARE(c.shown(), c.freshRender(only));
}

void CanvasSelectionTest::theCursorShowsWhatCanBeGrabbed() {
    TwoDiscs c;
    // No button is down: the pointer merely passes over the disc, and its shape must change before
    // any press.
    QTest::mouseMove(c.area.get(), c.at(TwoDiscs::aOnly));
    QCOMPARE(c.area->cursor().shape(), Qt::OpenHandCursor);
    QTest::mouseMove(c.area.get(), c.at({180, 130}));
    QCOMPARE(c.area->cursor().shape(), Qt::ArrowCursor);

    // Other tools keep their own pointer over objects.
    c.settings.setDrawingTool(DrawingTool::pen);
    QTest::mouseMove(c.area.get(), c.at(TwoDiscs::aOnly));
    QCOMPARE(c.area->cursor().shape(), Qt::CrossCursor);
}

// A disc of a hidden layer lies under one of a shown layer: presses take only the shown one,
// and the keys never reach the hidden one.
// The copy would land on the top open layer, hidden here: nothing is made, and the window says
// why.
void CanvasSelectionTest::aCopyForAHiddenLayerSaysWhy() {
    TwoDiscs c;
    // The new layer is empty and on top, then hidden. In the checks below index 0 holds the discs
    // and index 1 is this layer.
    c.layers.addLayer(std::make_shared<Layer>(StepList{}, 200, 150));
    c.layers.toggleVisibility(c.layers.layers().last());
    QSignalSpy messages(c.area.get(), &DrawingArea::messageRequested);
    c.press(TwoDiscs::aOnly);
    QCOMPARE(c.area->selection().object(), c.a);

    QTest::keyClick(c.area.get(), Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(c.steps(0), (StepList{c.a, c.b}));
    QVERIFY(c.steps(1).isEmpty());
    // The refused copy must leave the selection alone; the second attempt below relies on it and
    // presses nothing first.
    QCOMPARE(c.area->selection().object(), c.a);
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.first().first().toString(),
             QString("The top open layer, which copies go to, is hidden. Show or lock it in the "
                     "Layer Manager."));

    // Once the layer is visible the same key makes the copy there, and the message count stays at
    // 1 because a success reports nothing.
    c.layers.toggleVisibility(c.layers.layers().last());
    QTest::keyClick(c.area.get(), Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(c.steps(1).size(), 1);
    QCOMPARE(messages.count(), 1);
}

void CanvasSelectionTest::aHiddenLayerOffersNothingToSelect() {
    CanvasArea c(2);
    // Both discs share a centre, with radii 40 and 20. At (60, 60) they overlap, while (95, 60),
    // 35 from the centre, lies on the hidden one alone.
    const StepPtr hidden = makeRoundShape({60, 60}, 40, 40, kBlue);
    const StepPtr shown = makeRoundShape({60, 60}, 20, 20, kBlack);
    c.layers.appendStep(c.layers.layers().first(), hidden);
    c.layers.appendStep(c.layers.layers().last(), shown);
    c.layers.toggleVisibility(c.layers.layers().first());
    c.settings.setDrawingTool(DrawingTool::objectSelection);
    c.area->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(c.area.get()));

    // Repeated presses step through the objects under the pointer, so a single press would not
    // show whether the hidden disc takes a turn.
    for (int press = 0; press < 3; ++press) {
        QTest::mouseClick(c.area.get(), Qt::LeftButton, {}, c.at({60, 60}));
        QCOMPARE(c.area->selection().object(), shown);
    }
    QTest::mouseMove(c.area.get(), c.at({95, 60}));
    QCOMPARE(c.area->cursor().shape(), Qt::ArrowCursor);
    // A drag from the spot covered by the hidden disc alone counts as one from empty canvas: it
    // moves nothing and ends the selection, which leaves Delete without a target.
    c.drag({95, 60}, {{120, 100}, {150, 120}});
    QVERIFY(!c.area->selection().object());
    QTest::keyClick(c.area.get(), Qt::Key_Delete);
    QCOMPARE(hidden->center(), QPointF(60, 60));
    QCOMPARE(c.steps(0), StepList{hidden});
    QCOMPARE(c.steps(1), StepList{shown});
}

// Pressing where the selected disc lies over another one, as on a handle: a drag takes the
// selected disc along, a click steps on to the other.
void CanvasSelectionTest::aPressOnTheSelectedObjectDragsThatObject() {
    TwoDiscs c;
    c.press(TwoDiscs::aOnly);
    QCOMPARE(c.area->selection().object(), c.a);

    // At this point b lies on top, so a drag that simply took the topmost object would move b. The
    // centres below show that a went to where the pointer ended and b stayed.
    c.drag(TwoDiscs::both, {{80, 80}, {90, 100}});
    QCOMPARE(c.area->selection().object(), c.a);
    QCOMPARE(c.a->center(), QPointF(90, 100));
    QCOMPARE(c.b->center(), QPointF(100, 60));
    const auto move = std::dynamic_pointer_cast<MoveStep>(c.steps().last());
    QVERIFY(move);
    QCOMPARE(move->drawStep(), c.a);
    // The point is 20 below the new centre of a and about 61 from that of b, so it belongs to a
    // alone.
    QCOMPARE(c.shown(), c.freshRender({90, 120}));

    // After the drag (100, 80) lies on both discs, about 22 from the centre of a and 20 from that
    // of b. The first click steps on to b, the next returns to a.
    c.press({100, 80});
    QCOMPARE(c.area->selection().object(), c.b);
    c.press({100, 80});
    QCOMPARE(c.area->selection().object(), c.a);
}

namespace {

using Hide = std::function<void(LayerManager&)>;

// Each row holds an action on the layer manager that takes the selected disc out of sight. The
// test puts that disc on the top layer as the newest step, which is why the rows use undo and the
// last layer.
void addHideRows() {
    QTest::addColumn<Hide>("hide");
    QTest::newRow("its creation undone") << Hide([](LayerManager& m) { m.undoDrawStep(); });
    QTest::newRow("its layer removed")
        << Hide([](LayerManager& m) { m.removeLayer(m.layers().last()); });
    QTest::newRow("its layer hidden")
        << Hide([](LayerManager& m) { m.toggleVisibility(m.layers().last()); });
    QTest::newRow("another document")
        << Hide([](LayerManager& m) { m.clearAndInitialize(200, 150); });
}

} // namespace

void CanvasSelectionTest::theSelectionEndsWithItsObject_data() {
    addHideRows();
}

// No outline stays behind, and neither the menu nor a key acts on what cannot be seen.
void CanvasSelectionTest::theSelectionEndsWithItsObject() {
    QFETCH(Hide, hide);
    CanvasArea c(2);
    const StepPtr lower = makeRoundShape({150, 100}, 20, 20, kBlack);
    // A second object away from the pointer. If a key acted on some other object once the selected
    // one is gone, this disc would show it.
    c.layers.appendStep(c.layers.layers().first(), lower);
    c.settings.setDrawingTool(DrawingTool::roundShape);
    QTest::mouseClick(c.area.get(), Qt::LeftButton, {}, c.at({60, 60}));
    const StepPtr disc = c.steps(1).first();
    c.settings.setDrawingTool(DrawingTool::objectSelection);
    c.area->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(c.area.get()));
    QTest::mouseClick(c.area.get(), Qt::LeftButton, {}, c.at({60, 60}));
    QCOMPARE(c.area->selection().object(), disc);

    hide(c.layers);
    QVERIFY(!c.area->selection().object());
    QCOMPARE(c.shown(), c.freshRender());
    QTest::mouseClick(c.area.get(), Qt::RightButton, {}, c.at({60, 60}));
    QVERIFY(!shownMenu());
    // Collects the steps of the layers that exist now. Some rows remove or replace layers, so
    // fixed indices would not do.
    const auto everyStep = [&c] {
        QList<StepList> steps;
        for (const LayerPtr& layer : c.layers.layers())
            steps << layer->steps().value();
        return steps;
    };
    const QList<StepList> left = everyStep();
    QTest::keyClick(c.area.get(), Qt::Key_Delete);
    QTest::keyClick(c.area.get(), Qt::Key_Right);
    QTest::keyClick(c.area.get(), Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(everyStep(), left);
    // Checked on its own because the disc may no longer be in any layer; a key that still moved it
    // would not show in the lists compared above.
    QCOMPARE(disc->center(), QPointF(60, 60));

    // Brought back, it is selected only by a press of its own.
    c.layers.redoDrawStep();
    QVERIFY(!c.area->selection().object());
}

namespace {

// Works out where a grip is at this moment from the selection's frame and the zoom. Call it while
// something is selected, as the frame is dereferenced, and ask again after a change: an earlier
// result keeps the old place.
QPointF gripOf(const DrawingArea& area, selection_handles::Handle handle) {
    return selection_handles::positionOf(handle, *area.selectionOverlay().frame,
                                         area.navigation().zoom());
}

} // namespace

// The drag shows the object growing while it lasts and ends as steps on the object itself.
void CanvasSelectionTest::aCornerGripScalesAndOneUndoTakesItBack() {
    TwoDiscs c;
    c.press(TwoDiscs::aOnly);
    const auto disc = std::static_pointer_cast<RoundShape>(c.a);
    const QPointF grip = gripOf(*c.area, selection_handles::Handle::bottomRight);
    const QPointF opposite = gripOf(*c.area, selection_handles::Handle::topLeft);
    QTest::mousePress(c.area.get(), Qt::LeftButton, {}, c.at(grip));
    QTest::mouseMove(c.area.get(), c.at(grip + QPointF(5, 5)));
    QTest::mouseMove(c.area.get(), c.at(grip + QPointF(20, 10)));
    // During the drag the disc itself keeps its radius of 30 and is out of the list; another step
    // holds its place and shows the growth.
    QCOMPARE(disc->radiusX(), 30.0);
    QVERIFY(c.steps().first() != c.a);
    QTest::mouseRelease(c.area.get(), Qt::LeftButton, {}, c.at(grip + QPointF(20, 10)));

    QCOMPARE(c.steps().first(), c.a);
    // With the opposite corner fixed, pulling 20 across and 10 down adds roughly 10 and 5 to the
    // radii. The limits leave room for a frame somewhat larger than the disc, and the last
    // condition shows that the two directions scale independently.
    QVERIFY(disc->radiusX() > 35 && disc->radiusY() > 32 && disc->radiusX() > disc->radiusY());
    // The opposite corner must stay where it was before the drag; the tolerance allows for
    // rounding in the calculation.
    QVERIFY(QLineF(gripOf(*c.area, selection_handles::Handle::topLeft), opposite).length() < 1e-6);
    QCOMPARE(c.area->selection().objects(), StepList{c.a});
    QCOMPARE(c.shown(), c.freshRender(StepList{c.a}));

    // Scaling about a corner changes the size and shifts the centre, so this single undo has to
    // restore both.
    c.layers.undoDrawStep();
    QCOMPARE(disc->radiusX(), 30.0);
    QCOMPARE(disc->center(), QPointF(60, 60));
    QCOMPARE(c.shown(), c.freshRender(StepList{c.a}));
}

void CanvasSelectionTest::escapeDuringAGripDragPutsItBack() {
    TwoDiscs c;
    c.press(TwoDiscs::bOnly);
    const QImage before = c.shown();
    const QPointF grip = gripOf(*c.area, selection_handles::Handle::turn);
    QTest::mousePress(c.area.get(), Qt::LeftButton, {}, c.at(grip));
    QTest::mouseMove(c.area.get(), c.at(grip + QPointF(10, 0)));
    QTest::mouseMove(c.area.get(), c.at(grip + QPointF(40, 30)));
    QTest::keyClick(c.area.get(), Qt::Key_Escape);
    // The button is still down when Escape arrives, so a release follows. It must not complete the
    // drag that was given up.
    QTest::mouseRelease(c.area.get(), Qt::LeftButton, {}, c.at(grip + QPointF(40, 30)));
    QCOMPARE(c.b->rotation(), 0.0);
    QCOMPARE(c.steps(), (StepList{c.a, c.b}));
    // Escape ends the drag but keeps the selection; without a drag under way the same key
    // deselects, as the table of keys above expects.
    QCOMPARE(c.area->selection().objects(), StepList{c.b});
    QCOMPARE(c.shown(), before);
}

void CanvasSelectionTest::bandsShiftClicksAndSelectAllPickSeveral() {
    TwoDiscs c;
    // The band to (120, 100) encloses a, which spans 30 to 90 both ways. It passes the centre of b
    // at (100, 60) without taking it: an object has to lie inside the band, and widening it to 145
    // brings b in.
    c.drag({20, 20}, {{60, 60}, {120, 100}});
    QCOMPARE(c.area->selection().objects(), StepList{c.a});
    c.drag({20, 20}, {{60, 60}, {145, 100}});
    QCOMPARE(c.area->selection().objects(), (StepList{c.a, c.b}));
    QCOMPARE(c.shown(), c.freshRender(StepList{c.a, c.b}));

    // A plain press replaces the selection of two by a alone. Shift then toggles: a click on b
    // adds it, a click on the already selected a removes it.
    c.press(TwoDiscs::aOnly);
    QTest::mouseClick(c.area.get(), Qt::LeftButton, Qt::ShiftModifier, c.at(TwoDiscs::bOnly));
    QCOMPARE(c.area->selection().objects(), (StepList{c.a, c.b}));
    QTest::mouseClick(c.area.get(), Qt::LeftButton, Qt::ShiftModifier, c.at(TwoDiscs::aOnly));
    QCOMPARE(c.area->selection().objects(), StepList{c.b});

    c.press({180, 130});
    // Select all is tried with the pen active and nothing selected, so the key has to change the
    // tool as well as pick the objects.
    c.settings.setDrawingTool(DrawingTool::pen);
    QTest::keyClick(c.area.get(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(c.settings.selectedTool(), DrawingTool::objectSelection);
    QCOMPARE(c.area->selection().objects(), (StepList{c.a, c.b}));
    QTest::keyClick(c.area.get(), Qt::Key_Delete);
    QVERIFY(!c.steps().contains(c.a) && !c.steps().contains(c.b));
    // A single undo brings back both discs in their old order, so deleting several objects counts
    // as one action.
    c.layers.undoDrawStep();
    QCOMPARE(c.steps(), (StepList{c.a, c.b}));
}

// Supplies main() with the application object that widgets need. The include after it is required
// because a Q_OBJECT class defined in a source file needs its generated code in the same unit.
QTEST_MAIN(CanvasSelectionTest)
#include "test_canvas_selection.moc"
