#include "drawing/delete_step.h"
#include "drawing/move_step.h"
#include "layers/layer_manager.h"
#include "layers/layer_restore_point.h"
#include "support/steps.h"

#include <QTest>

using namespace testing;

namespace {

// Two layers as a user leaves them after some work: the first holds a moved polygon, a star and
// the delete of a line; the second is hidden and locked and holds a line.
struct Document {
    LayerManager manager;
    LayerPtr first = std::make_shared<Layer>(StepList{}, 800, 600);
    LayerPtr second = std::make_shared<Layer>(StepList{}, 800, 600, false, true);
    StepPtr polygon = makePolygon();
    StepPtr move = makeEdit<MoveStep>(polygon, QPointF(50, 50), QPointF(80, 90));
    StepPtr star = makeStar();
    StepPtr deletedLine = makeLine();
    StepPtr deletion = std::make_shared<DeleteStep>(QPointF(10, 10), 0xFF000000,
                                                    PaintingStyle::stroke, 1.0, deletedLine);
    StepPtr line = makeLine({200, 200});

    Document() {
        std::static_pointer_cast<MoveStep>(move)->apply();
        first->steps().setValue({polygon, move, star, deletion});
        second->steps().setValue({line});
        manager.addLayer(first);
        manager.addLayer(second);
        manager.selectStep(star);
    }

    // What a user may do in the layer dialog without touching the history.
    void rearrangeWithoutHistory() {
        manager.toggleVisibility(second);
        manager.toggleLock(second);
        manager.removeLayer(first);
        manager.addLayer(std::make_shared<Layer>(StepList{}, 800, 600));
        manager.selectStep(line);
    }

    void verifyAsBefore() {
        QCOMPARE(manager.layers(), (QList<LayerPtr>{first, second}));
        QCOMPARE(first->steps().value(), (StepList{polygon, move, star, deletion}));
        QCOMPARE(second->steps().value(), StepList{line});
        QVERIFY(first->isVisible() && !first->isLocked());
        QVERIFY(!second->isVisible() && second->isLocked());
        QCOMPARE(manager.selectedStep(), star);
        QVERIFY(!polygon->path().isEmpty());
        QCOMPARE(polygon->center(), QPointF(80, 90));
    }
};

} // namespace

class TestLayerRestorePoint : public QObject {
    Q_OBJECT

private slots:
    void bringsBackTheLayersAsTheyWere() {
        Document doc;
        const LayerRestorePoint point(doc.manager);
        doc.rearrangeWithoutHistory();
        point.restore(doc.manager);
        doc.verifyAsBefore();

        // The restored layers work on: the move still undoes on its polygon, and the delete
        // brings the line back.
        doc.manager.undoDrawStep();
        QCOMPARE(doc.first->steps().value(),
                 (StepList{doc.polygon, doc.move, doc.star, doc.deletedLine}));
        for (int i = 0; i < 3; ++i)
            doc.manager.undoDrawStep();
        QCOMPARE(doc.polygon->center(), QPointF(50, 50));
    }

    // Whatever the history did meanwhile, it comes back with the layers: the command of a step
    // undone before the layers were kept undoes on them, and step redo still offers the step.
    void historyComesBackWithTheLayers_data() {
        QTest::addColumn<bool>("stepRedo");
        QTest::newRow("the history's undo") << false;
        QTest::newRow("step redo") << true;
    }

    void historyComesBackWithTheLayers() {
        QFETCH(bool, stepRedo);
        Document doc;
        const StepPtr drawn = makePolygon({300, 300});
        doc.first->addStep(drawn);
        doc.manager.undoDrawStep();
        QCOMPARE(doc.manager.undoneSteps(), StepList{drawn});
        const LayerRestorePoint point(doc.manager);

        doc.rearrangeWithoutHistory();
        doc.manager.undo();
        doc.manager.moveLayer(0, 1);
        point.restore(doc.manager);
        doc.verifyAsBefore();
        QCOMPARE(doc.manager.undoneSteps(), StepList{drawn});
        QCOMPARE(doc.manager.history().size(), 1u);
        QCOMPARE(doc.manager.currentIndex(), 0);
        QVERIFY(!doc.manager.canRedo());

        if (stepRedo)
            doc.manager.redoDrawStep();
        else
            doc.manager.undo();
        QCOMPARE(doc.first->steps().value().count(drawn), 1);
        QVERIFY(doc.manager.undoneSteps().isEmpty());
    }

    // An object deleted from a lower layer before the layers were kept: undoing the deletion
    // after a restore still puts it back on its own layer, at its place.
    void aDeletionUndoneAfterARestoreFindsItsPlace() {
        Document doc;
        doc.manager.toggleVisibility(doc.second);
        doc.manager.toggleLock(doc.second);
        const auto deletion =
            std::make_shared<DeleteStep>(doc.polygon->center(), doc.polygon->color(),
                                         doc.polygon->paintingStyle(), 1.0, doc.polygon);
        QVERIFY(doc.manager.deleteStep(deletion));
        QCOMPARE(doc.first->steps().value(), (StepList{doc.star, doc.deletion}));
        QCOMPARE(doc.second->steps().value(), (StepList{doc.line, deletion}));
        const LayerRestorePoint point(doc.manager);

        doc.manager.moveLayer(0, 1);
        doc.manager.undo();
        doc.manager.redo();
        point.restore(doc.manager);
        doc.manager.undoDrawStep();
        QCOMPARE(doc.first->steps().value(),
                 (StepList{doc.polygon, doc.move, doc.star, doc.deletion}));
        QCOMPARE(doc.second->steps().value(), StepList{doc.line});
    }

    // A layer deleted before the layers were kept, brought back by undo and changed: once
    // restored it is gone again, and undoing its deletion then gives it back as it went.
    void aDeletedLayerKeepsWhatItHeldWhenItWent() {
        Document doc;
        doc.manager.deleteLayer(doc.second);
        const LayerRestorePoint point(doc.manager);
        doc.manager.undo();
        doc.manager.moveStepToLayer(doc.star, doc.first, doc.second);
        doc.manager.toggleVisibility(doc.second);
        doc.manager.toggleLock(doc.second);
        point.restore(doc.manager);
        QCOMPARE(doc.manager.layers(), QList<LayerPtr>{doc.first});

        doc.manager.undo();
        doc.verifyAsBefore();
    }

    // A step moved to another layer after the layers were kept: once restored it is in its
    // old place only, and no command is left that could add it a second time.
    void aMovedStepComesBackOnce() {
        Document doc;
        const LayerRestorePoint point(doc.manager);
        doc.manager.moveStepToLayer(doc.star, doc.first, doc.second);
        point.restore(doc.manager);
        doc.verifyAsBefore();
        doc.manager.undo();
        doc.manager.redo();
        QCOMPARE(doc.first->steps().value().count(doc.star), 1);
        QVERIFY(!doc.second->steps().value().contains(doc.star));
    }
};

QTEST_MAIN(TestLayerRestorePoint)
#include "test_layer_restore_point.moc"
