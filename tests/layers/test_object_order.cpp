#include "drawing/move_step.h"
#include "drawing/order_step.h"
#include "drawing/rotate_step.h"
#include "layers/layer_manager.h"
#include "layers/object_actions.h"
#include "support/reopen.h"
#include "support/steps.h"

#include <QTest>

#include <map>

using namespace testing;
using namespace object_actions;

Q_DECLARE_METATYPE(OrderChange)

namespace {

LayerPtr layerOf(StepList steps) {
    return std::make_shared<Layer>(std::move(steps), 800, 600);
}

// A layer of four objects a to d with edits between them, each step named.
struct NamedLayer {
    StepPtr a = makePolygon({10, 10});
    StepPtr b = makeStar({20, 20});
    StepPtr c = makeLine({30, 30});
    StepPtr d = makePolygon({40, 40});
    StepPtr movedB = makeEdit<MoveStep>(b, QPointF(20, 20), QPointF(20, 20));
    StepPtr turnedA = makeEdit<RotateStep>(a, 0.0, 0.0);
    StepPtr turnedD = makeEdit<RotateStep>(d, 0.0, 0.0);
    LayerPtr layer = layerOf({a, b, movedB, c, turnedA, d, turnedD});
    std::map<QString, StepPtr> byName{{"a", a},
                                      {"b", b},
                                      {"c", c},
                                      {"d", d},
                                      {"movedB", movedB},
                                      {"turnedA", turnedA},
                                      {"turnedD", turnedD}};

    // The names of the layer's steps in order; an order step by what it moved.
    QString names() const {
        QStringList names;
        for (const StepPtr& step : layer->steps().value()) {
            const auto order = std::dynamic_pointer_cast<OrderStep>(step);
            for (const auto& [name, named] : byName)
                if (named == (order ? order->drawStep() : step))
                    names << (order ? "order " + name : name);
        }
        return names.join(' ');
    }
};

// Everything the document stores, layer by layer.
QString stored(const LayerManager& manager) {
    QString text;
    for (const LayerPtr& layer : manager.layers())
        text += QString::fromStdString(layer->toJson().dump()) + '\n';
    return text;
}

// What each layer paints and what it records: its drawn objects in order, then its edits in
// order, as stored. Where an object lies among the edits beside it changes neither.
QString paintedAndRecorded(const LayerManager& manager) {
    QString text;
    for (const LayerPtr& layer : manager.layers()) {
        QString drawn;
        QString edits;
        for (const StepPtr& step : layer->steps().value())
            (isDrawnKind(step->kind()) ? drawn : edits) +=
                QString::fromStdString(Layer::stepJson(*step).dump()) + '\n';
        text += drawn + "edits:\n" + edits + "layer end\n";
    }
    return text;
}

} // namespace

class ObjectOrderTest : public QObject {
    Q_OBJECT

private slots:
    void changesMoveWithinTheLayerAndUndo_data();
    void changesMoveWithinTheLayerAndUndo();
    void theStepGoesWhereTheOtherEditsGo();
    void aSavedOrderReopensAndUndoesBackToTheStart();
    void indicesCountDrawnObjectsOnly();
    void redoReversesTheUndoWhereverTheObjectLay();
    void aChangeOfAnObjectNoLayerHoldsUndoesAsNothing();
    void deletingAReorderedObjectUndoesInTurn();
    void redoPassesOverAnObjectMovedSince();
    void indicesPastTheEndMeanTheLastPlace();
};

void ObjectOrderTest::changesMoveWithinTheLayerAndUndo_data() {
    QTest::addColumn<QString>("object");
    QTest::addColumn<OrderChange>("change");
    QTest::addColumn<QString>("after");
    // The indices among the drawn objects a to d that the step records.
    QTest::addColumn<QString>("recorded");

    QTest::newRow("a to the front, past every edit")
        << "a" << OrderChange::toFront << "b movedB c turnedA d a turnedD order a"
        << "0 to 3";
    QTest::newRow("a forward past b")
        << "a" << OrderChange::forward << "b a movedB c turnedA d turnedD order a"
        << "0 to 1";
    QTest::newRow("b forward past its own move to c")
        << "b" << OrderChange::forward << "a movedB c b turnedA d turnedD order b"
        << "1 to 2";
    QTest::newRow("d backward past an edit to c")
        << "d" << OrderChange::backward << "a b movedB d c turnedA turnedD order d"
        << "3 to 2";
    QTest::newRow("c backward past an edit to b")
        << "c" << OrderChange::backward << "a c b movedB turnedA d turnedD order c"
        << "2 to 1";
    QTest::newRow("d to the back")
        << "d" << OrderChange::toBack << "d a b movedB c turnedA turnedD order d"
        << "3 to 0";
    QTest::newRow("d already in front, edits after it") << "d" << OrderChange::toFront << ""
                                                        << "";
    QTest::newRow("d forward, nothing but edits after it") << "d" << OrderChange::forward << ""
                                                           << "";
    QTest::newRow("a already at the back") << "a" << OrderChange::toBack << ""
                                           << "";
    QTest::newRow("a backward from the back") << "a" << OrderChange::backward << ""
                                              << "";
}

// The step records the object's places, undo puts it back and redo moves it again.
void ObjectOrderTest::changesMoveWithinTheLayerAndUndo() {
    QFETCH(QString, object);
    QFETCH(OrderChange, change);
    QFETCH(QString, after);
    QFETCH(QString, recorded);
    NamedLayer named;
    LayerManager manager;
    manager.addLayer(named.layer);
    const QString before = named.names();
    const QString storedBefore = stored(manager);

    const auto order = reorderObject(manager, named.byName.at(object), change);
    if (after.isEmpty()) {
        QVERIFY(!order);
        QCOMPARE(named.names(), before);
        return;
    }
    QVERIFY(order);
    QCOMPARE(named.names(), after);
    QCOMPARE(QString("%1 to %2").arg(order->fromIndex()).arg(order->toIndex()), recorded);
    const QString storedAfter = stored(manager);

    manager.undoDrawStep();
    QCOMPARE(named.names(), before);
    QCOMPARE(stored(manager), storedBefore);
    manager.redoDrawStep();
    QCOMPARE(named.names(), after);
    QCOMPARE(stored(manager), storedAfter);
}

// The object moves within its own layer; the step lies on the layer drawing goes to.
void ObjectOrderTest::theStepGoesWhereTheOtherEditsGo() {
    const StepPtr a = makePolygon({10, 10});
    const StepPtr b = makeStar({20, 20});
    const StepPtr top = makeLine({30, 30});
    const LayerPtr lower = layerOf({a, b});
    const LayerPtr upper = layerOf({top});
    LayerManager manager;
    manager.addLayer(lower);
    manager.addLayer(upper);

    const auto order = reorderObject(manager, a, OrderChange::toFront);
    QVERIFY(order);
    QCOMPARE(lower->steps().value(), (StepList{b, a}));
    QCOMPARE(upper->steps().value(), (StepList{top, order}));
    QCOMPARE(order->fromIndex(), 0);
    QCOMPARE(order->toIndex(), 1);
    // Another layer's object is no neighbour.
    QVERIFY(!reorderObject(manager, top, OrderChange::toBack));

    manager.undoDrawStep();
    QCOMPARE(lower->steps().value(), (StepList{a, b}));
    QCOMPARE(upper->steps().value(), StepList{top});
    manager.redoDrawStep();
    QCOMPARE(lower->steps().value(), (StepList{b, a}));
    QCOMPARE(upper->steps().value(), (StepList{top, order}));
}

// Reading the file gives the new order, and step undo walks back from it to the first painting
// order, also for objects whose order steps lie on another layer; redo walks forward again to
// the very list that was read.
void ObjectOrderTest::aSavedOrderReopensAndUndoesBackToTheStart() {
    NamedLayer named;
    const StepPtr top = makePolygon({300, 300});
    LayerManager manager;
    manager.addLayer(named.layer);
    manager.addLayer(layerOf({top}));

    QStringList painted{paintedAndRecorded(manager)};
    for (const auto& [object, change] : {std::pair{named.a, OrderChange::toFront},
                                         {named.c, OrderChange::toBack},
                                         {named.d, OrderChange::backward},
                                         {named.b, OrderChange::forward}}) {
        QVERIFY(reorderObject(manager, object, change));
        painted << paintedAndRecorded(manager);
    }
    QCOMPARE(manager.layers().last()->steps().value().size(), 5);
    const QString saved = stored(manager);

    saveAndReopen(manager);
    QCOMPARE(stored(manager), saved);
    for (qsizetype i = painted.size() - 2; i >= 0; --i) {
        manager.undoDrawStep();
        QCOMPARE(paintedAndRecorded(manager), painted.at(i));
    }
    for (qsizetype i = 1; i < painted.size(); ++i) {
        manager.redoDrawStep();
        QCOMPARE(paintedAndRecorded(manager), painted.at(i));
    }
    QCOMPARE(stored(manager), saved);
}

// The indices count drawn objects only: edits that come and go around the object between the
// change and its undo, as the layer dialog, deletions and their undo bring them, leave what the
// indices mean alone. Undo and redo in turn are exact reversals.
void ObjectOrderTest::indicesCountDrawnObjectsOnly() {
    const StepPtr a = makePolygon({10, 10});
    const StepPtr b = makeStar({20, 20});
    const StepPtr c = makeLine({30, 30});
    const StepPtr turnedA = makeEdit<RotateStep>(a, 0.0, 0.0);
    const StepPtr movedB = makeEdit<MoveStep>(b, QPointF(20, 20), QPointF(20, 20));
    const auto order = makeEdit<OrderStep>(c, qsizetype(2), qsizetype(0));
    StepList steps{a, b, c};
    order->applyIn(steps);
    QCOMPARE(steps, (StepList{c, a, b}));

    steps = {turnedA, c, a, movedB, b, order};
    order->unapplyIn(steps);
    QCOMPARE(steps, (StepList{turnedA, a, movedB, b, c, order}));
    order->applyIn(steps);
    QCOMPARE(steps, (StepList{turnedA, c, a, movedB, b, order}));
    order->unapplyIn(steps);
    QCOMPARE(steps, (StepList{turnedA, a, movedB, b, c, order}));
}

// Undone while its object lies elsewhere than it had put it, here brought back to the front by
// an order change on another layer, the change takes the object to its old index, where it lies
// already; redo reverses that undo, not the change: the object stays.
void ObjectOrderTest::redoReversesTheUndoWhereverTheObjectLay() {
    const StepPtr a = makePolygon({10, 10});
    const StepPtr b = makeStar({20, 20});
    const StepPtr c = makeLine({30, 30});
    const LayerPtr lower = layerOf({a, b, c});
    const LayerPtr upper = layerOf({});
    LayerManager manager;
    manager.addLayer(lower);
    manager.addLayer(upper);
    QVERIFY(reorderObject(manager, c, OrderChange::toBack));
    manager.toggleLock(upper);
    const auto again = reorderObject(manager, c, OrderChange::toFront);
    QVERIFY(again);
    manager.toggleLock(upper);
    const QString before = stored(manager);

    manager.undoDrawStep();
    QCOMPARE(lower->steps().value(), (StepList{a, b, c, again}));
    QVERIFY(upper->steps().value().isEmpty());
    manager.redoDrawStep();
    QCOMPARE(stored(manager), before);
}

// An order change whose object left with its layer while the change stayed moves nothing when
// undone and redone, and redo does not pass over it: the redone list is the one undone.
void ObjectOrderTest::aChangeOfAnObjectNoLayerHoldsUndoesAsNothing() {
    const StepPtr a = makePolygon({10, 10});
    const StepPtr b = makeStar({20, 20});
    const LayerPtr lower = layerOf({a, b});
    const LayerPtr upper = layerOf({});
    LayerManager manager;
    manager.addLayer(lower);
    manager.addLayer(upper);
    const auto order = reorderObject(manager, a, OrderChange::toFront);
    QVERIFY(order);
    manager.removeLayer(lower);
    QCOMPARE(upper->steps().value(), StepList{order});

    manager.undoDrawStep();
    QVERIFY(upper->steps().value().isEmpty());
    manager.redoDrawStep();
    QCOMPARE(upper->steps().value(), StepList{order});
    QCOMPARE(lower->steps().value(), (StepList{b, a}));
}

// A deletion takes the object's order step with it and its undo brings both back in place.
void ObjectOrderTest::deletingAReorderedObjectUndoesInTurn() {
    NamedLayer named;
    LayerManager manager;
    manager.addLayer(named.layer);
    const QString start = named.names();
    QVERIFY(reorderObject(manager, named.b, OrderChange::toBack));
    const QString reordered = named.names();

    QVERIFY(deleteObject(manager, named.b));
    QVERIFY(!named.names().contains('b'));
    manager.undoDrawStep();
    QCOMPARE(named.names(), reordered);
    manager.undoDrawStep();
    QCOMPARE(named.names(), start);
}

// Redone after the layer changed below it, the change would put the object at a place that
// means something else now.
void ObjectOrderTest::redoPassesOverAnObjectMovedSince() {
    const StepPtr a = makePolygon({10, 10});
    const StepPtr b = makeStar({20, 20});
    const StepPtr c = makeLine({30, 30});
    const LayerPtr lower = layerOf({a, b, c});
    LayerManager manager;
    manager.addLayer(lower);
    manager.addLayer(layerOf({}));
    QVERIFY(reorderObject(manager, c, OrderChange::toBack));
    manager.undoDrawStep();
    QCOMPARE(lower->steps().value(), (StepList{a, b, c}));

    lower->steps().edit().move(0, 2);
    manager.redoDrawStep();
    QCOMPARE(lower->steps().value(), (StepList{b, c, a}));
    QVERIFY(manager.layers().last()->steps().value().isEmpty());
    QVERIFY(manager.undoneSteps().isEmpty());
}

// A hand-edited file may hold any index: one past the last drawn object means the last place.
// An object the list does not hold is left alone.
void ObjectOrderTest::indicesPastTheEndMeanTheLastPlace() {
    const StepPtr a = makePolygon({10, 10});
    const StepPtr b = makeStar({20, 20});
    const StepPtr movedA = makeEdit<MoveStep>(a, QPointF(10, 10), QPointF(10, 10));
    StepList steps{a, b, movedA};
    makeEdit<OrderStep>(a, qsizetype(7), qsizetype(99))->applyIn(steps);
    QCOMPARE(steps, (StepList{b, a, movedA}));
    makeEdit<OrderStep>(b, qsizetype(99), qsizetype(0))->unapplyIn(steps);
    QCOMPARE(steps, (StepList{a, b, movedA}));
    const auto stranger = makeEdit<OrderStep>(makeLine(), qsizetype(0), qsizetype(1));
    stranger->applyIn(steps);
    QCOMPARE(steps, (StepList{a, b, movedA}));
}

QTEST_MAIN(ObjectOrderTest)
#include "test_object_order.moc"
