/*
 * Checks two ways of going back over a drawing, both held by LayerManager. undoDrawStep and
 * redoDrawStep work on the newest step of the editable layer and keep what they took off in
 * undoneSteps; undo and redo walk the history of commands, where currentIndex is the last command
 * done, or -1. The two meet because a step undo or redo of a drawn object or a deletion records a
 * command, while one of an edit does not. Many tests therefore mix both and check that an object
 * is neither lost nor present twice.
 */
#include "drawing/delete_step.h"
#include "drawing/move_step.h"
#include "drawing/rotate_step.h"
#include "drawing/scale_step.h"
#include "drawing/text_entry_step.h"
#include "layers/layer_commands.h"
#include "layers/layer_manager.h"
#include "layers/layer_order_commands.h"
#include "support/steps.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <stdexcept>

using namespace testing;

using EditFactory = std::function<std::shared_ptr<EditStep>(const StepPtr&, double)>;
// Lets the function type travel through a Qt Test data table, which stores its cells by registered
// type; the same goes for ValueOf below.
Q_DECLARE_METATYPE(EditFactory)
using ValueOf = std::function<double(const StepPtr&)>;
Q_DECLARE_METATYPE(ValueOf)

namespace {

// True only if the command's dynamic type is Command or derives from it; a null pointer gives
// false.
template <typename Command>
bool isA(const std::shared_ptr<LayerCommand>& command) {
    return dynamic_cast<const Command*>(command.get()) != nullptr;
}

// One unlocked layer, as the drawing page starts.
struct Drawing {
    // The layer pointer keeps naming the first layer even after a test adds others on top, so
    // steps() below does not follow the editable layer.
    LayerManager manager;
    LayerPtr layer;

    Drawing() {
        manager.clearAndInitialize(800, 600);
        layer = manager.layers().first();
    }

    // Puts the step on the layer without going through the manager, so no command is recorded and
    // the history stays empty. An edit step is only listed here: the caller has to call apply()
    // first, or the object keeps its old value.
    StepPtr draw(StepPtr step) {
        layer->steps().edit().append(step);
        layer->steps().notify();
        return step;
    }

    // What the canvas does when the user deletes the selected object.
    std::shared_ptr<DeleteStep> deleteObject(const StepPtr& step) {
        // The deletion keeps the object it was made for, which is how a step undo can bring that
        // object back after removeStep has taken it off the layer. With a polygon and a line
        // drawn, deleting the line leaves the polygon and the deletion.
        auto deletion = std::make_shared<DeleteStep>(
            step->center(), step->color(), step->paintingStyle(), step->strokeWidth(), step);
        layer->addStep(deletion);
        manager.removeStep(step);
        return deletion;
    }

    const StepList& steps() const { return layer->steps().value(); }
};

} // namespace

// Each test builds its own Drawing or LayerManager, so none depends on the order in which they
// run. A slot ending in _data only supplies the rows for the slot it is named after.
class HistoryTest : public QObject {
    Q_OBJECT

private slots:
    void stepUndoAndRedoOfADrawStepAreCommands();
    void stepUndoTakesTheNewestFirstAndRedoIsAStack();
    void stepUndoOfAnEditRevertsItWithoutACommand();
    void stepUndoOfADeleteBringsTheObjectBack();
    void stepRedoOfADeleteDeletesAgainOnce();
    void stepUndoAndRedoNotifyTheLayerThenTheManager();
    void dialogUndoReversesAStepUndo();
    void dialogUndoOfARedoneDeleteTakesTheDeletionOff();
    void dialogUndoNeverTouchesEdits();
    void aStepDeletedSinceIsLeftWhereItIs_data();
    void aStepDeletedSinceIsLeftWhereItIs();
    void aDeletionOfAnObjectDeletedAgainIsNotRedone_data();
    void aDeletionOfAnObjectDeletedAgainIsNotRedone();
    void anEditSettingWhatALaterEditChangedIsNotRedone_data();
    void anEditSettingWhatALaterEditChangedIsNotRedone();
    void moveLayerUndoAndRedo();
    void aNewCommandDropsTheUndoneTail();
    void moveLayerOutOfRangeFailsAndChangesNothing();
    void aCommandThatNoLongerFitsIsDropped_data();
    void aCommandThatNoLongerFitsIsDropped();
    void onlyCommandsThatFitCount();
    void endsOfTheHistoryDoNothing();
    void stepRedoGoesToTheLayerEditableNow();
};

void HistoryTest::stepUndoAndRedoOfADrawStepAreCommands() {
    Drawing d;
    const StepPtr polygon = d.draw(makePolygon());

    d.manager.undoDrawStep();
    QVERIFY(d.steps().isEmpty());
    QCOMPARE(d.manager.undoneSteps(), StepList{polygon});

    d.manager.redoDrawStep();
    QCOMPARE(d.steps(), StepList{polygon});
    QVERIFY(d.manager.undoneSteps().isEmpty());
    // A step redo does not walk back over the command of the step undo but adds one of its own, so
    // the history holds two commands and the index stands on the second.
    QCOMPARE(d.manager.history().size(), 2u);
    QVERIFY(isA<RemoveStepCommand>(d.manager.history()[0]));
    QVERIFY(isA<AddStepCommand>(d.manager.history()[1]));
    QCOMPARE(d.manager.currentIndex(), 1);
}

void HistoryTest::stepUndoTakesTheNewestFirstAndRedoIsAStack() {
    Drawing d;
    const StepPtr a = d.draw(makePolygon());
    const StepPtr b = d.draw(makeLine());
    const StepPtr c = d.draw(makeStar());

    d.manager.undoDrawStep();
    d.manager.undoDrawStep();
    QCOMPARE(d.steps(), StepList{a});
    // The last entry is the one undone last and the first to be redone: c was undone before b, so
    // b comes back first and c after it.
    QCOMPARE(d.manager.undoneSteps(), (StepList{c, b}));

    d.manager.redoDrawStep();
    QCOMPARE(d.steps(), (StepList{a, b}));
    d.manager.redoDrawStep();
    QCOMPARE(d.steps(), (StepList{a, b, c}));
    // Nothing is left to redo, so the third call must change nothing.
    d.manager.redoDrawStep();
    QCOMPARE(d.steps(), (StepList{a, b, c}));
}

void HistoryTest::stepUndoOfAnEditRevertsItWithoutACommand() {
    Drawing d;
    const auto star = makeStar();
    d.draw(star);
    const auto rotate = makeEdit<RotateStep>(star, 0.0, 1.0);
    rotate->apply();
    d.draw(rotate);
    const auto move = makeEdit<MoveStep>(star, QPointF(50, 50), QPointF(80, 90));
    move->apply();
    d.draw(move);
    const auto scale = makeEdit<ScaleStep>(star, 1.0, 2.0, 1.0, 2.0);
    scale->apply();
    d.draw(scale);

    // Takes the edits back newest first, each restoring its own value: the radius from 120 to 60,
    // the centre from (80, 90) to (50, 50), the rotation from 1 to 0. The star itself stays on the
    // layer throughout.
    d.manager.undoDrawStep();
    QCOMPARE(star->outerRadius(), 60);
    d.manager.undoDrawStep();
    QCOMPARE(star->center(), QPointF(50, 50));
    d.manager.undoDrawStep();
    QCOMPARE(star->rotation(), 0.0);
    QCOMPARE(d.steps(), StepList{star});
    QCOMPARE(d.manager.undoneSteps(), (StepList{scale, move, rotate}));
    // Edits go between the layer and undoneSteps without a command, unlike drawn objects and
    // deletions, so the history is still empty after three undos, and after three redos below.
    QVERIFY(d.manager.history().empty());

    d.manager.redoDrawStep();
    QCOMPARE(star->rotation(), 1.0);
    QCOMPARE(d.steps().last(), StepPtr(rotate));
    d.manager.redoDrawStep();
    d.manager.redoDrawStep();
    QCOMPARE(star->center(), QPointF(80, 90));
    QCOMPARE(star->outerRadius(), 120);
    QCOMPARE(d.steps(), (StepList{star, rotate, move, scale}));
    QVERIFY(d.manager.history().empty());
}

void HistoryTest::stepUndoOfADeleteBringsTheObjectBack() {
    Drawing d;
    const StepPtr polygon = d.draw(makePolygon());
    const StepPtr line = d.draw(makeLine());
    const auto deletion = d.deleteObject(line);
    QCOMPARE(d.steps(), (StepList{polygon, deletion}));

    d.manager.undoDrawStep();
    QCOMPARE(d.steps(), (StepList{polygon, line}));
    QCOMPARE(d.manager.undoneSteps(), StepList{deletion});
    // Only the step undo is recorded, as the deletion itself left no command. That one command
    // covers both halves of the change: taking the deletion off and putting the line back.
    QCOMPARE(d.manager.history().size(), 1u);
    QVERIFY(isA<PlaceStepsCommand>(d.manager.history()[0]));
}

void HistoryTest::stepRedoOfADeleteDeletesAgainOnce() {
    Drawing d;
    const StepPtr earlier = d.draw(makePolygon());
    const StepPtr line = d.draw(makeLine());
    d.manager.undoDrawStep(); // the line
    d.manager.redoDrawStep();
    const auto deletion = d.deleteObject(line);
    d.manager.undoDrawStep();
    d.manager.undoDrawStep(); // the line again, now back on the layer
    QCOMPARE(d.steps(), StepList{earlier});
    QCOMPARE(d.manager.undoneSteps(), (StepList{deletion, line}));

    // The line was undone last, so it returns first; the deletion then finds it on the layer and
    // takes it off again. Redone the other way round, the deletion would have no line to remove.
    d.manager.redoDrawStep();
    d.manager.redoDrawStep();
    QCOMPARE(d.steps(), (StepList{earlier, deletion}));
    QVERIFY(d.manager.undoneSteps().isEmpty());

    d.manager.redoDrawStep();
    QCOMPARE(d.steps(), (StepList{earlier, deletion}));
}

void HistoryTest::stepUndoAndRedoNotifyTheLayerThenTheManager() {
    Drawing d;
    d.draw(makePolygon());
    QStringList order;
    connect(&d.layer->steps(), &Observable::changed, this, [&order] { order << "layer"; });
    connect(&d.manager, &Observable::changed, this, [&order] { order << "manager"; });

    d.manager.undoDrawStep();
    // Only the last two entries are compared, so extra notifications before them do not fail the
    // test. What matters is that the manager speaks last, when the layer's listeners have already
    // been told.
    QCOMPARE(order.last(2), (QStringList{"layer", "manager"}));
    order.clear();
    d.manager.redoDrawStep();
    QCOMPARE(order.last(2), (QStringList{"layer", "manager"}));
}

void HistoryTest::dialogUndoReversesAStepUndo() {
    Drawing d;
    const StepPtr polygon = d.draw(makePolygon());
    d.manager.undoDrawStep();

    QVERIFY(d.manager.canUndo());
    // Reversing the command has to restore both places at once: the polygon goes back on the layer
    // and leaves undoneSteps, or a step redo could add it a second time.
    d.manager.undo();
    QCOMPARE(d.steps(), StepList{polygon});
    QVERIFY(d.manager.undoneSteps().isEmpty());
    QVERIFY(d.manager.canRedo());

    d.manager.redo();
    QVERIFY(d.steps().isEmpty());
    QCOMPARE(d.manager.undoneSteps(), StepList{polygon});
}

// The object comes back; a deletion left beside it would bring it back a second time at the
// next step undo.
void HistoryTest::dialogUndoOfARedoneDeleteTakesTheDeletionOff() {
    Drawing d;
    const StepPtr polygon = d.draw(makePolygon());
    const auto deletion = d.deleteObject(polygon);
    d.manager.undoDrawStep();
    d.manager.redoDrawStep();
    QCOMPARE(d.steps(), StepList{deletion});

    d.manager.undo();
    QCOMPARE(d.steps(), StepList{polygon});
    QCOMPARE(d.manager.undoneSteps(), StepList{deletion});
    d.manager.undoDrawStep();
    QVERIFY(d.steps().isEmpty());

    // undoneSteps now holds the deletion and, after it, the polygon, so the first redo brings the
    // polygon back and the second deletes it again.
    d.manager.redoDrawStep();
    d.manager.redoDrawStep();
    QCOMPARE(d.steps(), StepList{deletion});
    QVERIFY(d.manager.undoneSteps().isEmpty());

    // Once a step undo has taken the deletion off, undoing the deletion's command in the
    // dialog must not offer it to step redo a second time.
    d.manager.undoDrawStep();
    QCOMPARE(d.manager.undoneSteps(), StepList{deletion});
    d.manager.undo();
    d.manager.undo();
    QCOMPARE(d.steps(), StepList{polygon});
    // A single entry: were the deletion listed twice, two step redos could follow where only one
    // makes sense.
    QCOMPARE(d.manager.undoneSteps(), StepList{deletion});
    d.manager.redo();
    QCOMPARE(d.steps(), StepList{deletion});
    QVERIFY(d.manager.undoneSteps().isEmpty());
}

// The star was drawn without a command and the rotation records none either, so undo and redo have
// nothing to act on here. The rotation goes from 1 to 0 through undoDrawStep alone, and the edit
// stays ready for step redo.
void HistoryTest::dialogUndoNeverTouchesEdits() {
    Drawing d;
    const auto star = makeStar();
    d.draw(star);
    const auto rotate = makeEdit<RotateStep>(star, 0.0, 1.0);
    rotate->apply();
    d.draw(rotate);

    d.manager.undo();
    QCOMPARE(star->rotation(), 1.0);
    d.manager.undoDrawStep();
    d.manager.undo();
    d.manager.redo();
    QCOMPARE(star->rotation(), 0.0);
    QCOMPARE(d.manager.undoneSteps(), StepList{rotate});
}

void HistoryTest::aStepDeletedSinceIsLeftWhereItIs_data() {
    QTest::addColumn<bool>("commandUndone");
    // The command of a step redo, to be undone: it would offer the deleted object to step redo.
    QTest::newRow("adding, undone") << false;
    // The command of a step undo, undone and then redone: the same.
    QTest::newRow("removing, redone") << true;
}

// A deletion records no command; the history's commands of the deleted object must not bring
// it back beside its deletion nor offer it to step redo.
void HistoryTest::aStepDeletedSinceIsLeftWhereItIs() {
    QFETCH(bool, commandUndone);
    Drawing d;
    const StepPtr polygon = d.draw(makePolygon());
    d.manager.undoDrawStep();
    // Either way the polygon is back on the layer before it is deleted. They differ in where the
    // history stands: undone, the removing command waits to be redone; otherwise the adding
    // command is the newest one done. The first move below goes over that command.
    if (commandUndone)
        d.manager.undo();
    else
        d.manager.redoDrawStep();
    const auto deletion = d.deleteObject(polygon);

    // Back and forth over the command, which must leave the deletion alone either way.
    const std::function<void()> moves[] = {
        [&d, commandUndone] { commandUndone ? d.manager.redo() : d.manager.undo(); },
        [&d, commandUndone] { commandUndone ? d.manager.undo() : d.manager.redo(); }};
    // Two passes, so that each command is also tried from the state its own skipped undo or redo
    // left behind.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& move : moves) {
            move();
            QCOMPARE(d.steps(), StepList{deletion});
            QVERIFY(d.manager.undoneSteps().isEmpty());
        }
    }
    // The deletion still undoes normally after all that, and the polygon comes back exactly once.
    d.manager.undoDrawStep();
    QCOMPARE(d.steps(), StepList{polygon});
}

void HistoryTest::aDeletionOfAnObjectDeletedAgainIsNotRedone_data() {
    QTest::addColumn<bool>("throughTheHistory");
    QTest::newRow("step redo") << false;
    QTest::newRow("the history's redo") << true;
}

// Deleted, the deletion undone, deleted again: redoing the first deletion would leave it on
// the layer, and undoing it then would bring the object back beside the second deletion.
void HistoryTest::aDeletionOfAnObjectDeletedAgainIsNotRedone() {
    QFETCH(bool, throughTheHistory);
    Drawing d;
    const StepPtr polygon = d.draw(makePolygon());
    const StepPtr star = d.draw(makeStar());
    d.manager.undoDrawStep();
    d.deleteObject(polygon);
    d.manager.undoDrawStep();
    // After the step undo, the first deletion is waiting in undoneSteps. Redoing it and then
    // undoing that through the history also leaves it as a command still to be redone, which is
    // what the history's redo has to refuse.
    if (throughTheHistory) {
        d.manager.redoDrawStep();
        d.manager.undo();
    }
    const auto again = d.deleteObject(polygon);

    if (throughTheHistory) {
        // The first deletion no longer fits and leaves the history, and so does the undoing
        // of the first deletion, on the way to the star's removal.
        d.manager.redo();
        QCOMPARE(d.steps(), StepList{again});
        QVERIFY(!d.manager.canRedo());
        d.manager.undo();
    } else {
        // The stale deletion is passed over and the next step comes back.
        d.manager.redoDrawStep();
    }
    // Both rows meet here: the second deletion is on the layer with the star above it, so two step
    // undos take off the star first and then bring the polygon back once.
    QCOMPARE(d.steps(), (StepList{again, star}));
    d.manager.undoDrawStep();
    QCOMPARE(d.steps(), StepList{again});
    d.manager.undoDrawStep();
    QCOMPARE(d.steps(), StepList{polygon});
}

void HistoryTest::anEditSettingWhatALaterEditChangedIsNotRedone_data() {
    QTest::addColumn<StepPtr>("object");
    QTest::addColumn<EditFactory>("edit");
    QTest::addColumn<ValueOf>("value");

    // The factory reads the start value from the object when the edit is made, not when the row is
    // built, so the second edit starts from whatever undoing the first one restored.
    QTest::newRow("a rotation") << StepPtr(makeStar())
                                << EditFactory([](const StepPtr& object, double to) {
                                       return makeEdit<RotateStep>(object, object->rotation(), to);
                                   })
                                << ValueOf(
                                       [](const StepPtr& object) { return object->rotation(); });
    // A text is moved by its position, which the edit sets to (to, to); reading back x alone is
    // therefore enough to compare with one number. The casts rely on this row's object being a
    // TextEntryStep.
    QTest::newRow("a text's move")
        << StepPtr(std::make_shared<TextEntryStep>(QPointF(10, 10), 0xFF000000, PaintingStyle::fill,
                                                   1.0, "Hi", "Arial", 16, TextAlign::left,
                                                   QPointF(10, 10)))
        << EditFactory([](const StepPtr& object, double to) {
               const QPointF from = std::static_pointer_cast<TextEntryStep>(object)->position();
               return makeEdit<MoveStep>(object, from, QPointF(to, to));
           })
        << ValueOf([](const StepPtr& object) {
               return std::static_pointer_cast<TextEntryStep>(object)->position().x();
           });
}

// Undone, then overtaken by a new edit of the same object: redoing the old edit would throw
// the new one's result away, since both set an absolute value.
void HistoryTest::anEditSettingWhatALaterEditChangedIsNotRedone() {
    QFETCH(StepPtr, object);
    QFETCH(EditFactory, edit);
    QFETCH(ValueOf, value);
    Drawing d;
    d.draw(object);
    const auto first = edit(object, 1.0);
    first->apply();
    d.draw(first);
    d.manager.undoDrawStep();
    const auto second = edit(object, 2.0);
    second->apply();
    d.draw(second);

    // The first edit would set 1 again over the 2 set by the second. It is passed over and also
    // leaves undoneSteps, so a later step redo cannot bring it up again.
    d.manager.redoDrawStep();
    QCOMPARE(d.steps(), (StepList{object, second}));
    QCOMPARE(value(object), 2.0);
    QVERIFY(d.manager.undoneSteps().isEmpty());
}

void HistoryTest::moveLayerUndoAndRedo() {
    LayerManager manager;
    for (int i = 0; i < 3; ++i)
        manager.addLayer(std::make_shared<Layer>(StepList{}, 800, 600));
    const QList<LayerPtr> original = manager.layers();

    manager.moveLayer(0, 1);
    QCOMPARE(manager.layers(), (QList<LayerPtr>{original[1], original[0], original[2]}));
    manager.undo();
    QCOMPARE(manager.layers(), original);
    manager.redo();
    QCOMPARE(manager.layers(), (QList<LayerPtr>{original[1], original[0], original[2]}));

    manager.moveLayer(2, 0);
    // The layer is taken out and put in at its new index while the others shift up; it is not a
    // swap. From 1, 0, 2, moving index 2 to 0 gives 2, 1, 0, where a swap would give 2, 0, 1.
    QCOMPARE(manager.layers(), (QList<LayerPtr>{original[2], original[1], original[0]}));
}

void HistoryTest::aNewCommandDropsTheUndoneTail() {
    LayerManager manager;
    manager.addLayer(std::make_shared<Layer>(StepList{}, 800, 600));
    manager.addLayer(std::make_shared<Layer>(StepList{}, 800, 600));
    manager.moveLayer(0, 1);
    manager.moveLayer(1, 0);
    manager.undo();
    QCOMPARE(manager.currentIndex(), 0);

    manager.moveLayer(0, 1);
    // Two commands and not three: the undone second move was cut off before the new one took its
    // place at index 1.
    QCOMPARE(manager.history().size(), 2u);
    QCOMPARE(manager.currentIndex(), 1);
    QVERIFY(!manager.canRedo());
}

void HistoryTest::moveLayerOutOfRangeFailsAndChangesNothing() {
    LayerManager manager;
    for (int i = 0; i < 3; ++i)
        manager.addLayer(std::make_shared<Layer>(StepList{}, 800, 600));
    // Done and undone, this move leaves one command waiting to be redone, so the checks at the end
    // can see what a failing move does to the history.
    manager.moveLayer(0, 1);
    manager.undo();
    const QList<LayerPtr> before = manager.layers();

    // With three layers the valid indexes are 0 to 2, so a target of 3, just past the end, already
    // fails; the other pairs try a negative source and a target far outside.
    for (const auto& [from, to] : {std::pair{2, 3}, std::pair{-1, 0}, std::pair{0, 7}}) {
        try {
            manager.moveLayer(from, to);
            QFAIL("moving a layer out of the list must fail");
        } catch (const std::out_of_range& e) {
            QCOMPARE(QString(e.what()), QString("Index out of bounds"));
        }
        QCOMPARE(manager.layers(), before);
    }
    // The failed moves leave the order of the layers alone but still drop the undone command, so
    // nothing is left to redo.
    QVERIFY(manager.history().empty());
    QCOMPARE(manager.currentIndex(), -1);
}

// A layer taken off without a command leaves a move of its neighbour without its place. Undo and
// redo drop that move, say so, and undo or redo the move before or after it.
void HistoryTest::aCommandThatNoLongerFitsIsDropped_data() {
    QTest::addColumn<bool>("redo");
    QTest::newRow("undo") << false;
    QTest::newRow("redo") << true;
}

void HistoryTest::aCommandThatNoLongerFitsIsDropped() {
    QFETCH(bool, redo);
    LayerManager manager;
    for (int i = 0; i < 4; ++i)
        manager.addLayer(std::make_shared<Layer>(StepList{}, 800, 600));
    const QList<LayerPtr> l = manager.layers();
    // With the layers numbered 0 to 3, this gives 1, 0, 2, 3 and the next move 1, 0, 3, 2. The two
    // moves touch separate pairs, so losing a layer of one pair leaves the other move possible.
    manager.moveLayer(0, 1);
    manager.moveLayer(3, 2);
    QCOMPARE(manager.layers(), (QList<LayerPtr>{l[1], l[0], l[3], l[2]}));
    if (redo) {
        manager.undo();
        manager.undo();
        // The first move put the bottom layer above the second, which goes.
        manager.removeLayer(l[1]);
    } else {
        // The second move put the top layer below the third, which goes.
        manager.removeLayer(l[2]);
    }
    // Made after the layer is removed, so that it counts only what the undo or redo below drops.
    QSignalSpy dropped(&manager, &LayerManager::commandsDropped);
    // True although the command next in line no longer fits, because the one beyond it does.
    QVERIFY(redo ? manager.canRedo() : manager.canUndo());

    redo ? manager.redo() : manager.undo();
    QCOMPARE(dropped.count(), 1);
    // The signal carries the number of commands dropped.
    QCOMPARE(dropped.first().first().toInt(), 1);
    QCOMPARE(manager.history().size(), 1u);
    if (redo) {
        // The second move was made from index 3 to 2, yet it is redone on a list of only three
        // layers: it finds its place by the layers themselves and puts the fourth below the third
        // again.
        QCOMPARE(manager.layers(), (QList<LayerPtr>{l[0], l[3], l[2]}));
        QCOMPARE(manager.currentIndex(), 0);
        QVERIFY(!manager.canRedo());
    } else {
        // The second move is dropped and the first one undone, so the two lowest layers are back
        // in their first order and no done command remains.
        QCOMPARE(manager.layers(), (QList<LayerPtr>{l[0], l[1], l[3]}));
        QCOMPARE(manager.currentIndex(), -1);
        QVERIFY(!manager.canUndo());
    }
}

// Buttons enabled by canUndo and canRedo never do nothing: with nothing but commands that no
// longer fit, there is nothing to undo or redo, and pressing anyway only forgets them.
void HistoryTest::onlyCommandsThatFitCount() {
    LayerManager manager;
    for (int i = 0; i < 3; ++i)
        manager.addLayer(std::make_shared<Layer>(StepList{}, 800, 600));
    manager.moveLayer(1, 2);
    manager.moveLayer(0, 1);
    // Leaves one command done and one undone, so that undo and redo each have a command to look
    // at.
    manager.undo();
    // Replaces the layers but keeps the history, so both moves now refer to layers that are gone.
    manager.clearAndInitialize(800, 600);
    QCOMPARE(manager.history().size(), 2u);
    QVERIFY(!manager.canUndo());
    QVERIFY(!manager.canRedo());

    QSignalSpy dropped(&manager, &LayerManager::commandsDropped);
    QSignalSpy edited(&manager, &LayerManager::edited);
    manager.undo();
    manager.redo();
    // One signal from undo, which drops the done command, and one from redo, which drops the
    // undone one. No edited signal comes with them, as the layers did not change.
    QCOMPARE(dropped.count(), 2);
    QCOMPARE(edited.count(), 0);
    QVERIFY(manager.history().empty());
    QCOMPARE(manager.currentIndex(), -1);
}

void HistoryTest::endsOfTheHistoryDoNothing() {
    Drawing d;
    // Made after the Drawing has set up its layer, so the signals of that setup are not counted.
    QSignalSpy spy(&d.manager, &Observable::changed);
    d.manager.undo();
    d.manager.redo();
    d.manager.undoDrawStep();
    d.manager.redoDrawStep();
    QCOMPARE(spy.count(), 0);
    QCOMPARE(d.manager.currentIndex(), -1);
    QVERIFY(d.steps().isEmpty());
}

void HistoryTest::stepRedoGoesToTheLayerEditableNow() {
    Drawing d;
    const StepPtr polygon = d.draw(makePolygon());
    d.manager.undoDrawStep();
    // The new layer goes on top and becomes the one that steps are redone to; the polygon no
    // longer returns to the layer it was undone from.
    d.manager.addLayer(std::make_shared<Layer>(StepList{}, 800, 600));
    const LayerPtr top = d.manager.layers().last();

    d.manager.redoDrawStep();
    QVERIFY(d.steps().isEmpty());
    QCOMPARE(top->steps().value(), StepList{polygon});

    // Once its layer is locked, the polygon is out of reach of step undo and stays where it is.
    d.manager.toggleLock(top);
    d.manager.undoDrawStep();
    QCOMPARE(top->steps().value(), StepList{polygon});
    QVERIFY(d.steps().isEmpty());
}

QTEST_GUILESS_MAIN(HistoryTest)
#include "test_history.moc"
