/*
 * Sends layers of drawing steps through their stored text and checks that the reopened document
 * looks, edits and undoes as the saved one did. Most tests fill a LayerManager and pass it to
 * saveAndReopen(), then either inspect the LoadedDocument or hand it to
 * document_rebuild::install() to get a manager whose undo can be tried. The hard part is identity:
 * in memory an edit points at the object it changes, while the text holds a copy, so reading has
 * to join each edit to the right object again.
 */
#include "drawing/delete_step.h"
#include "drawing/image_step.h"
#include "drawing/move_step.h"
#include "drawing/rotate_step.h"
#include "drawing/round_shape.h"
#include "drawing/scale_step.h"
#include "drawing/style_step.h"
#include "drawing/text_entry_step.h"
#include "file/document_manager.h"
#include "file/document_rebuild.h"
#include "file/document_writer.h"
#include "layers/layer_manager.h"
#include "support/documents_dir.h"
#include "support/geometry.h"
#include "support/steps.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <stdexcept>

using namespace testing;

using PlacedStepFactory = std::function<StepPtr(QPointF)>;
// Declared as a metatype so that a factory can be a column of a test table and be read back with
// QFETCH.
Q_DECLARE_METATYPE(PlacedStepFactory)
using ObjectFactory = std::function<StepPtr()>;
// Unlike PlacedStepFactory, this one takes no position: each row builds its object at a fixed
// place.
Q_DECLARE_METATYPE(ObjectFactory)
using LayerSetup = std::function<void(LayerManager&, const StepPtr&)>;
// Fills the manager with the given object and the edits made to it, so that one test body can
// serve rows with different histories.
Q_DECLARE_METATYPE(LayerSetup)
Q_DECLARE_METATYPE(StepStyle)

namespace {

// Saves the manager's layers and reads them back the way a reopened document is.
document_rebuild::LoadedDocument saveAndReopen(const LayerManager& manager) {
    // Only the layers come from the manager; the info is the initial one each time. The text goes
    // straight from writer to parser, without a file.
    const QByteArray text = document_writer::documentText(initialDocumentInfo(), manager.layers());
    return document_rebuild::load(DocumentParser::parseText(text));
}

// Everything a drawn object shows and is edited by, also what its stored form leaves out.
QString describe(const DrawStep& step) {
    Json json = step.toJson();
    // Written over whatever toJson() gave, so that two objects differing only in centre or
    // rotation get different descriptions even if the stored form omits these values.
    json["center"] = json_fields::offsetJson(step.center());
    json["rotation"] = step.rotation();
    // The contour is a step of its own, so it is described by the same function and nested; a
    // change to the outline alone then shows up in the text.
    if (const StepPtr& contour = step.contour())
        json["contour"] = Json::parse(describe(*contour).toStdString());
    return QString::fromStdString(json.dump());
}

// The drawn objects of the first layer, as they are now.
QStringList appearance(const LayerManager& manager) {
    QStringList objects;
    // Edits and deletions share the list with the objects and are skipped here. The objects keep
    // their list order, so two results can be compared entry by entry.
    for (const StepPtr& step : manager.layers().first()->steps().value()) {
        if (!std::dynamic_pointer_cast<EditStep>(step) &&
            !std::dynamic_pointer_cast<DeleteStep>(step))
            objects << describe(*step);
    }
    return objects;
}

// For every edit of the list, where its object lies in the list; -1 when it is not there.
QList<qsizetype> editedPlaces(const StepList& steps) {
    QList<qsizetype> places;
    for (const StepPtr& step : steps) {
        // The search compares shared pointers, so it finds the very object the edit holds and not
        // one that merely looks equal. For a list of object, object and an edit of the second, the
        // result is 1.
        if (const auto edit = std::dynamic_pointer_cast<EditStep>(step))
            places << steps.indexOf(edit->drawStep());
    }
    return places;
}

// A copy as the object menu makes it: texts and pictures shift their corner and keep their
// centre, other objects shift their centre and their contour's.
StepPtr copied(const StepPtr& step) {
    StepPtr copy = step->clone();
    const QPointF shift(10, 10);
    if (const auto text = std::dynamic_pointer_cast<TextEntryStep>(copy)) {
        text->setPosition(text->position() + shift);
    } else if (const auto image = std::dynamic_pointer_cast<ImageStep>(copy)) {
        image->setPosition(image->position() + shift);
    } else {
        copy->setCenter(copy->center() + shift);
        if (const StepPtr& contour = copy->contour())
            contour->setCenter(contour->center() + shift);
    }
    // The position or centre was changed after cloning, so the path is brought up to date last.
    // The contour has a separate path and needs its own call.
    copy->updatePath();
    if (const StepPtr& contour = copy->contour())
        contour->updatePath();
    return copy;
}

// Writes a valid document without layers and gives it the wanted age. A failed QVERIFY leaves only
// this helper: the failure is recorded, but the calling test runs on.
void touch(const QString& path, const QDateTime& modified) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(document_writer::documentText(initialDocumentInfo(), {}));
    // Flushed before the time is set, because data still in the buffer would be written later and
    // move the modification time again.
    QVERIFY(file.flush());
    QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
}

} // namespace

// QTest pairs a slot ending in _data with the slot of the same name and runs the latter once per
// row. The slots build their managers locally, so they do not depend on their order.
class DocumentRebuildTest : public QObject {
    Q_OBJECT

private slots:
    void equalityComparesTheStoredAttributes_data();
    void equalityComparesTheStoredAttributes();
    void anEditedObjectReopensWhereAndHowItWas();
    void undoAfterReopeningActsOnTheObjectShown();
    void textsAndPicturesAreToldApartByPlaceAndContent_data();
    void textsAndPicturesAreToldApartByPlaceAndContent();
    void reopenedObjectsUndoAsBeforeSaving_data();
    void reopenedObjectsUndoAsBeforeSaving();
    void anEditWithoutItsObjectKeepsItsOwnCopy();
    void anEditFindsItsObjectOnAnotherLayer_data();
    void anEditFindsItsObjectOnAnotherLayer();
    void aStoredZeroLeavesTheRotationToTheRotateSteps();
    void aRotationSurvivesReopening_data();
    void aRotationSurvivesReopening();
    void aDeletedObjectComesBackDrawable();
    void aRestyledObjectReopensRestyledAndUndoesToItsLook_data();
    void aRestyledObjectReopensRestyledAndUndoesToItsLook();
    void aReaderRefusesAKindItDoesNotKnow();
    void lastEditedIsTheNewestDocumentFile();
};

void DocumentRebuildTest::equalityComparesTheStoredAttributes_data() {
    QTest::addColumn<StepPtr>("other");
    QTest::addColumn<bool>("equal");

    QTest::newRow("same values") << StepPtr(makePolygon({50, 50})) << true;
    // The polygon's own width is not part of the comparison: 99 still counts as equal, whereas the
    // stroke width changed further down does not.
    QTest::newRow("another size still matches") << [] {
        auto p = makePolygon({50, 50});
        p->setWidth(99);
        return StepPtr(p);
    }() << true;
    QTest::newRow("another centre") << StepPtr(makePolygon({50, 51})) << false;
    QTest::newRow("another kind") << StepPtr(makeStar({50, 50})) << false;
    QTest::newRow("another colour") << [] {
        auto p = makePolygon({50, 50});
        p->setColor(0xFF000001);
        return StepPtr(p);
    }() << false;
    QTest::newRow("another width") << [] {
        auto p = makePolygon({50, 50});
        p->setStrokeWidth(2);
        return StepPtr(p);
    }() << false;
    QTest::newRow("another style") << [] {
        auto p = makePolygon({50, 50});
        p->setPaintingStyle(PaintingStyle::fill);
        return StepPtr(p);
    }() << false;
}

void DocumentRebuildTest::equalityComparesTheStoredAttributes() {
    QFETCH(StepPtr, other);
    QFETCH(bool, equal);
    QCOMPARE(document_rebuild::areDrawStepsEqual(*makePolygon({50, 50}), *other), equal);
}

// Moves, scales and turns one polygon, then expects the reopened one to have the same corners and
// all three edits to point at it.
void DocumentRebuildTest::anEditedObjectReopensWhereAndHowItWas() {
    LayerManager manager;
    manager.clearAndInitialize(800, 600);
    const LayerPtr layer = manager.layers().first();
    const auto polygon = makePolygon({50, 50});
    layer->addStep(polygon);
    const auto edits = QList<std::shared_ptr<EditStep>>{
        makeEdit<MoveStep>(polygon, QPointF(50, 50), QPointF(80, 90)),
        makeEdit<ScaleStep>(polygon, 1.0, 2.0, 1.0, 1.5),
        makeEdit<RotateStep>(polygon, 0.0, 0.75),
    };
    for (const auto& edit : edits) {
        // apply() changes the polygon and addStep() records the edit. Both are done so that the
        // stored object and its stored history agree, as they would after real edits.
        edit->apply();
        layer->addStep(edit);
    }
    // Taken after the last edit, so these are the corners as finally shown: moved, scaled and
    // turned.
    const QList<QPointF> shown = polygon->getTransformedPoints();

    const auto reopened = saveAndReopen(manager);
    const StepList& steps = reopened.layers.first()->steps().value();
    QCOMPARE(steps.size(), 4);
    const auto read = std::dynamic_pointer_cast<Polygon>(steps[0]);
    QVERIFY(read);
    COMPARE_POINTS(read->getTransformedPoints(), shown);
    // The path must have been rebuilt as well, not just the values behind it. Its first three
    // points are compared with the corners; whatever follows them in the path is left out.
    COMPARE_POINTS(pathPoints(read->path()).mid(0, 3), shown);
    // This compares pointers, because an edit joined to an equal copy would later undo something
    // that is not drawn.
    for (int i = 1; i < 4; ++i)
        QCOMPARE(std::static_pointer_cast<EditStep>(steps[i])->drawStep(), steps[0]);
}

void DocumentRebuildTest::undoAfterReopeningActsOnTheObjectShown() {
    LayerManager manager;
    manager.clearAndInitialize(800, 600);
    const auto shape = std::make_shared<RoundShape>(QPointF(40, 40), 0xFF00FF00,
                                                    PaintingStyle::stroke, 1.0, 30, 20);
    shape->updatePath();
    manager.layers().first()->addStep(shape);
    const auto move = makeEdit<MoveStep>(shape, QPointF(40, 40), QPointF(100, 40));
    move->apply();
    manager.layers().first()->addStep(move);
    const auto rotate = makeEdit<RotateStep>(shape, 0.0, 1.0);
    rotate->apply();
    manager.layers().first()->addStep(rotate);

    LayerManager reopened;
    DocumentManager documents;
    document_rebuild::install(saveAndReopen(manager), documents, reopened);
    // The pointer is kept across both undos, so the checks below show that undo changes this very
    // object instead of putting another in its place.
    const StepPtr shown = reopened.layers().first()->steps().value().first();
    QCOMPARE(shown->rotation(), 1.0);
    QCOMPARE(shown->center(), QPointF(100, 40));

    // The newest step goes first: the rotation falls from 1.0 to 0.0, and the second undo then
    // takes the centre from (100, 40) back to (40, 40).
    reopened.undoDrawStep();
    QCOMPARE(shown->rotation(), 0.0);
    reopened.undoDrawStep();
    QCOMPARE(shown->center(), QPointF(40, 40));
    // Centre and path are separate state; an undo that reset the centre but not the path would
    // still draw the shape at (100, 40).
    QCOMPARE(shown->path().boundingRect().center(), QPointF(40, 40));
}

void DocumentRebuildTest::textsAndPicturesAreToldApartByPlaceAndContent_data() {
    QTest::addColumn<StepPtr>("a");
    QTest::addColumn<StepPtr>("b");
    QTest::addColumn<bool>("equal");

    // Texts and pictures built here all get the centre (0, 0), so the position is what tells two
    // places apart, as in (10, 20) against (10, 21).
    const auto text = [](QPointF position, QString words, double size = 16,
                         quint32 color = 0xFF000000, QString family = "Arial") {
        return StepPtr(std::make_shared<TextEntryStep>(QPointF(0, 0), color, PaintingStyle::fill,
                                                       1.0, words, family, size, TextAlign::left,
                                                       position));
    };
    const auto picture = [](QPointF position, QString path, double width = 80) {
        return StepPtr(std::make_shared<ImageStep>(QPointF(0, 0), 0, PaintingStyle::fill, 1.0, path,
                                                   position, width, 40));
    };
    const StepPtr hi = text({10, 20}, "Hi");
    QTest::newRow("same text, same place") << hi << text({10, 20}, "Hi") << true;
    QTest::newRow("same text, another place") << hi << text({10, 21}, "Hi") << false;
    QTest::newRow("another text") << hi << text({10, 20}, "Ho") << false;
    QTest::newRow("another size") << hi << text({10, 20}, "Hi", 17) << false;
    QTest::newRow("another colour") << hi << text({10, 20}, "Hi", 16, 0xFF000001) << false;
    QTest::newRow("another family")
        << hi << text({10, 20}, "Hi", 16, 0xFF000000, "Roboto") << false;
    const StepPtr cat = picture({5, 5}, "cat.png");
    QTest::newRow("same picture, same place") << cat << picture({5, 5}, "cat.png") << true;
    QTest::newRow("same picture, another place") << cat << picture({6, 5}, "cat.png") << false;
    QTest::newRow("another picture") << cat << picture({5, 5}, "dog.png") << false;
    // A picture's width does count, unlike a polygon's: 81 against 80 makes the two differ.
    QTest::newRow("another picture size") << cat << picture({5, 5}, "cat.png", 81) << false;
    // The words of this text are the picture's path and both stand at (5, 5), so neither place nor
    // content can tell them apart.
    QTest::newRow("a text is no picture") << text({5, 5}, "cat.png") << cat << false;
}

void DocumentRebuildTest::textsAndPicturesAreToldApartByPlaceAndContent() {
    QFETCH(StepPtr, a);
    QFETCH(StepPtr, b);
    QFETCH(bool, equal);
    QCOMPARE(document_rebuild::areDrawStepsEqual(*a, *b), equal);
}

void DocumentRebuildTest::reopenedObjectsUndoAsBeforeSaving_data() {
    QTest::addColumn<PlacedStepFactory>("make");

    QTest::newRow("texts") << PlacedStepFactory([](QPointF at) {
        return std::make_shared<TextEntryStep>(at, 0xFF000000, PaintingStyle::stroke, 1.0, "Same",
                                               "Arial", 16, TextAlign::center, at);
    });
    QTest::newRow("pictures") << PlacedStepFactory([](QPointF at) {
        return std::make_shared<ImageStep>(at, 0xFF000000, PaintingStyle::stroke, 1.0,
                                           "missing-picture.png", at, 80, 40);
    });
    QTest::newRow("filled shapes") << PlacedStepFactory([](QPointF at) {
        auto body = std::make_shared<RoundShape>(at, 0xFFFF0000, PaintingStyle::fill, 1.0, 28, 18);
        // The contour is a second shape around the same centre, 30 by 20 against the body's 28 by
        // 18, with its own colour and its own path to update.
        body->setContour(
            std::make_shared<RoundShape>(at, 0xFF0000FF, PaintingStyle::stroke, 1.0, 30, 20));
        body->updatePath();
        body->contour()->updatePath();
        return body;
    });
}

// Two objects alike but for their place; the second is moved, rotated and scaled, and a copy
// of the first (which keeps the first one's centre) is scaled. After reopening, every edit acts
// on the object it acted on, and each step undo leaves the objects as it did before saving.
void DocumentRebuildTest::reopenedObjectsUndoAsBeforeSaving() {
    QFETCH(PlacedStepFactory, make);

    LayerManager saved;
    saved.clearAndInitialize(800, 600);
    const LayerPtr layer = saved.layers().first();
    const StepPtr first = make({40, 40});
    const StepPtr second = make({140, 80});
    layer->addStep(first);
    layer->addStep(second);
    // Applies the edit and records it on the saved layer, in that order.
    const auto perform = [&layer](const std::shared_ptr<EditStep>& edit) {
        edit->apply();
        layer->addStep(edit);
    };
    perform(makeEdit<MoveStep>(second, second->center(), QPointF(160, 90)));
    // Copied after the move was recorded, so the list now reads first, second, move, copy and the
    // copy lies at index 3.
    const StepPtr copy = copied(first);
    layer->addStep(copy);
    perform(makeEdit<RotateStep>(second, second->rotation(), 0.5));
    perform(makeEdit<ScaleStep>(copy, 1.0, 1.5, 1.0, 1.5));
    perform(makeEdit<ScaleStep>(second, 1.0, 2.0, 1.0, 2.0));
    // The full list is first, second, move, copy, rotate, scale, scale. Its four edits belong to
    // second, second, copy and second, which gives 1, 1, 3, 1.
    QCOMPARE(editedPlaces(layer->steps().value()), (QList<qsizetype>{1, 1, 3, 1}));

    LayerManager reopened;
    DocumentManager documents;
    document_rebuild::install(saveAndReopen(saved), documents, reopened);
    // Checked apart from the appearance, since an edit joined to the wrong object need not show
    // until it is undone.
    QCOMPARE(editedPlaces(reopened.layers().first()->steps().value()),
             (QList<qsizetype>{1, 1, 3, 1}));
    QCOMPARE(appearance(reopened), appearance(saved));
    // The loop watches the saved layer and undoes both managers in step. Comparing after each undo
    // shows at which step they part, and not just that they do.
    while (!layer->steps().value().isEmpty()) {
        saved.undoDrawStep();
        reopened.undoDrawStep();
        QCOMPARE(appearance(reopened), appearance(saved));
    }
}

void DocumentRebuildTest::anEditWithoutItsObjectKeepsItsOwnCopy() {
    const auto orphanTarget = makeStar({5, 5});
    const auto visible = makePolygon({50, 50});
    LayerManager manager;
    // The star is edited but lies in no layer; the only object there is a polygon. Reading
    // therefore finds nothing to join the edit to.
    manager.addLayer(std::make_shared<Layer>(
        StepList{visible, makeEdit<RotateStep>(orphanTarget, 0.0, 0.5)}, 800, 600));

    const StepList steps = saveAndReopen(manager).layers.first()->steps().value();
    QCOMPARE(steps.size(), 2);
    const StepPtr copy = std::static_pointer_cast<EditStep>(steps[1])->drawStep();
    QVERIFY(copy != steps[0]);
    QCOMPARE(copy->kind(), StepKind::star);
    // The rotate step was not applied before saving, so the 0.5 has to be put into the copy during
    // reading.
    QCOMPARE(copy->rotation(), 0.5);
}

// The object actions record an edit on the layer step undo works on, which need not be the
// object's own: the rotation it gave the object must survive reading, while an equal object of
// the edit's own layer still comes first.
void DocumentRebuildTest::anEditFindsItsObjectOnAnotherLayer_data() {
    // The edit is recorded in the upper layer, index 1, while the edited star lies in layer 0. A
    // twin is an equal star beside the edit, and expectedLayer is the index of the layer whose
    // star the edit must be joined to.
    QTest::addColumn<bool>("twinOnOwnLayer");
    QTest::addColumn<double>("twinRotation");
    QTest::addColumn<int>("expectedLayer");
    QTest::newRow("only below") << false << 0.0 << 0;
    // The edit's stored copy is rotated, the twin is not: only the star below was edited.
    QTest::newRow("unrotated twin on its own layer") << true << 0.0 << 0;
    QTest::newRow("identical twin on its own layer") << true << 0.5 << 1;
}

void DocumentRebuildTest::anEditFindsItsObjectOnAnotherLayer() {
    QFETCH(bool, twinOnOwnLayer);
    QFETCH(double, twinRotation);
    QFETCH(int, expectedLayer);
    const auto star = makeStar({40, 40});
    const auto rotation = makeEdit<RotateStep>(star, 0.0, 0.5);
    // Applied before saving, so the lower star is stored with the rotation 0.5.
    rotation->apply();
    StepList upper{makePolygon({90, 90})};
    const auto twin = makeStar({40, 40});
    twin->setRotation(twinRotation);
    twin->updatePath();
    if (twinOnOwnLayer)
        upper.append(twin);
    // Appended last, because the test finds the edit again with last(). The polygon at the front
    // puts a twin at index 1.
    upper.append(rotation);
    LayerManager manager;
    manager.addLayer(std::make_shared<Layer>(StepList{star}, 800, 600));
    manager.addLayer(std::make_shared<Layer>(upper, 800, 600));

    const auto reopened = saveAndReopen(manager);
    const StepPtr target =
        std::static_pointer_cast<EditStep>(reopened.layers[1]->steps().value().last())->drawStep();
    QVERIFY(reopened.layers[expectedLayer]->steps().value().contains(target));
    QCOMPARE(target->rotation(), 0.5);
    // The lower star has to show 0.5 in all rows, even where the edit goes to the twin, because
    // the turn was already stored with the star itself.
    QCOMPARE(reopened.layers[0]->steps().value().first()->rotation(), 0.5);
    // The twin keeps what it had: at 0.0 it must not be turned by an edit meant for the other
    // star, and at 0.5 it must not be turned a second time.
    if (twinOnOwnLayer)
        QCOMPARE(reopened.layers[1]->steps().value()[1]->rotation(), twinRotation);
}

// Other programs may store 0 for a turned object; its rotate step still turns it.
void DocumentRebuildTest::aStoredZeroLeavesTheRotationToTheRotateSteps() {
    const auto polygon = makePolygon({50, 50});
    LayerManager manager;
    // The step is added without apply(), so the polygon is written with rotation 0 while its
    // rotate step says 0.5.
    manager.addLayer(std::make_shared<Layer>(
        StepList{polygon, makeEdit<RotateStep>(polygon, 0.0, 0.5)}, 800, 600));

    const auto reopened = saveAndReopen(manager);
    QCOMPARE(reopened.layers.first()->steps().value().first()->rotation(), 0.5);
}

void DocumentRebuildTest::aRotationSurvivesReopening_data() {
    QTest::addColumn<ObjectFactory>("make");
    QTest::addColumn<LayerSetup>("setup");
    QTest::addColumn<int>("undosBetweenReopenings");
    QTest::addColumn<double>("rotation");

    const ObjectFactory polygon = [] { return StepPtr(makePolygon({50, 50})); };
    const ObjectFactory text = [] {
        return StepPtr(std::make_shared<TextEntryStep>(QPointF(30, 30), 0xFF000000,
                                                       PaintingStyle::fill, 1.0, "Turned", "Arial",
                                                       16, TextAlign::left, QPointF(30, 30)));
    };
    const ObjectFactory picture = [] {
        return StepPtr(std::make_shared<ImageStep>(QPointF(60, 40), 0, PaintingStyle::fill, 1.0,
                                                   "missing-picture.png", QPointF(60, 40), 80, 40));
    };
    // Turns the object and returns the step without recording it, so that each setup can choose
    // the layer it goes to.
    const auto turn = [](const StepPtr& object, double from, double to) {
        const auto rotation = makeEdit<RotateStep>(object, from, to);
        rotation->apply();
        return rotation;
    };
    const LayerSetup rotated = [turn](LayerManager& manager, const StepPtr& object) {
        manager.clearAndInitialize(800, 600);
        manager.layers().first()->addStep(object);
        manager.layers().first()->addStep(turn(object, 0.0, 0.7));
    };
    // The deletion takes the rotate step with it; undone after reopening, it brings back the
    // object alone.
    const LayerSetup deleted = [rotated](LayerManager& manager, const StepPtr& object) {
        rotated(manager, object);
        manager.deleteStep(std::make_shared<DeleteStep>(object->center(), object->color(),
                                                        object->paintingStyle(),
                                                        object->strokeWidth(), object));
    };
    // Rotate steps replay layer by layer, not in the order they were made.
    const auto turnedFromTheUpperLayerFirst = [turn](double last) {
        return LayerSetup([turn, last](LayerManager& manager, const StepPtr& object) {
            // The turns are made in the order 0.0 to 0.3 to last, but the second is stored in the
            // lower layer. Replayed from the bottom up, the final step would leave 0.3, although
            // the object was last shown at 0.7, or at 0.0 for the picture.
            const auto first = turn(object, 0.0, 0.3);
            const auto second = turn(object, 0.3, last);
            manager.addLayer(std::make_shared<Layer>(StepList{object, second}, 800, 600));
            manager.addLayer(std::make_shared<Layer>(StepList{first}, 800, 600));
        });
    };

    QTest::newRow("rotated") << polygon << rotated << 0 << 0.7;
    QTest::newRow("deleted, deletion undone after reopening") << polygon << deleted << 1 << 0.7;
    QTest::newRow("turned from the upper layer first")
        << polygon << turnedFromTheUpperLayerFirst(0.7) << 0 << 0.7;
    QTest::newRow("text deleted, deletion undone after reopening") << text << deleted << 1 << 0.7;
    // The hardest case: the right result is 0.0, the same value a file may hold for an object
    // whose rotation is left to its rotate steps. It must still not end at 0.3.
    QTest::newRow("picture turned back, from the upper layer first")
        << picture << turnedFromTheUpperLayerFirst(0.0) << 0 << 0.0;
}

// Reopened, step undone and reopened again, the object looks as it did when first saved.
void DocumentRebuildTest::aRotationSurvivesReopening() {
    QFETCH(ObjectFactory, make);
    QFETCH(LayerSetup, setup);
    QFETCH(int, undosBetweenReopenings);
    QFETCH(double, rotation);
    LayerManager saved;
    const StepPtr original = make();
    setup(saved, original);

    LayerManager reopened;
    DocumentManager documents;
    document_rebuild::install(saveAndReopen(saved), documents, reopened);
    // One undo takes back the deletion in the deleted rows; the other rows save again without any
    // change.
    for (int i = 0; i < undosBetweenReopenings; ++i)
        reopened.undoDrawStep();
    const auto again = saveAndReopen(reopened);

    // The object's layer and index depend on the setup, so it is looked up by kind, which no other
    // step in these documents shares. If it is lost, shown stays null and the next check ends the
    // test.
    StepPtr shown;
    for (const LayerPtr& layer : again.layers)
        for (const StepPtr& step : layer->steps().value())
            if (step->kind() == original->kind())
                shown = step;
    QVERIFY(shown);
    QCOMPARE(shown->rotation(), rotation);
    // The rotation value could be right while the path is out of date, so the outline is compared
    // with that of the object edited before the first save.
    COMPARE_POINTS(pathPoints(shown->path()), pathPoints(original->path()));
}

void DocumentRebuildTest::aDeletedObjectComesBackDrawable() {
    LayerManager manager;
    manager.clearAndInitialize(800, 600);
    const auto line = makeLine();
    manager.layers().first()->addStep(line);
    manager.layers().first()->addStep(std::make_shared<DeleteStep>(
        line->center(), line->color(), line->paintingStyle(), line->strokeWidth(), line));
    // With the line taken out, the layer holds just the delete step, so the line reaches the file
    // only as part of that step.
    manager.removeStep(line);

    LayerManager reopened;
    DocumentManager documents;
    document_rebuild::install(saveAndReopen(manager), documents, reopened);
    reopened.undoDrawStep();
    const StepList& steps = reopened.layers().first()->steps().value();
    // Undoing the deletion replaces the delete step with the line, hence one entry and not two.
    QCOMPARE(steps.size(), 1);
    QCOMPARE(steps[0]->kind(), StepKind::line);
    // The line was read from inside the delete step, so this makes sure that its path gets built
    // too and it does not come back invisible.
    QVERIFY(!steps[0]->path().isEmpty());
}

void DocumentRebuildTest::aRestyledObjectReopensRestyledAndUndoesToItsLook_data() {
    QTest::addColumn<ObjectFactory>("make");
    QTest::addColumn<StepStyle>("style");

    // As a double, 0.1 + 0.2 is 0.30000000000000004 and not 0.3, so this stroke width comes back
    // equal only if it is stored with all its digits.
    QTest::newRow("a filled shape and its contour") << ObjectFactory([] {
        auto body = std::make_shared<RoundShape>(QPointF(60, 60), 0xFFFF0000, PaintingStyle::fill,
                                                 1.0, 28, 18);
        body->setContour(std::make_shared<RoundShape>(QPointF(60, 60), 0xFF0000FF,
                                                      PaintingStyle::stroke, 1.0, 30, 20));
        body->updatePath();
        body->contour()->updatePath();
        return body;
    }) << StepStyle{0xFF00FF00, PaintingStyle::stroke, 0.1 + 0.2, 0x8000FFFF, {}};
    // A text read from a file is a filled one, whatever it was drawn as.
    QTest::newRow("a text") << ObjectFactory([] {
        return std::make_shared<TextEntryStep>(QPointF(40, 40), 0xFF000000, PaintingStyle::stroke,
                                               1.0, "Hi", "Arial", 16, TextAlign::left,
                                               QPointF(40, 40));
    })
                            << StepStyle{0xFF0000FF,
                                         PaintingStyle::stroke,
                                         1.0,
                                         {},
                                         TextStyle{"Grüße\n\"quoted\"", "Roboto", 31.5,
                                                   TextAlign::justify}};
}

// Saved to a file after a move and a restyle, the object comes back with its new look, and
// step undo takes it back through the restyle and the move as before saving.
void DocumentRebuildTest::aRestyledObjectReopensRestyledAndUndoesToItsLook() {
    QFETCH(ObjectFactory, make);
    QFETCH(StepStyle, style);
    LayerManager manager;
    manager.clearAndInitialize(800, 600);
    const LayerPtr layer = manager.layers().first();
    const StepPtr object = make();
    // The polygon comes first, so the object under test lies at index 1 and a mix-up of the two
    // would be noticed.
    layer->addStep(makePolygon({60, 60}));
    layer->addStep(object);
    // Grows with each perform(): states[0] is the look before any edit, states[1] after the move
    // and states[2] after the restyle.
    QList<QStringList> states{appearance(manager)};
    const auto perform = [&](const std::shared_ptr<EditStep>& edit) {
        edit->apply();
        layer->addStep(edit);
        states << appearance(manager);
    };
    perform(makeEdit<MoveStep>(object, object->center(), QPointF(100, 120)));
    // Kept in a variable because its after() is compared below with the one read back. The style
    // goes through fittedTo() before it becomes the step's new look.
    const auto restyle =
        makeEdit<StyleStep>(object, step_style::of(*object), step_style::fittedTo(*object, style));
    perform(restyle);
    // The folder is deleted together with this object, so it has to live until loadPath() has read
    // the file.
    QTemporaryDir folder;
    const QString path = folder.filePath("styled.lmt");
    document_writer::writeFile(
        path, document_writer::documentText(initialDocumentInfo(), manager.layers()));

    LayerManager reopened;
    DocumentManager documents;
    document_rebuild::install(document_rebuild::loadPath(path), documents, reopened);
    const StepList& steps = reopened.layers().first()->steps().value();
    // The list is polygon, object, move, restyle, which puts the restyle at index 3 and its object
    // at index 1.
    QCOMPARE(steps.size(), 4);
    const auto read = std::dynamic_pointer_cast<StyleStep>(steps[3]);
    QVERIFY(read);
    QCOMPARE(read->drawStep(), steps[1]);
    QVERIFY(step_style::isShownBy(*steps[1], style));
    QVERIFY(read->after() == restyle->after());
    QCOMPARE(appearance(reopened), states[2]);
    reopened.undoDrawStep();
    QCOMPARE(appearance(reopened), states[1]);
    reopened.undoDrawStep();
    QCOMPARE(appearance(reopened), states[0]);
    // Redo runs the other way, the move and then the restyle, and has to end at the look that was
    // saved.
    reopened.redoDrawStep();
    reopened.redoDrawStep();
    QCOMPARE(appearance(reopened), states[2]);
}

// A Lumatrace from before the style step reads a file holding "styleStep" as this one reads a
// kind still to come: it refuses the whole document with a clear message and changes nothing.
void DocumentRebuildTest::aReaderRefusesAKindItDoesNotKnow() {
    LayerManager manager;
    manager.clearAndInitialize(800, 600);
    const auto polygon = makePolygon({50, 50});
    manager.layers().first()->addStep(polygon);
    StepStyle red = step_style::of(*polygon);
    red.color = 0xFFFF0000;
    // The restyle is recorded but not applied; this test needs only its stored form.
    manager.layers().first()->addStep(makeEdit<StyleStep>(polygon, step_style::of(*polygon), red));
    const QByteArray saved = document_writer::documentText(initialDocumentInfo(), manager.layers());
    // Checked first, because replace() silently does nothing when the text is not found, and the
    // file would then hold a kind that is known.
    QVERIFY(saved.contains(R"("objectType":"styleStep")"));
    QTemporaryDir folder;
    const QString path = folder.filePath("future.lmt");
    // replace() changes the array it is called on, so it works on a copy and saved stays as
    // written.
    document_writer::writeFile(path, QByteArray(saved).replace(R"("objectType":"styleStep")",
                                                               R"("objectType":"futureStep")"));

    // Stays empty if nothing is thrown, so the comparison below fails in that case too. An
    // exception of another type is not caught here.
    QString message;
    try {
        document_rebuild::loadPath(path);
    } catch (const std::invalid_argument& error) {
        message = QString::fromUtf8(error.what());
    }
    QCOMPARE(message, QString("Unknown objectType: futureStep"));
}

void DocumentRebuildTest::lastEditedIsTheNewestDocumentFile() {
    DocumentsDir docs;
    const QString folder = docs.lumatrace();
    // A folder with the right ending is no document: with nothing else there, the result must be
    // empty.
    QVERIFY(QDir().mkpath(folder + "/newest folder.lmt"));
    QVERIFY(!document_rebuild::lastEditedFileName(folder));

    // Read once, so that all the ages below count from the same moment.
    const QDateTime now = QDateTime::currentDateTime();
    touch(folder + "/older.lmt", now.addSecs(-300));
    touch(folder + "/newer.lmt", now.addSecs(-200));
    // UPPER.LMT and notes.txt are both younger than newer.lmt, by 190 and 195 seconds, so newer
    // can win only if neither of them counts.
    touch(folder + "/UPPER.LMT", now.addSecs(-10));
    touch(folder + "/notes.txt", now.addSecs(-5));
    QVERIFY(QFile::link(folder + "/older.lmt", folder + "/link.lmt"));
    QCOMPARE(document_rebuild::lastEditedFileName(folder), QString("newer"));

    // Now older.lmt is one second old and wins. The link leads to the same file and so shows the
    // same time, yet the name returned must be that of the file itself.
    touch(folder + "/older.lmt", now.addSecs(-1));
    QCOMPARE(document_rebuild::lastEditedFileName(folder), QString("older"));
}

// Runs under a QCoreApplication, so the steps used here, texts and pictures among them, have to
// work without a GUI application.
QTEST_GUILESS_MAIN(DocumentRebuildTest)
#include "test_document_rebuild.moc"
