/*
 * Checks how a layer edits its list of steps, switches its visibility and copies itself. Changes
 * are observed through the signal of the observable returned by steps(), so the tests count
 * notifications as well as compare contents. Steps are compared by pointer, which tells the same
 * object from an equal looking one.
 */
#include "layers/layer.h"
#include "support/steps.h"

#include <QSignalSpy>
#include <QTest>

using namespace testing;

class LayerTest : public QObject {
    Q_OBJECT

private slots:
    void addStepAppendsAndNotifiesOnce();
    void removeStepRemovesThatObjectEverywhere();
    void toggleVisibilityNotifiesTheSteps();
    void cloneCopiesEveryStepInOrder();
};

void LayerTest::addStepAppendsAndNotifiesOnce() {
    Layer layer({}, 800, 600);
    QVERIFY(layer.isVisible());
    QVERIFY(!layer.isLocked());
    QSignalSpy spy(&layer.steps(), &Observable::changed);
    const StepPtr a = makePolygon();
    const StepPtr b = makeLine();

    layer.addStep(a);
    layer.addStep(b);
    QCOMPARE(layer.steps().value(), (StepList{a, b}));
    QCOMPARE(spy.count(), 2);
}

void LayerTest::removeStepRemovesThatObjectEverywhere() {
    const StepPtr a = makePolygon();
    const StepPtr twin = makePolygon();
    const StepPtr b = makeLine();
    // The list holds a twice and a separately built twin. Removal goes by identity, so both
    // entries of a disappear with a single notification while the twin stays.
    Layer layer({a, b, a, twin}, 800, 600);
    QSignalSpy spy(&layer.steps(), &Observable::changed);

    layer.removeStep(a);
    QCOMPARE(layer.steps().value(), (StepList{b, twin}));
    QCOMPARE(spy.count(), 1);

    // The argument comes straight from the layer's own list, so removal must cope with being
    // handed one of its own elements.
    layer.removeStep(layer.steps().value().first());
    QCOMPARE(layer.steps().value(), StepList{twin});
}

void LayerTest::toggleVisibilityNotifiesTheSteps() {
    Layer layer({}, 800, 600);
    QSignalSpy spy(&layer.steps(), &Observable::changed);
    layer.toggleVisibility();
    QVERIFY(!layer.isVisible());
    layer.toggleVisibility();
    QVERIFY(layer.isVisible());
    // Visibility is not part of the list, yet each toggle is announced through it, so observers of
    // the steps learn of it too.
    QCOMPARE(spy.count(), 2);
}

void LayerTest::cloneCopiesEveryStepInOrder() {
    const StepPtr polygon = makePolygon();
    const StepPtr line = makeLine();
    // The size, hidden and locked values differ from a new layer's defaults, so a copy that
    // dropped one would be noticed.
    Layer layer({polygon, line}, 533.33, 300.0, false, true);

    const LayerPtr copy = layer.clone();
    QCOMPARE(copy->width(), 533.33);
    QCOMPARE(copy->height(), 300.0);
    QVERIFY(!copy->isVisible());
    QVERIFY(copy->isLocked());
    const StepList& steps = copy->steps().value();
    QCOMPARE(steps.size(), 2);
    // The copy must hold new step objects, and the kinds below show that their order is kept.
    QVERIFY(steps[0] != polygon && steps[1] != line);
    QCOMPARE(steps[0]->kind(), StepKind::polygon);
    QCOMPARE(steps[1]->kind(), StepKind::line);

    // Adding to the copy must leave the original list at two steps.
    copy->addStep(makeStar());
    QCOMPARE(layer.steps().value().size(), 2);
}

QTEST_GUILESS_MAIN(LayerTest)
#include "test_layer.moc"
