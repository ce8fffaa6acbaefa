/*
 * Runs the actions a user performs on an object (copy, move, scale, rotate, restyle, delete and
 * drag) on a real layer manager and checks that step undo takes them back exactly. An action
 * returns the step it recorded, or null when it refuses, so tests look at the result, at the step
 * lists and at the edited() signal. snapshot() turns the whole document into text; comparing such
 * texts before an action and after its undo shows any change in stored values or rotation. The
 * last tests chain many actions and walk back one undo at a time, once after saving and reopening.
 */
#include "drawing/delete_step.h"
#include "drawing/image_step.h"
#include "drawing/move_step.h"
#include "drawing/pen.h"
#include "drawing/rotate_step.h"
#include "drawing/round_shape.h"
#include "drawing/scale_step.h"
#include "drawing/star.h"
#include "drawing/style_step.h"
#include "drawing/text_entry_step.h"
#include "layers/layer_manager.h"
#include "layers/object_actions.h"
#include "support/reopen.h"
#include "support/steps.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <limits>
#include <numbers>

using namespace testing;
using namespace object_actions;

using StepFactory = std::function<StepPtr()>;
using Action = std::function<bool(LayerManager&, const StepPtr&)>;
// Both function types serve as columns of test data: a factory so that each row builds a fresh
// object when it runs, an action so that one test body can drive calls with different signatures.
// The macros must stay at global scope.
Q_DECLARE_METATYPE(StepFactory)
Q_DECLARE_METATYPE(Action)

namespace {

constexpr double kPi = std::numbers::pi;
constexpr quint32 kBlack = 0xFF000000;

// A filled ellipse with its outline, as the canvas draws one.
StepPtr outlinedEllipse(QPointF center) {
    // The outline is a shape of its own with the same centre and radii; actions have to carry it
    // along. The unequal radii 30 and 20 make the ellipse 60 wide and 40 high, so that a quarter
    // turn can be seen in its bounding box.
    auto shape = std::make_shared<RoundShape>(center, kBlack, PaintingStyle::fill, 1.0, 30, 20);
    shape->setContour(
        std::make_shared<RoundShape>(center, 0xFFFF0000, PaintingStyle::stroke, 3.0, 30, 20));
    // Comes after the outline is attached, so that the path the tests measure belongs to the
    // finished object.
    shape->updatePath();
    return shape;
}

// A text is scaled about its centre; after a scaling that centre lies apart from its corner.
StepPtr text(QPointF position, QPointF center) {
    return std::make_shared<TextEntryStep>(center, kBlack, PaintingStyle::fill, 1.0,
                                           QStringLiteral("Hi"), QStringLiteral("Roboto"), 20.0,
                                           TextAlign::left, position);
}

// Shorthand for a text whose centre and corner coincide, as they do before any scaling.
StepPtr text(QPointF position) {
    return std::make_shared<TextEntryStep>(position, kBlack, PaintingStyle::fill, 1.0,
                                           QStringLiteral("Hi"), QStringLiteral("Roboto"), 20.0,
                                           TextAlign::left, position);
}

// A filled star with its outline, as the canvas draws one.
StepPtr outlinedStar(QPointF center) {
    // The outline is made with 57 where the star has 60, so its bounding box is not that of the
    // star, and a check of one cannot pass by measuring the other.
    auto star = std::make_shared<Star>(center, kBlack, PaintingStyle::fill, 1.0,
                                       QList<QPointF>{center}, 30, 60, 5);
    star->setContour(std::make_shared<Star>(center, 0xFFFF0000, PaintingStyle::stroke, 3.0,
                                            QList<QPointF>{center}, 30, 57, 5));
    star->updatePath();
    return star;
}

// The centre is the last point of the stroke, (40, 40), and not the middle of its points. Expected
// places in the tests follow from that: a copy lands at (50, 50) and a drag starts from (40, 40).
StepPtr pen() {
    auto stroke = std::make_shared<Pen>(QPointF(40, 40), kBlack, PaintingStyle::stroke, 2.0,
                                        QList<QPointF>{{20, 20}, {40, 40}});
    stroke->updatePath();
    return stroke;
}

// The picture file is not meant to exist: the tests deal with place, size and stored form, not
// with pixels. Centre and corner coincide here.
StepPtr image(QPointF position) {
    return std::make_shared<ImageStep>(position, kBlack, PaintingStyle::fill, 1.0,
                                       QStringLiteral("/nonexistent/picture.png"), position, 100.0,
                                       50.0);
}

// Where a person sees the object: a text's or picture's corner, else its centre.
QPointF placeOf(const StepPtr& step) {
    // The corner has to be asked for before falling back to the centre: for the text made with
    // corner (5, 5) and centre (50, 50) the answer is (5, 5). Another kind of step that is placed
    // by its corner would need its own branch.
    if (const auto* t = dynamic_cast<const TextEntryStep*>(step.get()))
        return t->position();
    if (const auto* i = dynamic_cast<const ImageStep*>(step.get()))
        return i->position();
    return step->center();
}

// Layers made here are visible; a test that needs a hidden one must switch it off afterwards.
LayerPtr layerOf(StepList steps, bool locked = false) {
    return std::make_shared<Layer>(std::move(steps), 800, 600, true, locked);
}

// Everything a person could tell apart, layer by layer: every step's stored form and its
// rotation (which the stored form of an object leaves out).
QStringList snapshot(const LayerManager& manager) {
    // The layer's index is part of each line, so a step that changes layers makes a difference
    // even if nothing else does. Visibility, locks and empty layers leave no trace and have to be
    // checked separately.
    QStringList lines;
    for (qsizetype i = 0; i < manager.layers().size(); ++i) {
        for (const StepPtr& step : manager.layers().at(i)->steps().value()) {
            // Seventeen significant digits tell any two different doubles apart, so an undo that
            // misses the old rotation by a rounding error does not pass.
            lines << QStringLiteral("layer %1: %2 rotation %3")
                         .arg(i)
                         .arg(QString::fromStdString(step->toJson().dump()))
                         .arg(step->rotation(), 0, 'g', 17);
        }
    }
    return lines;
}

} // namespace

class ObjectActionsTest : public QObject {
    Q_OBJECT

private slots:
    // A slot ending in _data feeds the slot of the same name, one run per row. Each test builds
    // its own manager and layers, so the slots share no state.
    void copyLandsOffsetOnTheDrawingLayer_data();
    void copyLandsOffsetOnTheDrawingLayer();
    void copyKeepsTheTurnOfItsObject_data();
    void copyKeepsTheTurnOfItsObject();
    void noCopyIsMadeOnAHiddenLayer();
    void rotateTurnsToTheAbsoluteAngle();
    void scaleRecordsItsFactors();
    void scaleRefusesFactorsItCannotUndo_data();
    void scaleRefusesFactorsItCannotUndo();
    void restyleRecordsOneStepThatUndoesExactly();
    void aRestyleOvertakenByAnotherIsNotRedone();
    void aPictureHasNoStyleToChange();
    void deleteTakesTheObjectWithItsEdits();
    void deleteFromAnotherLayerReturnsThere();
    void dragRecordsOneMoveFromTheStart_data();
    void dragRecordsOneMoveFromTheStart();
    void everyActionMarksTheDocumentEdited_data();
    void everyActionMarksTheDocumentEdited();
    void actionsOnNothingDoNothing_data();
    void actionsOnNothingDoNothing();
    void stepUndoWalksBackThroughEveryAction_data();
    void stepUndoWalksBackThroughEveryAction();
    void undoStaysExactAfterReopening();
};

// The expected places are the original's place plus 10 in both directions, for instance (5, 5) to
// (15, 15) for the text. For the pen this starts from its last point, (40, 40).
void ObjectActionsTest::copyLandsOffsetOnTheDrawingLayer_data() {
    QTest::addColumn<StepFactory>("make");
    QTest::addColumn<QPointF>("copyPlace");
    QTest::newRow("polygon") << StepFactory([] {
        return makePolygon({50, 50});
    }) << QPointF(60, 60);
    QTest::newRow("text") << StepFactory([] { return text({5, 5}); }) << QPointF(15, 15);
    QTest::newRow("picture") << StepFactory([] { return image({5, 5}); }) << QPointF(15, 15);
    QTest::newRow("pen") << StepFactory(pen) << QPointF(50, 50);
    QTest::newRow("outlined ellipse") << StepFactory([] {
        return outlinedEllipse({0, 0});
    }) << QPointF(10, 10);
}

void ObjectActionsTest::copyLandsOffsetOnTheDrawingLayer() {
    QFETCH(StepFactory, make);
    QFETCH(QPointF, copyPlace);
    const StepPtr original = make();
    const QPointF originalPlace = placeOf(original);
    const QRectF originalArea = original->path().boundingRect();
    // The top layer is locked, so drawing goes to the one below it. The copy must land there,
    // neither beside its original nor on the locked layer.
    const LayerPtr own = layerOf({original});
    const LayerPtr drawing = layerOf({});
    const LayerPtr locked = layerOf({}, true);
    LayerManager manager;
    for (const LayerPtr& layer : {own, drawing, locked})
        manager.addLayer(layer);

    const StepPtr copy = copyObject(manager, original);
    QVERIFY(copy && copy != original);
    QCOMPARE(copy->kind(), original->kind());
    QCOMPARE(placeOf(copy), copyPlace);
    QCOMPARE(placeOf(original), originalPlace);
    // Texts and pictures keep the centre they scale about; the rest travels whole.
    if (copy->kind() != StepKind::text && copy->kind() != StepKind::image)
        QCOMPARE(copy->path().boundingRect(), originalArea.translated(copyOffset));
    // A copy needs an outline of its own. If both objects shared one, moving the copy would drag
    // the original's outline along.
    if (const StepPtr& contour = copy->contour()) {
        QVERIFY(contour != original->contour());
        QCOMPARE(contour->path().boundingRect(),
                 original->contour()->path().boundingRect().translated(copyOffset));
    }
    QCOMPARE(drawing->steps().value(), StepList{copy});
    QCOMPARE(own->steps().value(), StepList{original});
    QCOMPARE(manager.selectedStep(), copy);

    // A single step undo takes the copy off again, for it was recorded as one step.
    manager.undoDrawStep();
    QVERIFY(drawing->steps().value().isEmpty());
}

// Copies go to the layer drawing goes to; a hidden one would take them unseen.
void ObjectActionsTest::noCopyIsMadeOnAHiddenLayer() {
    const StepPtr original = makePolygon({50, 50});
    const LayerPtr own = layerOf({original});
    const LayerPtr drawing = layerOf({});
    // Hiding does not change which layer drawing goes to. The copy is refused instead of falling
    // back to the visible layer below.
    drawing->setVisible(false);
    LayerManager manager;
    manager.addLayer(own);
    manager.addLayer(drawing);
    manager.selectStep(original);

    QVERIFY(!copyObject(manager, original));
    QCOMPARE(own->steps().value(), StepList{original});
    QVERIFY(drawing->steps().value().isEmpty());
    // A copy that succeeds becomes the selection; a refused one must leave the selection on the
    // original.
    QCOMPARE(manager.selectedStep(), original);
}

void ObjectActionsTest::copyKeepsTheTurnOfItsObject_data() {
    QTest::addColumn<StepFactory>("make");
    // The star brings an outline, which has to turn together with it.
    QTest::newRow("outlined star") << StepFactory([] { return outlinedStar({100, 100}); });
    QTest::newRow("line") << StepFactory([] { return makeLine({50, 50}); });
    QTest::newRow("pen") << StepFactory(pen);
    QTest::newRow("text") << StepFactory([] { return text({40, 40}); });
    QTest::newRow("picture") << StepFactory([] { return image({40, 40}); });
}

// The copy is stored with its turn and has no rotate step of its own: it must come back
// turned from the file as well.
void ObjectActionsTest::copyKeepsTheTurnOfItsObject() {
    QFETCH(StepFactory, make);
    const StepPtr original = make();
    LayerManager manager;
    manager.addLayer(layerOf({original}));
    // Leaves a rotate step behind the original. The copy gets no such step, so its turn has to be
    // part of the copy itself.
    QVERIFY(rotateObject(manager, original, 0.6));

    const StepPtr copy = copyObject(manager, original);
    QVERIFY(copy);
    QCOMPARE(copy->rotation(), 0.6);
    if (const StepPtr& contour = copy->contour()) {
        QCOMPARE(contour->rotation(), 0.6);
        QCOMPARE(contour->path().boundingRect(),
                 original->contour()->path().boundingRect().translated(copyOffset));
    }
    // An object without a path has no area to compare; for it the rotation above and the stored
    // form below have to do.
    if (!original->path().isEmpty())
        QCOMPARE(copy->path().boundingRect(),
                 original->path().boundingRect().translated(copyOffset));

    // Taken before saving, so that the comparison covers the original, its rotate step and the
    // copy together, not just the copy's turn.
    const QStringList copied = snapshot(manager);
    saveAndReopen(manager);
    QCOMPARE(snapshot(manager), copied);
    // Reopening builds new steps, so the copy has to be looked up again; it is the last one
    // because it was added after the original and its rotate step.
    const StepPtr reopened = manager.layers().first()->steps().value().last();
    if (!original->path().isEmpty())
        QCOMPARE(reopened->path().boundingRect(),
                 original->path().boundingRect().translated(copyOffset));
}

void ObjectActionsTest::rotateTurnsToTheAbsoluteAngle() {
    const StepPtr shape = outlinedEllipse({100, 100});
    // Starts from a turn other than zero, on shape and outline alike, to tell an absolute angle
    // from a relative one: adding a quarter turn to 0.3 would end near 1.87 instead of 1.57.
    shape->setRotation(0.3);
    shape->contour()->setRotation(0.3);
    const LayerPtr layer = layerOf({shape});
    LayerManager manager;
    manager.addLayer(layer);

    const auto rotate = rotateObject(manager, shape, kPi / 2);
    QVERIFY(rotate);
    QCOMPARE(layer->steps().value(), (StepList{shape, rotate}));
    // The step keeps the angle found before the action. Step undo returns to it, here to 0.3 and
    // not to zero.
    QCOMPARE(rotate->startRotation(), 0.3);
    QCOMPARE(rotate->endRotation(), kPi / 2);
    QCOMPARE(shape->rotation(), kPi / 2);
    QCOMPARE(shape->contour()->rotation(), kPi / 2);
    // A quarter turn stands the 60 x 40 ellipse upright.
    QCOMPARE(qRound(shape->path().boundingRect().height()), 60);

    manager.undoDrawStep();
    QCOMPARE(shape->rotation(), 0.3);
    QCOMPARE(shape->contour()->rotation(), 0.3);
    QCOMPARE(layer->steps().value(), StepList{shape});
}

void ObjectActionsTest::scaleRecordsItsFactors() {
    const StepPtr shape = outlinedEllipse({100, 100});
    const LayerPtr layer = layerOf({shape});
    LayerManager manager;
    manager.addLayer(layer);

    const auto scale = scaleObject(manager, shape, 2.0, 2.0);
    QVERIFY(scale);
    QCOMPARE(layer->steps().value(), (StepList{shape, scale}));
    // Factors are relative to the size the object has when the action begins, which counts as 1.
    // The end factor 2 takes the radii from 30 and 20 to 60 and 40.
    QCOMPARE(scale->startScaleFactorX(), 1.0);
    QCOMPARE(scale->startScaleFactorY(), 1.0);
    QCOMPARE(scale->endScaleFactorX(), 2.0);
    QCOMPARE(scale->endScaleFactorY(), 2.0);
    // A reference to the live shape, so the same variable shows the doubled radii now and the old
    // ones after the undo.
    const auto& ellipse = static_cast<const RoundShape&>(*shape);
    QCOMPARE(ellipse.radiusX(), 60.0);
    QCOMPARE(ellipse.radiusY(), 40.0);
    QCOMPARE(static_cast<const RoundShape&>(*shape->contour()).radiusX(), 60.0);

    manager.undoDrawStep();
    QCOMPARE(ellipse.radiusX(), 30.0);
    QCOMPARE(ellipse.radiusY(), 20.0);
}

void ObjectActionsTest::scaleRefusesFactorsItCannotUndo_data() {
    QTest::addColumn<double>("sx");
    QTest::addColumn<double>("sy");
    const double inf = std::numeric_limits<double>::infinity();
    // Undo has to divide by the factor. A shape scaled to zero width has lost its proportions, and
    // no later factor brings them back.
    QTest::newRow("zero width") << 0.0 << 2.0;
    QTest::newRow("zero height") << 2.0 << 0.0;
    QTest::newRow("infinite") << inf << 1.0;
    // Any ordering comparison with a NaN is false, so a check that merely looks for values that
    // are too small or too large would let it through.
    QTest::newRow("not a number") << 1.0 << std::numeric_limits<double>::quiet_NaN();
    // The factor itself is finite and not zero, but its inverse, about 1e320, is beyond the
    // largest double (about 1.8e308) and becomes infinite.
    QTest::newRow("inverse not finite") << 1e-320 << 1.0;
}

void ObjectActionsTest::scaleRefusesFactorsItCannotUndo() {
    QFETCH(double, sx);
    QFETCH(double, sy);
    const StepPtr shape = outlinedEllipse({100, 100});
    LayerManager manager;
    manager.addLayer(layerOf({shape}));
    const QStringList before = snapshot(manager);
    // Created after the layer is added, since adding a layer raises the signal too.
    QSignalSpy edited(&manager, &LayerManager::edited);

    // A refusal has to be complete: no step recorded, no radius touched, no signal. One bad factor
    // is enough, even when the other is usable.
    QVERIFY(!scaleObject(manager, shape, sx, sy));
    QCOMPARE(snapshot(manager), before);
    QCOMPARE(edited.count(), 0);
}

// The object lies on a locked layer: the step goes where drawing goes, as every edit does.
void ObjectActionsTest::restyleRecordsOneStepThatUndoesExactly() {
    const StepPtr shape = outlinedEllipse({100, 100});
    LayerManager manager;
    manager.addLayer(layerOf({makeLine({0, 0})}));
    manager.addLayer(layerOf({shape}, true));
    const QStringList before = snapshot(manager);
    // 0.1 + 0.2 is not exactly 0.3 as a double. Such a width reveals digits lost on the way into
    // the step and back out by undo and redo.
    const StepStyle style{0xFF00FF00, PaintingStyle::stroke, 0.1 + 0.2, 0xFF0000FF, {}};

    const auto step = restyleObject(manager, shape, style);
    QVERIFY(step);
    // The shape's layer is on top but locked, so the step is appended to the layer of the line,
    // apart from the object it changes.
    QCOMPARE(manager.layers().first()->steps().value().last(), StepPtr(step));
    QCOMPARE(step->drawStep(), shape);
    QVERIFY(step_style::of(*shape) == style);
    const QStringList after = snapshot(manager);

    manager.undoDrawStep();
    // Restores the shape and removes the step from the other layer, since the snapshot covers both
    // layers.
    QCOMPARE(snapshot(manager), before);
    manager.redoDrawStep();
    QCOMPARE(snapshot(manager), after);
    QVERIFY(step_style::of(*shape) == style);
}

// The undone restyle would set the colour back to what the later one changed, silently.
void ObjectActionsTest::aRestyleOvertakenByAnotherIsNotRedone() {
    const StepPtr shape = makePolygon({50, 50});
    LayerManager manager;
    manager.addLayer(layerOf({shape}));
    // Both styles start from the polygon's first look: one changes the colour, the other the
    // width. Redoing the first after the second would therefore bring back the old width as well.
    StepStyle red = step_style::of(*shape);
    red.color = 0xFFFF0000;
    StepStyle wide = step_style::of(*shape);
    wide.strokeWidth = 6;

    QVERIFY(restyleObject(manager, shape, red));
    manager.undoDrawStep();
    QVERIFY(restyleObject(manager, shape, wide));
    const QStringList restyled = snapshot(manager);
    manager.redoDrawStep();
    QCOMPARE(snapshot(manager), restyled);
    // The overtaken step is not kept for a later try either; the list of undone steps ends up
    // empty.
    QVERIFY(manager.undoneSteps().isEmpty());
}

void ObjectActionsTest::aPictureHasNoStyleToChange() {
    const StepPtr picture = image({10, 10});
    LayerManager manager;
    manager.addLayer(layerOf({picture}));
    // A style can be read from a picture like from any step, but setting one is refused and the
    // stored colour stays as it was.
    StepStyle style = step_style::of(*picture);
    style.color = 0xFFFF0000;

    QVERIFY(!restyleObject(manager, picture, style));
    QCOMPARE(manager.layers().first()->steps().value(), StepList{picture});
    QCOMPARE(picture->color(), kBlack);
}

void ObjectActionsTest::deleteTakesTheObjectWithItsEdits() {
    const StepPtr doomed = makePolygon({50, 50});
    const StepPtr other = makeStar({200, 200});
    // The edits are put in the list without being applied, so start and end are equal: nothing
    // about the polygon or star contradicts them.
    const auto move = makeEdit<MoveStep>(doomed, QPointF(50, 50), QPointF(50, 50));
    const auto rotate = makeEdit<RotateStep>(doomed, 0.0, 0.0);
    const auto scaleOther = makeEdit<ScaleStep>(other, 1.0, 1.0, 1.0, 1.0);
    const LayerPtr layer = layerOf({doomed, other, move, rotate, scaleOther});
    LayerManager manager;
    manager.addLayer(layer);

    const auto deletion = deleteObject(manager, doomed);
    QVERIFY(deletion);
    QCOMPARE(deletion->deletedDrawStep(), doomed);
    QCOMPARE(deletion->objectType(), QStringLiteral("deleteStep"));
    // The polygon goes together with its move and rotate step, while the star keeps its own edit.
    // The deletion is appended last, where step undo meets it first.
    QCOMPARE(layer->steps().value(), (StepList{other, scaleOther, deletion}));

    // Deleting what is deleted already records nothing more.
    QVERIFY(!deleteObject(manager, doomed));
    QCOMPARE(layer->steps().value(), (StepList{other, scaleOther, deletion}));

    manager.undoDrawStep();
    // Each removed step returns to its former index: the polygon to the front, its two edits
    // between the star and the star's scale step. Appending them would change what is drawn on
    // top.
    QCOMPARE(layer->steps().value(), (StepList{doomed, other, move, rotate, scaleOther}));
}

void ObjectActionsTest::deleteFromAnotherLayerReturnsThere() {
    const StepPtr doomed = makePolygon({50, 50});
    const StepPtr kept = makeStar({50, 50});
    const auto ownMove = makeEdit<MoveStep>(doomed, QPointF(40, 40), QPointF(50, 50));
    // An edit of the polygon recorded on a layer other than the polygon's own. The deletion has to
    // collect edits across layers, and its undo has to return each to the layer it came from.
    const auto laterRotate = makeEdit<RotateStep>(doomed, 0.0, 0.0);
    const LayerPtr own = layerOf({doomed, ownMove});
    const LayerPtr editable = layerOf({kept, laterRotate});
    LayerManager manager;
    manager.addLayer(own);
    manager.addLayer(editable);

    const auto deletion = deleteObject(manager, doomed);
    QVERIFY(deletion);
    QVERIFY(own->steps().value().isEmpty());
    // The deletion is recorded on the upper, editable layer, although the object came from the
    // lower one.
    QCOMPARE(editable->steps().value(), (StepList{kept, deletion}));

    manager.undoDrawStep();
    QCOMPARE(own->steps().value(), (StepList{doomed, ownMove}));
    QCOMPARE(editable->steps().value(), (StepList{kept, laterRotate}));

    manager.redoDrawStep();
    QVERIFY(own->steps().value().isEmpty());
    QCOMPARE(editable->steps().value(), (StepList{kept, deletion}));

    // The layer dialog's undo reverses the redo's removal where it happened, and takes the
    // deletion off again: left beside its object it would restore it a second time.
    manager.undo();
    QCOMPARE(own->steps().value(), (StepList{doomed, ownMove}));
    QCOMPARE(editable->steps().value(), (StepList{kept, laterRotate}));
    // The deletion is back among the undone steps, so step redo can offer it again.
    QCOMPARE(manager.undoneSteps(), StepList{deletion});
}

void ObjectActionsTest::dragRecordsOneMoveFromTheStart_data() {
    QTest::addColumn<StepFactory>("make");
    QTest::addColumn<QPointF>("start");
    QTest::newRow("ellipse") << StepFactory([] {
        return outlinedEllipse({0, 0});
    }) << QPointF(0, 0);
    QTest::newRow("text") << StepFactory([] { return text({5, 5}); }) << QPointF(5, 5);
    // Corner and centre differ here. The move must start from the corner at (5, 5), the place the
    // user sees, and not from the centre at (50, 50).
    QTest::newRow("scaled text") << StepFactory([] {
        return text({5, 5}, {50, 50});
    }) << QPointF(5, 5);
    QTest::newRow("pen") << StepFactory(pen) << QPointF(40, 40);
}

void ObjectActionsTest::dragRecordsOneMoveFromTheStart() {
    QFETCH(StepFactory, make);
    QFETCH(QPointF, start);
    const StepPtr object = make();
    const QRectF area = object->path().boundingRect();
    const QPointF center = object->center();
    const LayerPtr layer = layerOf({object});
    LayerManager manager;
    manager.addLayer(layer);
    const QStringList before = snapshot(manager);

    ObjectDrag drag(manager);
    QVERIFY(drag.begin(object));
    // Positions are absolute: after (10, 0) and then (30, 0) the object stands at 30, not at 40.
    drag.follow({10, 0});
    QCOMPARE(placeOf(object), QPointF(10, 0));
    drag.follow({30, 0});
    QCOMPARE(placeOf(object), QPointF(30, 0));
    // The object already follows the pointer, but the layer's list is untouched. The move is
    // recorded when the drag is finished, as one step however many positions were passed.
    QCOMPARE(layer->steps().value(), StepList{object});

    // Finishing makes the drag inactive, which allows the same ObjectDrag to begin again further
    // down.
    const auto move = drag.finish();
    QVERIFY(move && !drag.isActive());
    QCOMPARE(layer->steps().value(), (StepList{object, move}));
    QCOMPARE(move->startOffset(), start);
    QCOMPARE(move->endOffset(), QPointF(30, 0));
    // The path must travel by the same distance as the place. For the pen, dragged from (40, 40)
    // to (30, 0), that is (-10, -40). Objects without a path have no area to compare.
    if (!area.isNull())
        QCOMPARE(object->path().boundingRect(), area.translated(QPointF(30, 0) - start));

    manager.undoDrawStep();
    QCOMPARE(placeOf(object), start);
    // Checked apart from the place because the two can differ: for the scaled text the corner
    // returns to (5, 5) and the centre to (50, 50).
    QCOMPARE(object->center(), center);
    QCOMPARE(snapshot(manager), before);
    QCOMPARE(object->path().boundingRect(), area);
    if (const StepPtr& contour = object->contour())
        QCOMPARE(contour->center(), start);

    // A press without a drag, or a drag back to the start, records nothing.
    QVERIFY(drag.begin(object));
    QVERIFY(!drag.finish());
    QVERIFY(drag.begin(object));
    drag.follow({70, 70});
    drag.follow(start);
    QVERIFY(!drag.finish());
    QCOMPARE(snapshot(manager), before);
}

void ObjectActionsTest::everyActionMarksTheDocumentEdited_data() {
    // The actions return pointers to different step types. Each row reduces its result to whether
    // a step was recorded, so that they fit one column.
    QTest::addColumn<Action>("act");
    QTest::newRow("copy") << Action(
        [](LayerManager& m, const StepPtr& s) { return copyObject(m, s) != nullptr; });
    QTest::newRow("move") << Action([](LayerManager& m, const StepPtr& s) {
        return moveObject(m, s, s->center() + QPointF(1, 0)) != nullptr;
    });
    QTest::newRow("scale") << Action(
        [](LayerManager& m, const StepPtr& s) { return scaleObject(m, s, 2, 2) != nullptr; });
    QTest::newRow("rotate") << Action(
        [](LayerManager& m, const StepPtr& s) { return rotateObject(m, s, 1.0) != nullptr; });
    QTest::newRow("delete") << Action(
        [](LayerManager& m, const StepPtr& s) { return deleteObject(m, s) != nullptr; });
    QTest::newRow("restyle") << Action([](LayerManager& m, const StepPtr& s) {
        StepStyle style = step_style::of(*s);
        style.color = 0xFF123456;
        return restyleObject(m, s, style) != nullptr;
    });
    QTest::newRow("drag") << Action([](LayerManager& m, const StepPtr& s) {
        ObjectDrag drag(m);
        drag.begin(s);
        drag.follow({300, 300});
        return drag.finish() != nullptr;
    });
}

void ObjectActionsTest::everyActionMarksTheDocumentEdited() {
    QFETCH(Action, act);
    const StepPtr shape = makePolygon({50, 50});
    LayerManager manager;
    manager.addLayer(layerOf({shape}));
    // The spy starts after the layer is added, so a count above zero comes from the action itself.
    QSignalSpy edited(&manager, &LayerManager::edited);

    QVERIFY(act(manager, shape));
    QVERIFY(edited.count() > 0);
}

// Combines three unsuitable targets with seven actions, 21 rows, and adds five rows in which a
// proper object is given a value that cannot or need not be applied.
void ObjectActionsTest::actionsOnNothingDoNothing_data() {
    QTest::addColumn<Action>("act");
    const auto each = [](const char* name, Action act) { QTest::newRow(name) << act; };
    // Targets are functions of the layer because no layer exists while the rows are built. The
    // edit step, for one, is picked as the last step of the layer the test sets up later.
    const QList<std::pair<const char*, std::function<StepPtr(const LayerPtr&)>>> targets{
        {"nothing", [](const LayerPtr&) { return StepPtr(); }},
        {"an object of no layer",
         [](const LayerPtr&) {
             return makePolygon({50, 50});
         }},
        {"an edit step", [](const LayerPtr& layer) { return layer->steps().value().last(); }},
    };
    for (const auto& entry : targets) {
        const char* targetName = entry.first;
        // Copied out of the list and then captured by value: the stored actions run after this
        // function has returned and the list is gone.
        const auto target = entry.second;
        // Returns a temporary byte array. It lives until the end of the statement that calls
        // each(), and newRow() copies the name during that call.
        const auto name = [&](const char* action) {
            return QByteArray(action) + " of " + targetName;
        };
        each(name("copy").constData(), [target](LayerManager& m, const StepPtr&) {
            return copyObject(m, target(m.layers().first())) != nullptr;
        });
        each(name("move").constData(), [target](LayerManager& m, const StepPtr&) {
            return moveObject(m, target(m.layers().first()), {5, 5}) != nullptr;
        });
        each(name("scale").constData(), [target](LayerManager& m, const StepPtr&) {
            return scaleObject(m, target(m.layers().first()), 2, 2) != nullptr;
        });
        each(name("rotate").constData(), [target](LayerManager& m, const StepPtr&) {
            return rotateObject(m, target(m.layers().first()), 1) != nullptr;
        });
        each(name("delete").constData(), [target](LayerManager& m, const StepPtr&) {
            return deleteObject(m, target(m.layers().first())) != nullptr;
        });
        each(name("restyle").constData(), [target](LayerManager& m, const StepPtr&) {
            return restyleObject(m, target(m.layers().first()),
                                 {0xFF123456, PaintingStyle::fill, 5.0, {}, {}}) != nullptr;
        });
        each(name("drag").constData(), [target](LayerManager& m, const StepPtr&) {
            ObjectDrag drag(m);
            // Checks both halves of a refused drag: begin() must return false, and after it
            // follow() and finish() must neither move anything nor return a step.
            const bool held = drag.begin(target(m.layers().first()));
            drag.follow({300, 300});
            return held || drag.finish() != nullptr;
        });
    }
    const auto nowhere = [](const char* name, Action act) { QTest::newRow(name) << act; };
    nowhere("move to no number", [](LayerManager& m, const StepPtr& s) {
        return moveObject(m, s, {std::numeric_limits<double>::quiet_NaN(), 0}) != nullptr;
    });
    nowhere("rotate to infinity", [](LayerManager& m, const StepPtr& s) {
        return rotateObject(m, s, std::numeric_limits<double>::infinity()) != nullptr;
    });
    // Setting the style an object already has changes nothing, so no step may be recorded;
    // otherwise one step undo would appear to do nothing.
    nowhere("restyle to the style shown", [](LayerManager& m, const StepPtr& s) {
        return restyleObject(m, s, step_style::of(*s)) != nullptr;
    });
    // The polygon has neither an outline nor a text. Once the parts it cannot show are set aside,
    // the requested style equals the present one, and there is nothing to record.
    nowhere("restyle to what the object cannot show", [](LayerManager& m, const StepPtr& s) {
        StepStyle style = step_style::of(*s);
        style.contourColor = 0xFFFF0000;
        style.text =
            TextStyle{QStringLiteral("Hi"), QStringLiteral("Arial"), 12.0, TextAlign::left};
        return restyleObject(m, s, style) != nullptr;
    });
    nowhere("restyle to an infinite width", [](LayerManager& m, const StepPtr& s) {
        StepStyle style = step_style::of(*s);
        style.strokeWidth = std::numeric_limits<double>::infinity();
        return restyleObject(m, s, style) != nullptr;
    });
}

void ObjectActionsTest::actionsOnNothingDoNothing() {
    QFETCH(Action, act);
    const StepPtr shape = makePolygon({50, 50});
    LayerManager manager;
    // The move step ends where it starts, so the document is consistent without applying it. Being
    // last in the list, it is the edit step that some rows aim their action at.
    manager.addLayer(layerOf({shape, makeEdit<MoveStep>(shape, QPointF(50, 50), QPointF(50, 50))}));
    const QStringList before = snapshot(manager);
    QSignalSpy edited(&manager, &LayerManager::edited);

    // Rows with a target of their own ignore the shape passed here; the others act on it with
    // their unusable value.
    QVERIFY(!act(manager, shape));
    QCOMPARE(snapshot(manager), before);
    QCOMPARE(edited.count(), 0);
}

// Three overlapping shapes and a line in a lower layer; each action in turn, then step undo
// back to the start, one action per undo.
void ObjectActionsTest::stepUndoWalksBackThroughEveryAction_data() {
    QTest::addColumn<bool>("deleteDragged");
    QTest::newRow("an edited object on another layer deleted") << false;
    QTest::newRow("the dragged and copied object deleted") << true;
}

// Undoing a delete puts the object and the edits aimed at it back where they were, so that
// the walk goes on through those edits to the object's first place.
void ObjectActionsTest::stepUndoWalksBackThroughEveryAction() {
    QFETCH(bool, deleteDragged);
    const StepPtr a = outlinedEllipse({100, 100});
    const StepPtr b = makePolygon({110, 100});
    const StepPtr c = makeStar({120, 100});
    const StepPtr lower = makeLine({0, 100});
    LayerManager manager;
    // Both layers are unlocked, so steps are recorded on the upper one, edits of the lower line
    // included. Step undo then finds the whole sequence at the end of one list.
    manager.addLayer(layerOf({lower}));
    manager.addLayer(layerOf({a, b, c}));

    QList<QStringList> states{snapshot(manager)};
    // The lambdas capture by reference, which works because they are run before this function
    // returns and its locals are still there.
    const QList<std::function<bool()>> actions{
        [&] {
            ObjectDrag drag(manager);
            drag.begin(a);
            drag.follow({150, 150});
            drag.follow({200, 180});
            return drag.finish() != nullptr;
        },
        [&] { return rotateObject(manager, b, kPi / 6) != nullptr; },
        [&] { return scaleObject(manager, c, 2, 2) != nullptr; },
        [&] { return rotateObject(manager, lower, kPi / 3) != nullptr; },
        [&] {
            return restyleObject(manager, a,
                                 {0xFF00FF00, PaintingStyle::stroke, 4.0, 0xFF0000FF, {}}) !=
                   nullptr;
        },
        [&] {
            return restyleObject(manager, lower,
                                 {0xFF0000FF, PaintingStyle::stroke, 9.0, {}, {}}) != nullptr;
        },
        [&] { return copyObject(manager, a) != nullptr; },
        [&] { return deleteObject(manager, deleteDragged ? a : lower) != nullptr; },
    };
    for (const auto& act : actions) {
        QVERIFY(act());
        states << snapshot(manager);
    }
    // Eight actions give nine states. The last one, index 8, is what the document shows now, so
    // the first undo must produce index 7 and the last one index 0.
    for (qsizetype i = states.size() - 2; i >= 0; --i) {
        manager.undoDrawStep();
        QCOMPARE(snapshot(manager), states.at(i));
    }
    // Equal snapshots could also come from lookalike objects. These checks compare pointers and so
    // demand the original objects, in their old order.
    QCOMPARE(manager.layers().at(0)->steps().value(), StepList{lower});
    QCOMPARE(manager.layers().at(1)->steps().value(), (StepList{a, b, c}));
}

// The same walk back on a document saved after the actions and opened again. Undoing a
// delete puts the object back on top of its layer, so the top one is deleted here.
void ObjectActionsTest::undoStaysExactAfterReopening() {
    const StepPtr a = outlinedEllipse({100, 100});
    const StepPtr b = makePolygon({110, 100});
    const StepPtr c = makeStar({120, 100});
    const StepPtr d = text({130, 90});
    const StepPtr top = makePolygon({300, 300});
    LayerManager manager;
    manager.addLayer(layerOf({a, b, c, d, top}));

    QList<QStringList> states{snapshot(manager)};
    const QList<std::function<bool()>> actions{
        [&] { return deleteObject(manager, top) != nullptr; },
        [&] {
            ObjectDrag drag(manager);
            drag.begin(d);
            drag.follow({20, 30});
            return drag.finish() != nullptr;
        },
        [&] {
            return moveObject(manager, a, {101, 100}) != nullptr;
        },
        [&] { return rotateObject(manager, b, kPi / 2) != nullptr; },
        [&] {
            // A line break, a fractional size and another alignment: values that have to pass
            // through the file unharmed, since undo and snapshots are compared after reopening.
            const TextStyle words{QStringLiteral("Ho\nho"), QStringLiteral("Arial"), 24.5,
                                  TextAlign::center};
            return restyleObject(manager, d, {0xFF0000FF, PaintingStyle::fill, 1.0, {}, words}) !=
                   nullptr;
        },
        [&] { return scaleObject(manager, c, 2, 2) != nullptr; },
        [&] {
            return restyleObject(manager, c,
                                 {0xFF00FF00, PaintingStyle::stroke, 0.5, 0xFF000000, {}}) !=
                   nullptr;
        },
        [&] { return copyObject(manager, c) != nullptr; },
    };
    for (const auto& act : actions) {
        QVERIFY(act());
        states << snapshot(manager);
    }

    // From here on a, b, c, d and top are no longer the steps in the manager. That is why this
    // test relies on snapshots and has no closing check by pointer.
    saveAndReopen(manager);
    QCOMPARE(snapshot(manager), states.last());
    // Whatever these undos need, such as the former text, style or angle, has to come from the
    // saved steps, because the objects that were edited before saving are not used again.
    for (qsizetype i = states.size() - 2; i >= 0; --i) {
        manager.undoDrawStep();
        QCOMPARE(snapshot(manager), states.at(i));
    }
}

QTEST_MAIN(ObjectActionsTest)
#include "test_object_actions.moc"
