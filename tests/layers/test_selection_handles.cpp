#include "drawing/round_shape.h"
#include "drawing/text_entry_step.h"
#include "layers/handle_drag.h"
#include "layers/layer_manager.h"
#include "layers/object_frame.h"
#include "layers/selection_handles.h"
#include "render/text_layout.h"
#include "support/canvas.h"
#include "support/steps.h"

#include <QTest>

#include <cmath>
#include <functional>
#include <numbers>

using namespace testing;
using selection_handles::Handle;

using MakeStep = std::function<StepPtr()>;
// Lets data tables carry a function that makes the object, so each row builds a fresh one when it
// runs and no row sees an object changed by another.
Q_DECLARE_METATYPE(MakeStep)
Q_DECLARE_METATYPE(Handle)

namespace {

// Angles are in radians here, as setRotation takes them.
constexpr double kQuarter = std::numbers::pi / 2;

// One layer of 300 x 300 holding the given steps.
struct Holding {
    LayerManager layers;

    // The layer holds the very pointers passed in, so a test can look at its own objects to see
    // what a drag did.
    explicit Holding(const StepList& steps) {
        layers.clearAndInitialize(300, 300);
        for (const StepPtr& step : steps)
            layers.appendStep(layers.layers().first(), step);
    }

    // Drags the grip of the objects' shared frame from its place by the offset (in the frame's
    // own axes) and lets go.
    void drag(const StepList& objects, Handle handle, QPointF localOffset,
              HandleDrag::Modifiers modifiers = {}) {
        // The frame is taken once, before the drag starts, and stays the reference for the whole
        // gesture even while the objects change.
        const ObjectFrame frame = object_frame::around(objects);
        const QPointF press = selection_handles::positionOf(handle, frame, 1);
        // The offset is added in the frame's axes and then turned into document coordinates. With
        // a frame turned by a quarter, a local (20, 10) becomes a pointer travel of (-10, 20).
        const QPointF pointer = frame.toDocument(frame.toLocal(press) + localOffset);
        HandleDrag drag(layers, objects, handle, frame, press);
        // follow only shows the change; finish with the same pointer and modifiers is what records
        // it.
        drag.follow(pointer, modifiers);
        drag.finish(pointer, modifiers);
    }
};

// Measures the straight distance between the points, not each coordinate by itself. Callers pass a
// wider tolerance where sizes are rounded.
bool near(QPointF a, QPointF b, double tolerance = 1e-6) {
    return QLineF(a, b).length() <= tolerance;
}

// The stroke paints beyond the radii of 60 and 30, so a frame worked out from the radii alone
// would be too small for this object.
StepPtr thickRing() {
    return makeRoundShape({150, 150}, 60, 30, 0xFF000000, PaintingStyle::stroke, 12);
}

// The lines differ in length and are aligned to their end, so the short one does not start at the
// left edge of the text's box.
StepPtr twoLineText(double rotation) {
    auto text = std::make_shared<TextEntryStep>(
        QPointF(), 0xFF000000, PaintingStyle::fill, 1, QStringLiteral("Wide first line\nshort"),
        TextLayout::defaultFontFamily(), 24, TextAlign::end, QPointF(80, 120));
    text->setRotation(rotation);
    return text;
}

} // namespace

class SelectionHandlesTest : public QObject {
    Q_OBJECT

private slots:
    void aGripAsksForFactorsAndAnAnchor_data();
    void aGripAsksForFactorsAndAnAnchor();
    void theFrameHoldsEveryPaintedPixel_data();
    void theFrameHoldsEveryPaintedPixel();
    void aResizeKeepsItsAnchorAndUndoesAtOnce_data();
    void aResizeKeepsItsAnchorAndUndoesAtOnce();
    void theTurningGripTurnsAboutTheCentre_data();
    void theTurningGripTurnsAboutTheCentre();
    void severalObjectsScaleInTheirSharedFrame();
    void aCancelledDragLeavesEverythingAsItWas();
};

// A frame of 100 x 50 at (0, 0); the grip is dragged by (20, 10) in the frame's axes.
void SelectionHandlesTest::aGripAsksForFactorsAndAnAnchor_data() {
    QTest::addColumn<double>("angle");
    QTest::addColumn<Handle>("handle");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<bool>("alt");
    QTest::addColumn<QPointF>("offset");
    QTest::addColumn<double>("sx");
    QTest::addColumn<double>("sy");
    QTest::addColumn<QPointF>("anchor");
    const QPointF by(20, 10);
    // Each factor is the new side over the old one: (100 + 20) / 100 and (50 + 10) / 50, both 1.2.
    // The corner opposite the grip is the anchor.
    QTest::newRow("bottom right") << 0.0 << Handle::bottomRight << false << false << by << 1.2
                                  << 1.2 << QPointF(0, 0);
    // From the top left the same travel points inwards, so the sides shrink to 80 and 40 and both
    // factors are 0.8.
    QTest::newRow("top left") << 0.0 << Handle::topLeft << false << false << by << 0.8 << 0.8
                              << QPointF(100, 50);
    // An edge grip changes one axis only: the 10 along the edge is ignored, and the anchor is the
    // middle of the opposite edge.
    QTest::newRow("right edge") << 0.0 << Handle::right << false << false << by << 1.2 << 1.0
                                << QPointF(0, 25);
    QTest::newRow("bottom edge") << 0.0 << Handle::bottom << false << false << by << 1.0 << 1.2
                                 << QPointF(50, 0);
    // The axes alone would give 120 / 100 = 1.2 and 70 / 50 = 1.4; with shift both take 1.4.
    QTest::newRow("proportional corner") << 0.0 << Handle::bottomRight << true << false
                                         << QPointF(20, 20) << 1.4 << 1.4 << QPointF(0, 0);
    // With shift an edge grip scales the other axis too. The anchor stays in the middle of the
    // left edge, so the height grows evenly up and down.
    QTest::newRow("proportional edge")
        << 0.0 << Handle::right << true << false << by << 1.2 << 1.2 << QPointF(0, 25);
    // With alt the centre stays fixed, so the travel counts against half a side: (50 + 20) / 50
    // and (25 + 10) / 25, both 1.4.
    QTest::newRow("about the centre")
        << 0.0 << Handle::bottomRight << false << true << by << 1.4 << 1.4 << QPointF(50, 25);
    // A travel of -300 on a width of 100 would give a factor of -2 and mirror the object; the
    // factor is held at 0.01 instead.
    QTest::newRow("never inside out") << 0.0 << Handle::right << false << false << QPointF(-300, 0)
                                      << 0.01 << 1.0 << QPointF(0, 25);
    // Turned a quarter about the frame's top-left corner: its right edge points down.
    QTest::newRow("turned frame") << kQuarter << Handle::bottomRight << false << false << by << 1.2
                                  << 1.2 << QPointF(0, 0);
    // The anchor is the local corner (100, 50). A quarter turn about (0, 0) takes (x, y) to (-y,
    // x), which puts it at (-50, 100) in the document.
    QTest::newRow("turned frame, top left")
        << kQuarter << Handle::topLeft << false << false << by << 0.8 << 0.8 << QPointF(-50, 100);
}

void SelectionHandlesTest::aGripAsksForFactorsAndAnAnchor() {
    QFETCH(double, angle);
    QFETCH(Handle, handle);
    QFETCH(bool, shift);
    QFETCH(bool, alt);
    QFETCH(QPointF, offset);
    const ObjectFrame frame{QRectF(0, 0, 100, 50), angle, QPointF(0, 0)};
    const QPointF press = selection_handles::positionOf(handle, frame, 1);
    // The pointer is set relative to the press, so the factors have to come from the travel since
    // then.
    const QPointF pointer = frame.toDocument(frame.toLocal(press) + offset);

    const auto scaling = selection_handles::scalingFor(handle, frame, press, pointer, {shift, alt});
    QTEST(scaling.sx, "sx");
    QTEST(scaling.sy, "sy");
    QFETCH(QPointF, anchor);
    // In the turned rows the anchor has been through a sine and a cosine, so it is compared by
    // distance to allow for rounding.
    QVERIFY(near(scaling.anchor, anchor, 1e-9));
}

void SelectionHandlesTest::theFrameHoldsEveryPaintedPixel_data() {
    QTest::addColumn<MakeStep>("make");
    // Marks the rows whose frame must also be tight. Turned frames cannot be checked that way,
    // because the painted bounds are measured along the document's axes.
    QTest::addColumn<bool>("upright");
    QTest::newRow("thick ring") << MakeStep(thickRing) << true;
    QTest::newRow("star tips") << MakeStep([] {
        auto star = std::make_shared<Star>(QPointF(150, 150), 0xFF000000, PaintingStyle::stroke,
                                           8.0, QList<QPointF>{{150, 150}}, 30, 90, 5);
        star->updatePath();
        return StepPtr(star);
    }) << true;
    QTest::newRow("turned star") << MakeStep([] {
        auto star = std::make_shared<Star>(QPointF(150, 150), 0xFF000000, PaintingStyle::stroke,
                                           8.0, QList<QPointF>{{150, 150}}, 30, 90, 5);
        star->setRotation(0.3);
        star->updatePath();
        return StepPtr(star);
    }) << false;
    QTest::newRow("turned ring") << MakeStep([] {
        StepPtr ring = thickRing();
        ring->setRotation(0.7);
        ring->updatePath();
        return ring;
    }) << false;
    // A text's frame is its lines' box, with room above and below the letters.
    QTest::newRow("two lines of text") << MakeStep([] { return twoLineText(0); }) << false;
    QTest::newRow("turned text") << MakeStep([] { return twoLineText(0.5); }) << false;
}

// Every painted pixel lies inside the frame, and an upright frame is no more than smoothing
// larger than what is painted.
void SelectionHandlesTest::theFrameHoldsEveryPaintedPixel() {
    QFETCH(MakeStep, make);
    QFETCH(bool, upright);
    const StepPtr step = make();
    const QImage painted = paintLayer({step}, nullptr, QSize(300, 300));
    const ObjectFrame frame = object_frame::of(*step);
    // One pixel of room on each side allows for edge smoothing, which can tint pixels just outside
    // the exact outline.
    const QRectF inside = frame.box.adjusted(-1, -1, 1, 1);
    for (int y = 0; y < painted.height(); ++y) {
        for (int x = 0; x < painted.width(); ++x) {
            // Even the faintest pixel counts. Its middle, half a pixel in from its corner, is
            // taken into the frame's axes, so the same test works for turned frames.
            if (qAlpha(painted.pixel(x, y)) > 0)
                QVERIFY2(inside.contains(frame.toLocal(QPointF(x + 0.5, y + 0.5))),
                         qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
        }
    }
    if (upright) {
        // The reverse check: the box must fit into the painted bounds grown by 3. Without it a
        // frame far too large would pass the loop above.
        const QRectF ink = QRectF(inkBounds(painted)).adjusted(-3, -3, 3, 3);
        QVERIFY2(ink.contains(frame.box), qPrintable(QStringLiteral("%1 %2 %3 %4")
                                                         .arg(frame.box.left())
                                                         .arg(frame.box.top())
                                                         .arg(frame.box.right())
                                                         .arg(frame.box.bottom())));
    }
}

void SelectionHandlesTest::aResizeKeepsItsAnchorAndUndoesAtOnce_data() {
    QTest::addColumn<MakeStep>("make");
    QTest::addColumn<Handle>("handle");
    QTest::addColumn<QPointF>("offset");
    QTest::addColumn<bool>("alt");
    // Where the anchor lies on the frame, as fractions of its width and height.
    QTest::addColumn<QPointF>("anchor");
    // Set for objects that scale by one factor for both sides, whatever the drag asks for. Their
    // rows drag by (40, 5), which is far from proportional.
    QTest::addColumn<bool>("even");
    // Wraps a maker so that its object comes out turned. The path is rebuilt after the angle has
    // been set.
    const auto turned = [](MakeStep make, double angle) {
        return MakeStep([make, angle] {
            StepPtr step = make();
            step->setRotation(angle);
            step->updatePath();
            return step;
        });
    };
    const MakeStep ring(thickRing);
    const MakeStep polygon([] { return StepPtr(makePolygon({150, 150})); });
    const MakeStep star([] { return StepPtr(makeStar({150, 150})); });
    QTest::newRow("ellipse, corner")
        << ring << Handle::bottomRight << QPointF(30, 20) << false << QPointF(0, 0) << false;
    QTest::newRow("turned ellipse, corner") << turned(ring, kQuarter) << Handle::bottomRight
                                            << QPointF(30, 20) << false << QPointF(0, 0) << false;
    QTest::newRow("turned polygon, top left")
        << turned(polygon, 0.4) << Handle::topLeft << QPointF(-20, -10) << false << QPointF(1, 1)
        << false;
    // The grip is on the left edge, so the anchor is the middle of the right one, at the fractions
    // (1, 0.5).
    QTest::newRow("ellipse, edge")
        << ring << Handle::left << QPointF(-25, 40) << false << QPointF(1, 0.5) << false;
    // With alt the centre is the anchor, at the fractions (0.5, 0.5), although a corner is
    // dragged.
    QTest::newRow("ellipse about its centre")
        << ring << Handle::topRight << QPointF(20, -10) << true << QPointF(0.5, 0.5) << false;
    QTest::newRow("star keeps its proportions")
        << star << Handle::bottomRight << QPointF(40, 5) << false << QPointF(0, 0) << true;
    QTest::newRow("turned text keeps its proportions")
        << MakeStep([] { return twoLineText(0.3); }) << Handle::bottomRight << QPointF(40, 5)
        << false << QPointF(0, 0) << true;
}

void SelectionHandlesTest::aResizeKeepsItsAnchorAndUndoesAtOnce() {
    QFETCH(MakeStep, make);
    QFETCH(Handle, handle);
    QFETCH(QPointF, offset);
    QFETCH(bool, alt);
    QFETCH(QPointF, anchor);
    QFETCH(bool, even);
    const StepPtr object = make();
    Holding h({object});
    const ObjectFrame frame = object_frame::of(*object);
    // Finds the same spot on either frame from the fractions, in the frame's own axes, and returns
    // it in document coordinates. For (1, 1) this is the bottom right corner, also when the frame
    // is turned.
    const auto onFrame = [&anchor](const ObjectFrame& f) {
        return f.toDocument(f.box.topLeft() +
                            QPointF(anchor.x() * f.box.width(), anchor.y() * f.box.height()));
    };

    h.drag({object}, handle, offset, {false, alt});

    const ObjectFrame after = object_frame::of(*object);
    QVERIFY(near(onFrame(after), onFrame(frame)));
    // Without this a drag that did nothing would pass, as an unchanged frame keeps its anchor too.
    QVERIFY(after.box.size() != frame.box.size());
    if (even) {
        // Both sides must have grown by nearly the same ratio; 0.02 is left for rounding of the
        // sizes.
        const double ratio = after.box.width() / frame.box.width();
        QVERIFY2(std::abs(after.box.height() / frame.box.height() - ratio) < 0.02,
                 qPrintable(QString::number(ratio)));
    }
    // One undo takes back the scale and the move that kept the anchor; undoing a scale divides
    // by its factors, as for the scale dialog, so whole-number sizes may end a unit smaller
    // (a star's two radii each).
    h.layers.undoDrawStep();
    const ObjectFrame undone = object_frame::of(*object);
    QVERIFY(near(undone.center(), frame.center(), 1));
    QVERIFY(std::abs(undone.box.width() - frame.box.width()) <= 2.5);
    QVERIFY(std::abs(undone.box.height() - frame.box.height()) <= 2.5);
    // The list is back to the object alone, so the one undo took off all the steps that the drag
    // had recorded.
    QCOMPARE(h.layers.layers().first()->steps().value(), StepList{object});
}

void SelectionHandlesTest::theTurningGripTurnsAboutTheCentre_data() {
    QTest::addColumn<MakeStep>("make");
    QTest::addColumn<double>("pointerAngle");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<double>("turned");
    const MakeStep ring(thickRing);
    const MakeStep text([] { return twoLineText(0); });
    // The grip starts straight above the centre, at -90 degrees.
    QTest::newRow("a quarter") << ring << 0.0 << false << kQuarter;
    // From -90 to -40 degrees the pointer has gone 50 degrees; with shift the turn is held at 45,
    // half of a quarter.
    QTest::newRow("50 degrees held at 45") << ring << -40.0 << true << kQuarter / 2;
    QTest::newRow("a text turns in place") << text << 0.0 << false << kQuarter;
}

void SelectionHandlesTest::theTurningGripTurnsAboutTheCentre() {
    QFETCH(MakeStep, make);
    QFETCH(double, pointerAngle);
    QFETCH(bool, shift);
    QFETCH(double, turned);
    const StepPtr object = make();
    Holding h({object});
    // Keeps the whole written-out state, as the objects themselves are changed by the finished
    // drag.
    const Json before = object->toJson();
    const ObjectFrame frame = object_frame::of(*object);
    const QPointF press = selection_handles::positionOf(Handle::turn, frame, 1);
    const double radians = pointerAngle * std::numbers::pi / 180;
    // Places the pointer by direction, 80 from the centre. As y points down, 0 degrees is to the
    // right, and going there from straight above is a positive quarter turn.
    const QPointF pointer = frame.center() + 80 * QPointF(std::cos(radians), std::sin(radians));

    HandleDrag drag(h.layers, {object}, Handle::turn, frame, press);
    drag.follow(pointer, {shift, false});
    drag.finish(pointer, {shift, false});

    QVERIFY(std::abs(object->rotation() - turned) < 1e-9);
    // A turn about another point would reach the same angle but carry the centre away, so the
    // place is checked as well.
    QVERIFY(near(object_frame::of(*object).center(), frame.center()));
    h.layers.undoDrawStep();
    // Undoing a turn must restore the state exactly, unlike undoing a resize, where a small
    // difference in size is allowed.
    QVERIFY(object->toJson() == before);
}

void SelectionHandlesTest::severalObjectsScaleInTheirSharedFrame() {
    // The casts give access to the radii and rely on makeRoundShape returning a RoundShape.
    const auto left =
        std::static_pointer_cast<RoundShape>(StepPtr(makeRoundShape({60, 60}, 20, 20, 0xFF000000)));
    const auto right = std::static_pointer_cast<RoundShape>(
        StepPtr(makeRoundShape({140, 100}, 20, 20, 0xFF000000)));
    Holding h({left, right});
    const StepList both{left, right};
    const QRectF before = object_frame::around(both).box;

    // Dragging by a quarter of the shared width gives the factor 1.25 whatever that width is, so
    // each radius of 20 becomes 25. The vertical radii and centres must not change.
    h.drag(both, Handle::right, QPointF(before.width() / 4, 0));

    QCOMPARE(left->radiusX(), 25.0);
    QCOMPARE(right->radiusX(), 25.0);
    QCOMPARE(left->radiusY(), 20.0);
    const QRectF after = object_frame::around(both).box;
    // The left edge is the anchor of the shared frame. Scaling each object about its own centre
    // would move this edge outwards.
    QVERIFY2(std::abs(after.left() - before.left()) < 1, qPrintable(QString::number(after.left())));
    QVERIFY(std::abs(after.width() - 1.25 * before.width()) < 1);
    QCOMPARE(left->center().y(), 60.0);

    // Both objects return with one undo, although each of them was scaled and moved.
    h.layers.undoDrawStep();
    QCOMPARE(left->center(), QPointF(60, 60));
    QCOMPARE(right->center(), QPointF(140, 100));
    QCOMPARE(right->radiusX(), 20.0);
}

// What the drag showed was only stand-ins: the objects and their places are untouched.
void SelectionHandlesTest::aCancelledDragLeavesEverythingAsItWas() {
    const StepPtr object = thickRing();
    Holding h({object});
    const Json before = object->toJson();
    const ObjectFrame frame = object_frame::of(*object);
    const QPointF press = selection_handles::positionOf(Handle::bottomRight, frame, 1);
    {
        // The inner block ends the drag without finish, so its destructor has to do the
        // cancelling.
        HandleDrag drag(h.layers, {object}, Handle::bottomRight, frame, press);
        drag.follow(press + QPointF(40, 40), {});
        QVERIFY(h.layers.layers().first()->steps().value().first() != object);
        QVERIFY(drag.shown().first()->toJson()["radiusX"].get<double>() > 60);
    }
    // Compares pointers: the original object is on the layer again, not an equal copy of it.
    QCOMPARE(h.layers.layers().first()->steps().value(), StepList{object});
    QVERIFY(object->toJson() == before);
    QCOMPARE(h.layers.layers().first()->steps().value().size(), 1);
}

// Starts a GUI application, unlike a guiless main, because laying out and painting text needs Qt's
// fonts.
QTEST_MAIN(SelectionHandlesTest)
#include "test_selection_handles.moc"
