/*
 * Exercises a layer manager through its layer list, its command history and its separate list of
 * undone steps, and checks that the three stay consistent. Two ways back run side by side: undo()
 * and redo() go through recorded commands, while undoDrawStep() and redoDrawStep() take a step off
 * a layer and put it back. Tests set up layers by hand, act on the manager, then compare the step
 * lists, whose entries are shared pointers, so the very same step must be in place. Signal spies
 * are created after the setup, so they count just what the tested calls emit.
 */
#include "drawing/delete_step.h"
#include "drawing/move_step.h"
#include "drawing/rotate_step.h"
#include "drawing/scale_step.h"
#include "file/document_writer.h"
#include "layers/layer_manager.h"
#include "layers/layer_order_commands.h"
#include "support/steps.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

using namespace testing;

namespace {

// Makes a new object on each call. A layer made here and kept out of the manager can therefore
// stand for a stranger that looks just like a layer inside it.
LayerPtr emptyLayer(bool locked = false) {
    return std::make_shared<Layer>(StepList{}, 800, 600, true, locked);
}

// Flags come in layer order, bottom first, so an index into the result is also an index into
// layers() and one comparison covers the whole lock state.
QList<bool> lockFlags(const LayerManager& manager) {
    QList<bool> flags;
    for (const LayerPtr& layer : manager.layers())
        flags << layer->isLocked();
    return flags;
}

using ManagerAction = std::function<void(LayerManager&)>;

// Three layers: a line at the bottom; in the middle a polygon, its turn and the turn of the
// star that the top layer holds.
struct ThreeLayers {
    LayerManager manager;
    StepPtr line = makeLine();
    StepPtr polygon = makePolygon({80, 80});
    StepPtr star = makeStar({40, 40});
    // The two turns must stay declared after polygon and star: members are initialised in order of
    // declaration, and makeEdit() is handed the object that the turn works on.
    std::shared_ptr<RotateStep> turnPolygon = makeEdit<RotateStep>(polygon, 0.0, 0.5);
    std::shared_ptr<RotateStep> turnStar = makeEdit<RotateStep>(star, 0.0, 1.0);

    // Applies the turns by hand so that the objects agree with the steps listed for them. The star
    // starts at rotation 1.0, which lets a test see step undo bring it to 0.0. Layers are added
    // bottom first and get the indexes 0, 1 and 2.
    ThreeLayers() {
        turnPolygon->apply();
        turnStar->apply();
        manager.addLayer(std::make_shared<Layer>(StepList{line}, 200, 200));
        manager.addLayer(
            std::make_shared<Layer>(StepList{polygon, turnPolygon, turnStar}, 200, 200));
        manager.addLayer(std::make_shared<Layer>(StepList{star}, 200, 200));
    }

    // Turns the whole stack into text, so that two states can be compared in one go, including
    // what a comparison of step pointers would miss, such as a change inside a step.
    QByteArray saved() const {
        return document_writer::documentText(initialDocumentInfo(), manager.layers());
    }
};

} // namespace

// Lets the function type travel as a column of test data, which Qt keeps by meta type. The macro
// specialises a Qt template and so has to stand at global scope, after the unnamed namespace is
// closed.
Q_DECLARE_METATYPE(ManagerAction)

class LayerManagerTest : public QObject {
    Q_OBJECT

private slots:
    void startsEmpty();
    // Qt Test pairs slots by name: toggleLock_data() supplies the rows and toggleLock() runs once
    // for each of them. Rename both together, or the test finds no data to fetch.
    void toggleLock_data();
    void toggleLock();
    void editableLayerIsTheLastUnlockedOne_data();
    void editableLayerIsTheLastUnlockedOne();
    void removeStepTakesItsEditsAlong();
    void clearLayersForgetsHistoryOnlyWhenThereWereLayers();
    void clearAndInitializeKeepsTheHistory();
    void resetLayersInstallsCopies();
    void removeLayerOfAStrangerChangesNothing();
    void removingALayerKeepsTheEditsOfObjectsElsewhere();
    void undoingAMoveToARemovedLayerNeverDoublesTheStep_data();
    void undoingAMoveToARemovedLayerNeverDoublesTheStep();
    void aDeletedLayerComesBackInItsPlace_data();
    void aDeletedLayerComesBackInItsPlace();
    void anEditTakenOffWhileItsLayerWasGoneStaysOff();
    void moveStepToLayerIsUndoable();
    void aMovedEditTakenOffByStepUndoStaysOff();
    void withoutLayersNothingFails();
    void onlyChangesOfTheDocumentCountAsEdits_data();
    void onlyChangesOfTheDocumentCountAsEdits();
};

void LayerManagerTest::startsEmpty() {
    LayerManager manager;
    QVERIFY(manager.layers().isEmpty());
    QVERIFY(manager.history().empty());
    QVERIFY(manager.undoneSteps().isEmpty());
    QVERIFY(!manager.selectedStep());
    // -1 stands for a history in which nothing was executed; after a first command the index is 0,
    // as a later test shows.
    QCOMPARE(manager.currentIndex(), -1);
    QVERIFY(!manager.canUndo());
    QVERIFY(!manager.canRedo());
}

void LayerManagerTest::toggleLock_data() {
    QTest::addColumn<QList<bool>>("before");
    QTest::addColumn<int>("toggled");
    QTest::addColumn<QList<bool>>("after");

    QTest::newRow("locking an unlocked layer locks only it")
        << QList<bool>{false, false, false} << 1 << QList<bool>{false, true, false};
    // Locking and unlocking are not mirror images. Unlocking layer 1 of {false, true, false} also
    // locks its two neighbours, giving {true, false, true}, whereas locking leaves the others as
    // they are.
    QTest::newRow("unlocking a locked layer makes it the only editable one")
        << QList<bool>{false, true, false} << 1 << QList<bool>{true, false, true};
    QTest::newRow("unlocking among locked layers")
        << QList<bool>{true, true, true} << 0 << QList<bool>{false, true, true};
}

void LayerManagerTest::toggleLock() {
    QFETCH(QList<bool>, before);
    QFETCH(int, toggled);
    QFETCH(QList<bool>, after);

    LayerManager manager;
    for (bool locked : before)
        manager.addLayer(emptyLayer(locked));
    QSignalSpy spy(&manager, &Observable::changed);
    manager.toggleLock(manager.layers()[toggled]);
    QCOMPARE(lockFlags(manager), after);
    // One signal is expected however many locks change: in the second row all three flags flip,
    // and observers still hear of it once.
    QCOMPARE(spy.count(), 1);
}

void LayerManagerTest::editableLayerIsTheLastUnlockedOne_data() {
    QTest::addColumn<QList<bool>>("locks");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QList<bool>>("locksAfter");

    QTest::newRow("top layer open") << QList<bool>{false, false} << 1 << QList<bool>{false, false};
    QTest::newRow("top layer locked") << QList<bool>{false, true} << 0 << QList<bool>{false, true};
    // With no unlocked layer to find, the choice falls on the top one, index 2, and asking for it
    // to edit opens it: {true, true, true} becomes {true, true, false}.
    QTest::newRow("all locked: the top one, unlocked")
        << QList<bool>{true, true, true} << 2 << QList<bool>{true, true, false};
}

void LayerManagerTest::editableLayerIsTheLastUnlockedOne() {
    QFETCH(QList<bool>, locks);
    QFETCH(int, expected);
    QFETCH(QList<bool>, locksAfter);

    LayerManager manager;
    for (bool locked : locks)
        manager.addLayer(emptyLayer(locked));
    QSignalSpy spy(&manager, &Observable::changed);

    // The order of these checks matters. drawingLayer() must only look, so the locks are compared
    // with the starting ones right after it; getEditableLayer() may unlock a layer, which would
    // spoil that comparison if it came first.
    QCOMPARE(manager.drawingLayer(), manager.layers()[expected]);
    QCOMPARE(lockFlags(manager), locks);
    QCOMPARE(manager.getEditableLayer(), manager.layers()[expected]);
    QCOMPARE(lockFlags(manager), locksAfter);
    // Covers both calls: even when getEditableLayer() unlocks the top layer, changed() stays
    // silent.
    QCOMPARE(spy.count(), 0);
}

void LayerManagerTest::removeStepTakesItsEditsAlong() {
    LayerManager manager;
    manager.addLayer(emptyLayer());
    const LayerPtr layer = manager.layers().first();
    const StepPtr polygon = makePolygon();
    const StepPtr star = makeStar();
    const StepPtr moveStar = makeEdit<MoveStep>(star, QPointF(50, 50), QPointF(60, 60));
    // Edits of the polygon and of the star are mixed on purpose: removal has to go by the object
    // an edit is aimed at, not by its place or kind. The two move steps show this, since one goes
    // and the other stays.
    layer->steps().edit() = {
        polygon,  makeEdit<MoveStep>(polygon, QPointF(50, 50), QPointF(70, 70)),
        star,     makeEdit<RotateStep>(polygon, 0.0, 1.0),
        moveStar, makeEdit<ScaleStep>(polygon, 1.0, 2.0, 1.0, 2.0),
    };
    QSignalSpy layerSpy(&layer->steps(), &Observable::changed);
    QSignalSpy managerSpy(&manager, &Observable::changed);

    manager.removeStep(polygon);
    QCOMPARE(layer->steps().value(), (StepList{star, moveStar}));
    // Four steps leave the list, yet it reports a single change, and the manager's own changed()
    // is not raised for it.
    QCOMPARE(layerSpy.count(), 1);
    QCOMPARE(managerSpy.count(), 0);
}

void LayerManagerTest::clearLayersForgetsHistoryOnlyWhenThereWereLayers() {
    LayerManager manager;
    manager.addLayer(emptyLayer());
    // Taking the polygon off by step undo prepares two things at once: a command in the history,
    // and an entry among the undone steps. The selected line lies on no layer and is there to show
    // that the selection gets cleared.
    manager.layers().first()->addStep(makePolygon());
    manager.undoDrawStep();
    manager.selectStep(makeLine());
    QCOMPARE(manager.history().size(), 1u);

    QSignalSpy spy(&manager, &Observable::changed);
    manager.clearLayers();
    QVERIFY(manager.layers().isEmpty());
    QVERIFY(manager.history().empty());
    QCOMPARE(manager.currentIndex(), -1);
    QVERIFY(!manager.selectedStep());
    // The undone polygon outlives the clearing. The history, its index and the selection are
    // reset, but what step redo holds is kept.
    QCOMPARE(manager.undoneSteps().size(), 1);
    QCOMPARE(spy.count(), 0);

    LayerManager layerless;
    // With no layers there is nothing to move from 0 to 0; the command merely gives the history an
    // entry. As clearLayers() then finds no layers, it must leave that entry and the index 0
    // alone.
    layerless.executeCommand(std::make_unique<MoveLayerCommand>(layerless, 0, 0));
    layerless.clearLayers();
    QCOMPARE(layerless.history().size(), 1u);
    QCOMPARE(layerless.currentIndex(), 0);
}

void LayerManagerTest::clearAndInitializeKeepsTheHistory() {
    LayerManager manager;
    manager.addLayer(emptyLayer());
    manager.addLayer(emptyLayer());
    // Records the one command that has to be there still after the canvas is replaced.
    manager.moveLayer(0, 1);
    QSignalSpy spy(&manager, &Observable::changed);

    manager.clearAndInitialize(533.33, 300.0);
    QCOMPARE(manager.layers().size(), 1);
    const LayerPtr& layer = manager.layers().first();
    QCOMPARE(layer->width(), 533.33);
    QCOMPARE(layer->height(), 300.0);
    QVERIFY(layer->isVisible() && !layer->isLocked());
    QVERIFY(layer->steps().value().isEmpty());
    QCOMPARE(manager.history().size(), 1u);
    // Two layers go and a new one comes, but observers get one signal for the whole exchange.
    QCOMPARE(spy.count(), 1);
}

void LayerManagerTest::resetLayersInstallsCopies() {
    LayerManager manager;
    // The layer is hidden, unlike those made elsewhere in these tests, so that the check below
    // proves the flag was copied and not just left at visible.
    const LayerPtr original = std::make_shared<Layer>(StepList{makePolygon()}, 100, 50, false);
    manager.resetLayers({original});
    QCOMPARE(manager.layers().size(), 1);
    const LayerPtr& installed = manager.layers().first();
    QVERIFY(installed != original);
    QVERIFY(!installed->isVisible());
    // The steps are copied as well as the layer. Sharing them would let an edit in the manager
    // reach into the layers the caller passed in.
    QVERIFY(installed->steps().value().first() != original->steps().value().first());
}

void LayerManagerTest::removeLayerOfAStrangerChangesNothing() {
    LayerManager manager;
    manager.addLayer(emptyLayer());
    const LayerPtr kept = manager.layers().first();
    // The stranger has the same size, flags and empty step list as the kept layer, so a search by
    // content would remove the wrong one. Layers are told apart by identity.
    manager.removeLayer(emptyLayer());
    QCOMPARE(manager.layers(), QList<LayerPtr>{kept});
    manager.removeLayer(kept);
    QVERIFY(manager.layers().isEmpty());
}

// An object keeps what its edits did to it when the layer that records them goes; so that a
// saved document still holds its rotation, the edits go to the object's layer. Edits of the
// removed layer's own objects and deletions go with it.
void LayerManagerTest::removingALayerKeepsTheEditsOfObjectsElsewhere() {
    const auto star = makeStar({40, 40});
    const auto ownLine = makeLine();
    const auto turn = makeEdit<RotateStep>(star, 0.0, 0.5);
    const auto move = makeEdit<MoveStep>(star, QPointF(40, 40), QPointF(45, 40));
    const auto ownTurn = makeEdit<RotateStep>(ownLine, 0.0, 1.0);
    // The first four arguments are borrowed from the star just to fill the step. What it deletes
    // is a separate polygon, so the deletion has no object on the remaining layer to follow.
    const auto deletion = std::make_shared<DeleteStep>(
        star->center(), star->color(), star->paintingStyle(), star->strokeWidth(), makePolygon());
    LayerManager manager;
    manager.addLayer(std::make_shared<Layer>(StepList{star}, 200, 200));
    // The two edits of the star lie at the ends with three other steps between them. Both must be
    // picked out, and they must arrive in the same order: turn, then move.
    const LayerPtr removed =
        std::make_shared<Layer>(StepList{turn, ownLine, ownTurn, deletion, move}, 200, 200);
    manager.addLayer(removed);

    manager.removeLayer(removed);

    QCOMPARE(manager.layers().size(), 1);
    QCOMPARE(manager.layers().first()->steps().value(), (StepList{star, turn, move}));
}

// An edit moved to a layer that is removed since follows its object. Undoing and redoing the
// move then leave it there: on one layer only.
void LayerManagerTest::undoingAMoveToARemovedLayerNeverDoublesTheStep_data() {
    QTest::addColumn<bool>("recordedWithItsObject");
    QTest::newRow("recorded on its object's layer") << true;
    QTest::newRow("recorded on another layer") << false;
}

void LayerManagerTest::undoingAMoveToARemovedLayerNeverDoublesTheStep() {
    QFETCH(bool, recordedWithItsObject);
    const auto star = makeStar({40, 40});
    const auto turn = makeEdit<RotateStep>(star, 0.0, 0.5);
    LayerManager manager;
    manager.addLayer(std::make_shared<Layer>(StepList{star}, 200, 200));
    manager.addLayer(emptyLayer());
    manager.addLayer(emptyLayer());
    const LayerPtr bottom = manager.layers().first();
    // In the first row the turn starts on the star's own layer, so undo has nothing further to do.
    // In the second it starts on layer 1, and undo must not put it back there while it lies with
    // the star.
    const LayerPtr recordedOn = recordedWithItsObject ? bottom : manager.layers()[1];
    recordedOn->steps().edit().append(turn);
    manager.moveStepToLayer(turn, recordedOn, manager.layers().last());
    // removeLayer() records no command, unlike deleteLayer(), so the undo below meets the move of
    // the step and not the removal.
    manager.removeLayer(manager.layers().last());

    manager.undo();
    QCOMPARE(bottom->steps().value(), (StepList{star, turn}));
    QCOMPARE(manager.layers()[1]->steps().value(), StepList{});
    manager.redo();
    QCOMPARE(bottom->steps().value(), (StepList{star, turn}));
    QCOMPARE(manager.layers()[1]->steps().value(), StepList{});
}

void LayerManagerTest::aDeletedLayerComesBackInItsPlace_data() {
    QTest::addColumn<int>("deleted");
    QTest::newRow("bottom") << 0;
    QTest::newRow("middle, with the turn of a star elsewhere") << 1;
    QTest::newRow("top") << 2;
}

// Undone, the deletion gives back the very layer with its steps at its place: the document
// saves as it did before the deletion, again after a redo and an undo.
void LayerManagerTest::aDeletedLayerComesBackInItsPlace() {
    QFETCH(int, deleted);
    ThreeLayers d;
    // Holds on to the layers themselves, the deleted one included, so that the checks can demand
    // the same objects back and read their steps while they are out of the manager.
    const QList<LayerPtr> layers = d.manager.layers();
    const QByteArray before = d.saved();
    QList<LayerPtr> left = layers;
    left.removeAt(deleted);

    d.manager.deleteLayer(layers[deleted]);
    QCOMPARE(d.manager.layers(), left);
    QCOMPARE(d.manager.history().size(), 1u);
    // The middle layer is the one holding an edit of an object elsewhere: its deletion hands the
    // star's turn to the top layer, behind the star.
    if (deleted == 1)
        QCOMPARE(layers[2]->steps().value(), (StepList{d.star, d.turnStar}));

    // The second pass starts from what redo left behind, so a redo that deletes in another way
    // than the first deletion would show up in the undo after it.
    for (int pass = 0; pass < 2; ++pass) {
        QVERIFY(d.manager.canUndo());
        d.manager.undo();
        QCOMPARE(d.manager.layers(), layers);
        QCOMPARE(layers[1]->steps().value(), (StepList{d.polygon, d.turnPolygon, d.turnStar}));
        QCOMPARE(layers[2]->steps().value(), StepList{d.star});
        QCOMPARE(d.saved(), before);
        d.manager.redo();
        QCOMPARE(d.manager.layers(), left);
    }
}

// The star's turn, left on the top layer by the deletion of its own, is taken off by step undo.
// The layer comes back without it; the turn stays with step redo, which puts it back once.
void LayerManagerTest::anEditTakenOffWhileItsLayerWasGoneStaysOff() {
    ThreeLayers d;
    const LayerPtr middle = d.manager.layers()[1];
    const LayerPtr top = d.manager.layers()[2];
    d.manager.deleteLayer(middle);
    // Step undo works on the top layer, whose last step is now the star's turn, brought there by
    // the deletion.
    d.manager.undoDrawStep();
    QCOMPARE(d.star->rotation(), 0.0);

    // The deletion is still the latest command, so this reverses it and not the step undo before
    // it.
    d.manager.undo();
    QCOMPARE(d.manager.layers()[1], middle);
    QCOMPARE(middle->steps().value(), (StepList{d.polygon, d.turnPolygon}));
    QCOMPARE(top->steps().value(), StepList{d.star});
    QCOMPARE(d.manager.undoneSteps(), StepList{d.turnStar});

    d.manager.redoDrawStep();
    QCOMPARE(top->steps().value(), (StepList{d.star, d.turnStar}));
    QCOMPARE(d.star->rotation(), 1.0);
    QVERIFY(!middle->steps().value().contains(d.turnStar));
}

void LayerManagerTest::moveStepToLayerIsUndoable() {
    LayerManager manager;
    const StepPtr a = makePolygon();
    const StepPtr b = makeLine();
    const StepPtr c = makeStar();
    manager.addLayer(std::make_shared<Layer>(StepList{a, b, c}, 800, 600));
    manager.addLayer(emptyLayer());
    const LayerPtr from = manager.layers()[0];
    const LayerPtr to = manager.layers()[1];

    manager.moveStepToLayer(a, from, to);
    QCOMPARE(from->steps().value(), (StepList{b, c}));
    QCOMPARE(to->steps().value(), StepList{a});

    manager.undo();
    // Undo appends the step: a comes back behind b and c, although it was first before the move.
    // Code that depends on the old order cannot rely on this undo.
    QCOMPARE(from->steps().value(), (StepList{b, c, a}));
    QVERIFY(to->steps().value().isEmpty());
    manager.redo();
    QCOMPARE(to->steps().value(), StepList{a});
}

// Step undo takes an edit off without a command; the history's move of it must then leave it
// to step redo instead of putting it back on a layer as well.
void LayerManagerTest::aMovedEditTakenOffByStepUndoStaysOff() {
    const auto star = makeStar({40, 40});
    const auto turn = makeEdit<RotateStep>(star, 0.0, 0.5);
    turn->apply();
    LayerManager manager;
    manager.addLayer(std::make_shared<Layer>(StepList{star, turn}, 200, 200));
    manager.addLayer(emptyLayer());
    const LayerPtr bottom = manager.layers().first();
    const LayerPtr top = manager.layers().last();
    manager.moveStepToLayer(turn, bottom, top);
    // The top layer is the one in use, so step undo takes the turn from where the move has just
    // put it.
    manager.undoDrawStep();
    QCOMPARE(manager.undoneSteps(), StepList{turn});

    manager.undo();
    QCOMPARE(bottom->steps().value(), StepList{star});
    QVERIFY(top->steps().value().isEmpty());
    manager.redo();
    QVERIFY(top->steps().value().isEmpty());
    manager.redoDrawStep();
    // Step redo puts the turn on the layer in use, the top one, although its star lies on the
    // bottom layer.
    QCOMPARE(top->steps().value(), StepList{turn});
    QCOMPARE(star->rotation(), 0.5);
}

// Runs the calls first with no layer at all, where they must simply do nothing, and then with an
// undone step whose layer has been removed.
void LayerManagerTest::withoutLayersNothingFails() {
    LayerManager manager;
    QVERIFY(!manager.getEditableLayer());
    QVERIFY(!manager.drawingLayer());
    manager.undoDrawStep();
    manager.removeStep(makePolygon());

    manager.addLayer(emptyLayer());
    manager.layers().first()->addStep(makePolygon());
    manager.undoDrawStep();
    manager.removeLayer(manager.layers().first());
    manager.redoDrawStep();
    // Step redo finds no layer to put the polygon on. It has to stay among the undone steps, or it
    // would be lost for good.
    QCOMPARE(manager.undoneSteps().size(), 1);
    QVERIFY(manager.layers().isEmpty());
}

void LayerManagerTest::onlyChangesOfTheDocumentCountAsEdits_data() {
    QTest::addColumn<ManagerAction>("action");
    QTest::addColumn<bool>("edited");

    // Rows are built before any manager exists, so the helpers look up their layer or step when
    // the action runs. Actions capture them by value because these locals are gone by then.
    const auto first = [](LayerManager& m) { return m.layers().first(); };
    // The top layer, where step undo and redo work, holds one polygon.
    const auto drawn = [](LayerManager& m) { return m.layers().last()->steps().value().first(); };
    QTest::newRow("add a layer") << ManagerAction([](auto& m) { m.addLayer(emptyLayer()); })
                                 << true;
    QTest::newRow("remove a layer")
        << ManagerAction([first](auto& m) { m.removeLayer(first(m)); }) << true;
    QTest::newRow("delete a layer")
        << ManagerAction([first](auto& m) { m.deleteLayer(first(m)); }) << true;
    QTest::newRow("remove a stranger")
        << ManagerAction([](auto& m) { m.removeLayer(emptyLayer()); }) << false;
    QTest::newRow("move a layer") << ManagerAction([](auto& m) { m.moveLayer(0, 1); }) << true;
    QTest::newRow("hide a layer") << ManagerAction([first](auto& m) {
        m.toggleVisibility(first(m));
    }) << true;
    QTest::newRow("lock a layer") << ManagerAction([first](auto& m) { m.toggleLock(first(m)); })
                                  << true;
    QTest::newRow("step undo") << ManagerAction([](auto& m) { m.undoDrawStep(); }) << true;
    QTest::newRow("step redo") << ManagerAction([](auto& m) {
        m.undoDrawStep();
        m.redoDrawStep();
    }) << true;
    QTest::newRow("remove a step")
        << ManagerAction([drawn](auto& m) { m.removeStep(drawn(m)); }) << true;
    QTest::newRow("move a step to another layer") << ManagerAction([first, drawn](auto& m) {
        m.moveStepToLayer(drawn(m), m.layers().last(), first(m));
    }) << true;
    QTest::newRow("command undo") << ManagerAction([](auto& m) {
        m.moveLayer(0, 1);
        m.undo();
    }) << true;
    QTest::newRow("select a step")
        << ManagerAction([drawn](auto& m) { m.selectStep(drawn(m)); }) << false;
    // This row and the last one throw away both layers and still must not raise edited(), whereas
    // removing a single layer must.
    QTest::newRow("a fresh canvas")
        << ManagerAction([](auto& m) { m.clearAndInitialize(100, 100); }) << false;
    QTest::newRow("forget the layers") << ManagerAction([](auto& m) { m.clearLayers(); }) << false;
}

// Unsaved work is judged by edited(): a selection or a fresh canvas must not raise the question
// whether to save, and every real change must.
void LayerManagerTest::onlyChangesOfTheDocumentCountAsEdits() {
    QFETCH(ManagerAction, action);
    QFETCH(bool, edited);
    LayerManager manager;
    // Both layers are unlocked and they differ in content, so moving layer 0 to 1 is a real
    // change, and the top one is where step undo finds its polygon.
    manager.addLayer(emptyLayer());
    manager.addLayer(std::make_shared<Layer>(StepList{makePolygon()}, 800, 600));
    QSignalSpy spy(&manager, &LayerManager::edited);
    action(manager);
    // Compares whether the signal came, not how often, since some actions make two calls.
    QCOMPARE(spy.count() > 0, edited);
}

// Runs without a GUI application, as no test here opens a window. The moc output is included below
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(LayerManagerTest)
#include "test_layer_manager.moc"
