/*
 * Checks what clone() hands back for the drawing steps. A table of factories runs one shared check
 * over the drawable kinds: same kind, centre, colour and stroke width, but no rotation and no
 * path. The later tests look at what that check can't see: the fields of single kinds, whether
 * copy and original share points or contours, and what happens to the step an edit or a delete
 * refers to. Edit copies keep pointing at the same target, while a delete copy gets an object of
 * its own.
 */
#include "drawing/delete_step.h"
#include "drawing/eraser.h"
#include "drawing/image_step.h"
#include "drawing/line.h"
#include "drawing/move_step.h"
#include "drawing/pen.h"
#include "drawing/polygon.h"
#include "drawing/rotate_step.h"
#include "drawing/round_shape.h"
#include "drawing/scale_step.h"
#include "drawing/star.h"
#include "drawing/style_step.h"
#include "drawing/text_entry_step.h"

#include <QTest>

#include <functional>

using StepFactory = std::function<StepPtr()>;
// QTest stores column values by their meta type; this makes the factory type known, so that
// addColumn and QFETCH can carry it.
Q_DECLARE_METATYPE(StepFactory)

namespace {

// Shape and contour mostly get different colours, so a copied contour that took its colour from
// the shape would be noticed.
constexpr quint32 kRed = 0xFFFF0000;
constexpr quint32 kBlue = 0xFF0000FF;

// The contour is one unit larger in both radii, 31 x 21 around 30 x 20. The independence test
// relies on that 31.
std::shared_ptr<RoundShape> filledRoundShape() {
    auto shape =
        std::make_shared<RoundShape>(QPointF(10, 20), kRed, PaintingStyle::fill, 3, 30, 20);
    shape->setContour(
        std::make_shared<RoundShape>(QPointF(10, 20), kBlue, PaintingStyle::stroke, 1, 31, 21));
    return shape;
}

// Both arguments deduce the same Step, so a contour is of the same kind as its shape. The check
// that the copied contour has the original's kind rests on this.
template <typename Step>
StepPtr withContour(std::shared_ptr<Step> step, std::shared_ptr<Step> contour) {
    // The contour is moved in, so the step is left holding the only reference this helper had.
    step->setContour(std::move(contour));
    return step;
}

} // namespace

class CloneTest : public QObject {
    Q_OBJECT

private slots:
    // QTest finds the table by its _data suffix and runs the test of the same name once for each
    // row.
    void copiesEveryKindWithoutRotationOrPath_data();
    void copiesEveryKindWithoutRotationOrPath();
    void ownFieldsAreCopied();
    void copiedPointsAreIndependent();
    void editCopiesShareTheTarget();
    void deleteCopyHoldsItsOwnDrawableObject();
};

// Rows hold factories rather than finished steps, so each run builds its own original and can
// change it freely. The two other columns give the expected outcome: whether the copy has a
// contour, and its painting style, which differs from the original's for the text alone.
void CloneTest::copiesEveryKindWithoutRotationOrPath_data() {
    QTest::addColumn<StepFactory>("make");
    QTest::addColumn<bool>("keepsContour");
    QTest::addColumn<PaintingStyle>("copiedStyle");

    // The lambdas capture this list by value, because they run after this function has returned.
    const QList<QPointF> pts{{1, 2}, {3, 4}};
    QTest::newRow("round shape") << StepFactory([] { return filledRoundShape(); }) << true
                                 << PaintingStyle::fill;
    QTest::newRow("polygon") << StepFactory([pts] {
        return withContour(
            std::make_shared<Polygon>(QPointF(5, 5), kRed, PaintingStyle::fill, 2, pts, 40, 30, 6),
            std::make_shared<Polygon>(QPointF(5, 5), kBlue, PaintingStyle::stroke, 1, pts, 42, 32,
                                      6));
    }) << true << PaintingStyle::fill;
    QTest::newRow("star") << StepFactory([pts] {
        return withContour(
            std::make_shared<Star>(QPointF(5, 5), kRed, PaintingStyle::fill, 2, pts, 10, 20, 5),
            std::make_shared<Star>(QPointF(5, 5), kBlue, PaintingStyle::stroke, 1, pts, 11, 21, 5));
    }) << true << PaintingStyle::fill;
    QTest::newRow("pen") << StepFactory([pts] {
        return withContour(
            std::make_shared<Pen>(QPointF(3, 4), kRed, PaintingStyle::stroke, 2, pts),
            std::make_shared<Pen>(QPointF(3, 4), kBlue, PaintingStyle::stroke, 1, pts));
    }) << true << PaintingStyle::stroke;
    QTest::newRow("line") << StepFactory([] {
        return withContour(
            std::make_shared<Line>(QPointF(3, 4), kRed, PaintingStyle::stroke, 2, true, 50, 0.3),
            std::make_shared<Line>(QPointF(3, 4), kBlue, PaintingStyle::stroke, 1, true, 52, 0.3));
    }) << true << PaintingStyle::stroke;
    // The original does get a contour here, so the expected false proves that cloning leaves it
    // out rather than that there was none.
    QTest::newRow("eraser drops its contour") << StepFactory([pts] {
        return withContour(
            std::make_shared<Eraser>(QPointF(3, 4), kRed, PaintingStyle::stroke, 9, pts),
            std::make_shared<Eraser>(QPointF(3, 4), kRed, PaintingStyle::stroke, 9, pts));
    }) << false << PaintingStyle::stroke;
    // Built with fill, yet its copy is expected to be stroke: cloning a text yields the form used
    // as an outline.
    QTest::newRow("text becomes a stroke text without contour") << StepFactory([] {
        auto text =
            std::make_shared<TextEntryStep>(QPointF(7, 8), kRed, PaintingStyle::fill, 1, "Hello",
                                            "Roboto", 20, TextAlign::center, QPointF(7, 8));
        // The clone is made before it is attached, so the text gets a separate object as contour
        // and not itself.
        text->setContour(text->clone());
        return text;
    }) << false << PaintingStyle::stroke;
    QTest::newRow("image drops its contour") << StepFactory([] {
        auto image = std::make_shared<ImageStep>(QPointF(0, 0), 0, PaintingStyle::fill, 1,
                                                 QString(), QPointF(1, 1), 50, 60);
        image->setContour(image->clone());
        return image;
    }) << false << PaintingStyle::fill;
}

void CloneTest::copiesEveryKindWithoutRotationOrPath() {
    QFETCH(StepFactory, make);
    QFETCH(bool, keepsContour);
    QFETCH(PaintingStyle, copiedStyle);

    const StepPtr original = make();
    // Gives the original a state the copy must not take over. Without the 0.5, the check for a
    // rotation of 0.0 would pass even if the rotation were copied.
    original->setRotation(0.5);
    original->updatePath();

    const StepPtr copy = original->clone();
    QVERIFY(copy != original);
    QCOMPARE(copy->kind(), original->kind());
    QCOMPARE(copy->rotation(), 0.0);
    QVERIFY(copy->path().isEmpty());
    QCOMPARE(copy->center(), original->center());
    QCOMPARE(copy->color(), original->color());
    QCOMPARE(copy->strokeWidth(), original->strokeWidth());
    QCOMPARE(copy->paintingStyle(), copiedStyle);
    // The explicit bool turns the pointer into the type of the column, since QCOMPARE wants both
    // sides alike.
    QCOMPARE(bool(copy->contour()), keepsContour);
    // A failed QCOMPARE above has already left the function, so the copied contour can be
    // dereferenced here.
    if (keepsContour) {
        // A contour must be cloned along with its shape; a shared one would let an edit of the
        // copy reach the original.
        QVERIFY(copy->contour() != original->contour());
        QCOMPARE(copy->contour()->kind(), original->kind());
        QCOMPARE(copy->contour()->color(), original->contour()->color());
    }
}

// Clones temporaries, which are gone by the end of each statement, so the values read afterwards
// come from the copy alone. Neighbouring arguments of the same type differ (40, 30, 6), which
// makes swapped fields show. The casts are unchecked and rely on clone() keeping the kind, as the
// table test verifies.
void CloneTest::ownFieldsAreCopied() {
    const auto polygon = std::static_pointer_cast<Polygon>(
        Polygon({1, 1}, kRed, PaintingStyle::stroke, 1, {{1, 1}}, 40, 30, 6).clone());
    QCOMPARE(polygon->width(), 40);
    QCOMPARE(polygon->height(), 30);
    QCOMPARE(polygon->numberOfSides(), 6);
    QCOMPARE(polygon->points(), QList<QPointF>{QPointF(1, 1)});

    const auto star = std::static_pointer_cast<Star>(
        Star({1, 1}, kRed, PaintingStyle::stroke, 1, {}, 10, 20, 7).clone());
    QCOMPARE(star->innerRadius(), 10);
    QCOMPARE(star->outerRadius(), 20);
    QCOMPARE(star->numberOfSides(), 7);

    const auto line = std::static_pointer_cast<Line>(
        Line({1, 1}, kRed, PaintingStyle::stroke, 1, true, 50, 0.25).clone());
    QVERIFY(line->isRoundLine());
    QCOMPARE(line->length(), 50);
    QCOMPARE(line->angle(), 0.25);

    // Centre (2, 3) and position (4, 5) differ on purpose, so a copy that filled one from the
    // other would fail.
    const auto text = std::static_pointer_cast<TextEntryStep>(
        TextEntryStep({2, 3}, kRed, PaintingStyle::fill, 1, "Hi", "Roboto", 20, TextAlign::right,
                      {4, 5})
            .clone());
    QCOMPARE(text->text(), QString("Hi"));
    QCOMPARE(text->fontFamily(), QString("Roboto"));
    QCOMPARE(text->fontSize(), 20.0);
    QCOMPARE(text->textAlign(), TextAlign::right);
    QCOMPARE(text->position(), QPointF(4, 5));

    const auto image = std::static_pointer_cast<ImageStep>(
        ImageStep({0, 0}, 0, PaintingStyle::fill, 1, "missing.png", {6, 7}, 50, 60).clone());
    QCOMPARE(image->imagePath(), QString("missing.png"));
    QCOMPARE(image->position(), QPointF(6, 7));
    QCOMPARE(image->imageWidth(), 50.0);
    QCOMPARE(image->imageHeight(), 60.0);
}

// Changes only the copies, then reads the originals: first a pen's point list, then the radius of
// a contour.
void CloneTest::copiedPointsAreIndependent() {
    Pen pen({0, 0}, kRed, PaintingStyle::stroke, 1, {{1, 1}, {2, 2}});
    const auto copy = std::static_pointer_cast<Pen>(pen.clone());
    copy->addPoint({9, 9});
    copy->updatePathWhileMoving({10, 0});
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    QCOMPARE(pen.points(), (QList<QPointF>{{1, 1}, {2, 2}}));

    const auto polygon = filledRoundShape();
    const auto shapeCopy = std::static_pointer_cast<RoundShape>(polygon->clone());
    // Sets 99 on the copy's contour; the original's must still read 31, which holds only if the
    // contour was copied deeply.
    std::static_pointer_cast<RoundShape>(shapeCopy->contour())->setRadiusX(99);
    QCOMPARE(std::static_pointer_cast<RoundShape>(polygon->contour())->radiusX(), 31.0);
}

void CloneTest::editCopiesShareTheTarget() {
    const StepPtr target = filledRoundShape();
    // The order matters: the checks after the loop pick the edits by index and cast without a
    // test, 0 move, 1 scale, 2 rotate, 3 style.
    const QList<StepPtr> edits{
        std::make_shared<MoveStep>(QPointF(1, 1), kRed, PaintingStyle::fill, 3, target,
                                   QPointF(1, 1), QPointF(5, 5)),
        std::make_shared<ScaleStep>(QPointF(1, 1), kRed, PaintingStyle::fill, 3, target, 1, 2, 1,
                                    3),
        std::make_shared<RotateStep>(QPointF(1, 1), kRed, PaintingStyle::fill, 3, target, 0, 1.5),
        std::make_shared<StyleStep>(QPointF(1, 1), kRed, PaintingStyle::fill, 3, target,
                                    step_style::of(*target),
                                    StepStyle{kRed, PaintingStyle::stroke, 2.5, 0xFF00FF00, {}}),
    };
    for (const StepPtr& edit : edits) {
        const StepPtr copy = edit->clone();
        QCOMPARE(copy->kind(), edit->kind());
        // Compares pointers, not contents: the copied edit has to refer to the very same step as
        // the original edit.
        QCOMPARE(std::static_pointer_cast<EditStep>(copy)->drawStep(), target);
        QCOMPARE(copy->center(), QPointF(1, 1));
    }
    const auto move = std::static_pointer_cast<MoveStep>(edits[0]->clone());
    QCOMPARE(move->endOffset(), QPointF(5, 5));
    // The factors were passed as start and end for x, then start and end for y, so 1, 2, 1, 3 ends
    // at 2 and 3.
    const auto scale = std::static_pointer_cast<ScaleStep>(edits[1]->clone());
    QCOMPARE(scale->endScaleFactorX(), 2.0);
    QCOMPARE(scale->endScaleFactorY(), 3.0);
    const auto rotate = std::static_pointer_cast<RotateStep>(edits[2]->clone());
    QCOMPARE(rotate->endRotation(), 1.5);
    const auto style = std::static_pointer_cast<StyleStep>(edits[3]->clone());
    // The style is read from the target afresh; it still matches because cloning an edit doesn't
    // apply it.
    QVERIFY(style->before() == step_style::of(*target));
    QCOMPARE(style->after().strokeWidth, 2.5);
    QCOMPARE(style->after().contourColor, std::optional<quint32>(0xFF00FF00));
}

// Unlike an edit, a delete step clones the step it holds, contour included.
void CloneTest::deleteCopyHoldsItsOwnDrawableObject() {
    const StepPtr deleted = filledRoundShape();
    DeleteStep deletion({10, 20}, kRed, PaintingStyle::fill, 3, deleted);

    const auto copy = std::static_pointer_cast<DeleteStep>(deletion.clone());
    QCOMPARE(copy->kind(), StepKind::deleteStep);
    QVERIFY(copy->deletedDrawStep());
    QVERIFY(copy->deletedDrawStep() != deleted);
    QCOMPARE(copy->deletedDrawStep()->kind(), StepKind::roundShape);
    // A plain clone has an empty path, as the table test checks, so the delete step's copy must
    // come with its path already built.
    QVERIFY(!copy->deletedDrawStep()->path().isEmpty());
    QVERIFY(copy->deletedDrawStep()->contour());
}

// Runs with a QCoreApplication and no GUI. The moc file has to be included because the Q_OBJECT
// class is defined in this source file.
QTEST_GUILESS_MAIN(CloneTest)
#include "test_clone.moc"
