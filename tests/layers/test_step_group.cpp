#include "drawing/doc_info.h"
#include "drawing/text_entry_step.h"
#include "file/document_parser.h"
#include "file/document_rebuild.h"
#include "file/document_writer.h"
#include "layers/layer_manager.h"
#include "layers/object_actions.h"
#include "layers/step_group.h"
#include "support/reopen.h"
#include "support/steps.h"

#include <QTest>

#include <functional>

using namespace testing;

namespace {

// What the drawing holds, each step with whether it joins the one before it.
QStringList drawing(const LayerManager& manager) {
    QStringList lines;
    for (const LayerPtr& layer : manager.layers())
        for (const StepPtr& step : layer->steps().value())
            lines << QString::fromStdString(Layer::stepJson(*step).dump());
    return lines;
}

// A layer with a polygon, a star and a line, and the three of them.
struct ThreeObjects {
    LayerManager manager;
    StepPtr polygon = makePolygon({50, 50});
    StepPtr star = makeStar({150, 80});
    StepPtr line = makeLine({20, 150});

    ThreeObjects() {
        manager.clearAndInitialize(400, 300);
        for (const StepPtr& step : {polygon, star, line})
            manager.appendStep(manager.layers().first(), step);
        manager.forgetUndoHistory();
    }
};

using GroupedAction = std::function<void(ThreeObjects&)>;

} // namespace

Q_DECLARE_METATYPE(GroupedAction)

class StepGroupTest : public QObject {
    Q_OBJECT

private slots:
    void oneUndoTakesTheWholeActionBack_data();
    void oneUndoTakesTheWholeActionBack();
    void aGroupSurvivesSavingAndReopening();
    void aBadMarkIsRefused();
    void redoBringsBackOnlyWhatOneUndoTook();
};

void StepGroupTest::oneUndoTakesTheWholeActionBack_data() {
    QTest::addColumn<GroupedAction>("action");
    QTest::newRow("moves") << GroupedAction([](ThreeObjects& o) {
        for (const StepPtr& step : {o.polygon, o.star, o.line})
            object_actions::moveObject(o.manager, step,
                                       object_actions::placeOf(*step) + QPointF(15, 5));
    });
    QTest::newRow("deletions, which take objects out of the layer")
        << GroupedAction([](ThreeObjects& o) {
               object_actions::deleteObject(o.manager, o.star);
               object_actions::deleteObject(o.manager, o.polygon);
           });
    QTest::newRow("copies") << GroupedAction([](ThreeObjects& o) {
        object_actions::copyObject(o.manager, o.polygon);
        object_actions::copyObject(o.manager, o.line);
    });
    QTest::newRow("edits of several kinds") << GroupedAction([](ThreeObjects& o) {
        object_actions::scaleObject(o.manager, o.star, 1.5, 1.5);
        object_actions::rotateObject(o.manager, o.line, 0.5);
        object_actions::moveObject(o.manager, o.polygon, {90, 90});
    });
}

// Before the action, a step of its own; after it, another: undo and redo take the action as
// one, and the steps around it one by one.
void StepGroupTest::oneUndoTakesTheWholeActionBack() {
    QFETCH(GroupedAction, action);
    ThreeObjects o;
    object_actions::moveObject(o.manager, o.line, {30, 160});
    const QStringList start = drawing(o.manager);
    {
        StepGroup group(o.manager);
        action(o);
    }
    const QStringList acted = drawing(o.manager);
    object_actions::moveObject(o.manager, o.line, {40, 170});
    const QStringList end = drawing(o.manager);

    o.manager.undoDrawStep();
    QCOMPARE(drawing(o.manager), acted);
    o.manager.undoDrawStep();
    QCOMPARE(drawing(o.manager), start);
    o.manager.redoDrawStep();
    QCOMPARE(drawing(o.manager), acted);
    o.manager.redoDrawStep();
    QCOMPARE(drawing(o.manager), end);
    o.manager.undoDrawStep();
    o.manager.undoDrawStep();
    o.manager.undoDrawStep();
    QCOMPARE(o.manager.layers().first()->steps().value().size(), 3);
}

// The marks are written with the steps, so an action is still one after reopening; a document
// without them reads as before.
void StepGroupTest::aGroupSurvivesSavingAndReopening() {
    ThreeObjects o;
    const QStringList start = drawing(o.manager);
    {
        StepGroup group(o.manager);
        object_actions::moveObject(o.manager, o.polygon, {70, 60});
        object_actions::moveObject(o.manager, o.star, {160, 90});
    }
    const QByteArray text =
        document_writer::documentText(initialDocumentInfo(), o.manager.layers());
    QCOMPARE(text.count("\"joinsPrevious\":true"), 1);
    saveAndReopen(o.manager);
    o.manager.undoDrawStep();
    QCOMPARE(drawing(o.manager), start);
    QVERIFY(!text.contains("joinsPrevious\":false"));
}

void StepGroupTest::aBadMarkIsRefused() {
    LayerManager manager;
    manager.clearAndInitialize(100, 100);
    manager.appendStep(manager.layers().first(), makePolygon());
    QByteArray text = document_writer::documentText(initialDocumentInfo(), manager.layers());
    text.replace("\"objectType\"", "\"joinsPrevious\":\"yes\",\"objectType\"");
    try {
        document_rebuild::load(DocumentParser::parseText(text));
        QFAIL("a mark that is no true or false was read");
    } catch (const std::invalid_argument& e) {
        QCOMPARE(QString::fromUtf8(e.what()), QString("\"joinsPrevious\" must be true or false"));
    }
}

namespace {

std::shared_ptr<TextEntryStep> text(QPointF position) {
    return std::make_shared<TextEntryStep>(QPointF(), 0xFF000000, PaintingStyle::fill, 1,
                                           QStringLiteral("A"), QString(), 16, TextAlign::start,
                                           position);
}

} // namespace

// An action whose first step no longer fits (its text was moved elsewhere since) leaves the
// rest of it to be redone on its own, never as part of the redo before it.
void StepGroupTest::redoBringsBackOnlyWhatOneUndoTook() {
    ThreeObjects o;
    const auto first = text({10, 10});
    const auto second = text({10, 60});
    o.manager.appendStep(o.manager.layers().first(), first);
    o.manager.appendStep(o.manager.layers().first(), second);
    object_actions::moveObject(o.manager, o.line, {30, 160});
    {
        StepGroup group(o.manager);
        object_actions::moveObject(o.manager, first, {20, 20});
        object_actions::moveObject(o.manager, second, {20, 70});
    }
    o.manager.undoDrawStep();
    o.manager.undoDrawStep();
    first->setPosition({90, 90});

    o.manager.redoDrawStep();
    QCOMPARE(o.line->center(), QPointF(30, 160));
    QCOMPARE(second->position(), QPointF(10, 60));
    o.manager.redoDrawStep();
    QCOMPARE(second->position(), QPointF(20, 70));
    QCOMPARE(first->position(), QPointF(90, 90));
    o.manager.undoDrawStep();
    QCOMPARE(second->position(), QPointF(10, 60));
    QCOMPARE(o.line->center(), QPointF(30, 160));
}

QTEST_GUILESS_MAIN(StepGroupTest)
#include "test_step_group.moc"
