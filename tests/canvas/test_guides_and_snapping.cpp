/*
 * Drives a real, shown canvas view with mouse and key events and checks where guides, lines and
 * discs end up. GuidedCanvas builds the view around shared layers, settings, guides and snapping,
 * and its at() and documentAt() convert between document and screen positions, so the tests can
 * aim at a document point and predict the result. A drag is a press, one or more moves and a
 * release sent to the widget that took the press, either a ruler or the drawing area. The outcome
 * is read from the guide lists, the drawn steps, the caught position and the pixels of the
 * guideline overlay. The last test compares the screen itself with a forced repaint.
 */
#include "canvas/canvas_view.h"
#include "canvas/drawing_area.h"
#include "canvas/guide_dragging.h"
#include "canvas/guidelines_widget.h"
#include "canvas/ruler.h"
#include "dialog/guidelines_dialog.h"
#include "drawing/line.h"
#include "drawing/round_shape.h"
#include "layers/guidelines_provider.h"
#include "layers/layer_manager.h"
#include "layers/object_frame.h"
#include "settings/drawing_settings.h"
#include "settings/snap_setting.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>

#include <memory>

namespace {

// Expected snaps follow from this size: the centre line is at y = 150, the right edge at x = 400.
constexpr QSize kPage(400, 300);

// A canvas view on one 400 x 300 layer at a zoom, with its rulers and guides, shown so that it
// gets real events.
struct GuidedCanvas {
    // These four come before the view so that they are destroyed after it, as the view and its
    // area were handed references or pointers to them.
    LayerManager layers;
    DrawingSettings settings;
    GuidelinesProvider guides;
    SnapSetting snapping;
    DrawingArea* area;
    std::unique_ptr<CanvasView> view;

    explicit GuidedCanvas(double zoom = 1.0) {
        layers.clearAndInitialize(kPage.width(), kPage.height());
        area = new DrawingArea(layers, settings);
        view = std::make_unique<CanvasView>(area, guides, &snapping);
        view->resize(560, 460);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        // The zoom comes first and the scroll second, and the wait lets the zoom settle, because
        // later positions are computed from the transform and would be off if it still changed.
        area->navigation().zoomTo(zoom);
        area->navigation().scrollTo(QPointF(30, 30));
        QTRY_VERIFY(!area->isZoomSettling());
    }

    // Rounds to a whole screen pixel, so converting back need not give the same document point.
    // Where that matters, tests compare with documentAt() of the pixel they pressed.
    QPoint at(QPointF document) const {
        return area->navigation().transform().toScreen(document).toPoint();
    }
    QPointF documentAt(QPoint screen) const {
        return area->navigation().transform().toDocument(screen);
    }
    // Where an area position lies in a ruler.
    static QPoint in(const QWidget* ruler, const DrawingArea* area, QPoint position) {
        // The two widgets have different origins, so the way leads over global coordinates. The
        // result may lie outside the ruler, as it does for a drag that leaves it with the button
        // held.
        return ruler->mapFromGlobal(area->mapToGlobal(position));
    }
    const StepList& steps() const { return layers.layers().first()->steps().value(); }

    // Whether the guide lines show a column of the caught colour at x.
    bool showsCaughtColumn(int x) const {
        // Grabs the overlay alone, so nothing painted by the canvas below can pass for a
        // highlight. The column is an area position used unchanged in the overlay, and one pixel
        // at half height stands for the line.
        const QImage lines = view->guidelines()->grab().toImage();
        return lines.pixelColor(x, lines.height() / 2) == GuidelinesWidget::caughtColor();
    }
};

// A drag's move with keys held, which QTest's moves cannot carry.
void moveHolding(QWidget* widget, QPoint position, Qt::KeyboardModifiers modifiers) {
    // A move has no button of its own, so the first button is none and the second says that the
    // left one is held; without it the move would be a hover and not a drag.
    QMouseEvent move(QEvent::MouseMove, position, widget->mapToGlobal(position), Qt::NoButton,
                     Qt::LeftButton, modifiers);
    // Sent, not posted: the move has been handled when this returns, and checks may follow at
    // once.
    QApplication::sendEvent(widget, &move);
}

// Filled and with equal radii, so its left edge lies one radius left of the centre, which the
// snapping tests count on.
StepPtr disc(QPointF centre, double radius) {
    auto shape =
        std::make_shared<RoundShape>(centre, 0xFF00AA00, PaintingStyle::fill, 1.0, radius, radius);
    shape->updatePath();
    return shape;
}

} // namespace

class GuidesAndSnappingTest : public QObject {
    Q_OBJECT

private slots:
    void aLineBesideAGuideStartsOnIt_data();
    void aLineBesideAGuideStartsOnIt();
    void aDraggedDiscSnapsByItsEdgeToThePage_data();
    void aDraggedDiscSnapsByItsEdgeToThePage();
    void aGuideComesOutOfEachRuler();
    void letGoBackOverItsRulerAGuideIsNotPlaced();
    void aGuideDraggedOntoItsRulerIsRemoved();
    void escapePutsADraggedGuideBack();
    void aDraggedGuideSnapsUnlessAltIsHeld();
    void overAGuideThePointerShowsItCanBeDragged();
    void theScreenAfterDragsEqualsAFullRepaint();
};

// The press 5 screen pixels beside a vertical guide lands on it at every zoom, unless snapping
// is off or Alt is held; the guide shows in the highlight while it holds.
void GuidesAndSnappingTest::aLineBesideAGuideStartsOnIt_data() {
    QTest::addColumn<double>("zoom");
    QTest::addColumn<bool>("on");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("snaps");
    const Qt::KeyboardModifiers none;
    // Three zooms with three rows each. Five screen pixels are 2.5 document pixels at 200 % and 10
    // at 50 %, so the rows hold together only if the reach is measured on the screen.
    for (double zoom : {1.0, 2.0, 0.5}) {
        const QByteArray at = QByteArray::number(zoom * 100) + " %";
        QTest::newRow(at + ", snapping") << zoom << true << none << true;
        QTest::newRow(at + ", snapping off") << zoom << false << none << false;
        QTest::newRow(at + ", Alt held")
            << zoom << true << Qt::KeyboardModifiers(Qt::AltModifier) << false;
    }
}

void GuidesAndSnappingTest::aLineBesideAGuideStartsOnIt() {
    QFETCH(double, zoom);
    QFETCH(bool, on);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, snaps);
    GuidedCanvas c(zoom);
    c.guides.setVerticalGuidelines({100});
    c.snapping.setOn(on);
    c.settings.setDrawingTool(DrawingTool::line);
    const int guideColumn = c.at({100, 0}).x();
    // Five pixels is farther than the 3 from which aGuideDraggedOntoItsRulerIsRemoved takes hold
    // of a guide, so this press draws a line. Height 220 is well away from the page's centre and
    // bottom, which leaves y unsnapped.
    const QPoint press(guideColumn + 5, c.at({0, 220}).y());
    const QPoint end = c.at({260, 250});

    QTest::mousePress(c.area, Qt::LeftButton, modifiers, press);
    // Checked before any move: the press itself has to catch the guide and light it up.
    QCOMPARE(c.area->caught().x.has_value(), snaps);
    QCOMPARE(c.showsCaughtColumn(guideColumn), snaps);
    moveHolding(c.area, (press + end) / 2, modifiers);
    moveHolding(c.area, end, modifiers);
    QTest::mouseRelease(c.area, Qt::LeftButton, modifiers, end);
    // Letting go ends the highlight, in the state as well as in the overlay's pixels.
    QVERIFY(!c.area->caught().x);
    QVERIFY(!c.showsCaughtColumn(guideColumn));

    QCOMPARE(c.steps().size(), 1);
    // The cast gives null for another kind of step, so it is checked before use. The line's
    // center() is compared with the press, the point where the line began.
    const auto* line = dynamic_cast<const Line*>(c.steps().first().get());
    QVERIFY(line);
    // Exactly, where QCOMPARE would forgive a little.
    if (snaps)
        QVERIFY2(line->center().x() == 100.0,
                 qPrintable(QString::number(line->center().x(), 'g', 17)));
    else
        QCOMPARE(line->center().x(), c.documentAt(press).x());
    // Expected in each row, since snapping in x must leave y alone.
    QCOMPARE(line->center().y(), c.documentAt(press).y());
}

// The disc's painted edge, not its centre, lands on the page's left edge.
void GuidesAndSnappingTest::aDraggedDiscSnapsByItsEdgeToThePage_data() {
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("snaps");
    QTest::newRow("snapping") << Qt::KeyboardModifiers() << true;
    QTest::newRow("Alt held") << Qt::KeyboardModifiers(Qt::AltModifier) << false;
}

void GuidesAndSnappingTest::aDraggedDiscSnapsByItsEdgeToThePage() {
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, snaps);
    GuidedCanvas c;
    // The layer receives the same shared object, so the test can read the disc's position after
    // the drag and again after the undo.
    const StepPtr shape = disc({80, 100}, 30);
    c.layers.layers().first()->addStep(shape);
    c.settings.setDrawingTool(DrawingTool::objectSelection);
    // Its left edge 6 pixels right of the page's.
    const QPoint to = c.at({36, 110});
    // Grabbed at its centre, so without snapping the centre ends where the pointer does. At (36,
    // 110) the left edge is at 36 - 30 = 6, near enough to be pulled to 0, which puts the centre
    // at 30.
    QTest::mousePress(c.area, Qt::LeftButton, {}, c.at({80, 100}));
    moveHolding(c.area, c.at({60, 105}), modifiers);
    moveHolding(c.area, to, modifiers);
    QCOMPARE(c.area->caught().x.has_value(), snaps);
    QTest::mouseRelease(c.area, Qt::LeftButton, modifiers, to);

    const QRectF bounds = object_frame::of(*shape).bounds();
    if (snaps)
        QVERIFY2(qAbs(bounds.left()) < 1e-9, qPrintable(QString::number(bounds.left())));
    else
        QCOMPARE(shape->center(), QPointF(36, 110));
    QCOMPARE(shape->center().y(), 110.0);
    // A single undo takes the disc back to where the press found it, so the two moves and the snap
    // make up one step.
    c.layers.undoDrawStep();
    QCOMPARE(shape->center(), QPointF(80, 100));
}

// Pulled onto the page, each ruler's guide lands at the whole pixel let go on, and the
// guidelines dialog shows what was placed.
void GuidesAndSnappingTest::aGuideComesOutOfEachRuler() {
    GuidedCanvas c;
    Ruler* top = c.view->horizontalRuler();
    Ruler* left = c.view->verticalRuler();
    // Fractional on purpose: the pointer can only stand on a whole screen pixel, so the expected
    // values are computed from that pixel and not from these numbers.
    const QPoint onPage = c.at({123.4, 87.6});

    QTest::mousePress(top, Qt::LeftButton, {}, QPoint(onPage.x(), 10));
    QVERIFY(c.view->guideDragging()->isDragging());
    // The ruler took the press, so it keeps getting the drag's moves in its own coordinates even
    // when the pointer is over the page. The list holds the guide already during the drag, before
    // the release.
    QTest::mouseMove(top, GuidedCanvas::in(top, c.area, onPage));
    QCOMPARE(c.guides.horizontalGuidelines().value(), QList<int>{qRound(c.documentAt(onPage).y())});
    QTest::mouseRelease(top, Qt::LeftButton, {}, GuidedCanvas::in(top, c.area, onPage));
    QVERIFY(!c.view->guideDragging()->isDragging());

    QTest::mousePress(left, Qt::LeftButton, {}, QPoint(10, onPage.y()));
    QTest::mouseMove(left, GuidedCanvas::in(left, c.area, onPage));
    QTest::mouseRelease(left, Qt::LeftButton, {}, GuidedCanvas::in(left, c.area, onPage));

    const int y = qRound(c.documentAt(onPage).y());
    const int x = qRound(c.documentAt(onPage).x());
    // Still the one from the first drag: pulling a guide out of the left ruler changes the
    // vertical list and leaves this one as it was.
    QCOMPARE(c.guides.horizontalGuidelines().value(), QList<int>{y});
    QCOMPARE(c.guides.verticalGuidelines().value(), QList<int>{x});
    // Guides are no part of the drawing: nothing to save, nothing to undo.
    QVERIFY(c.settings.isSaved());
    QVERIFY(!c.layers.canUndo());
    // Built after the drags, so the fields show what it reads from the provider.
    GuidelinesDialog dialog(c.guides);
    QCOMPARE(dialog.findChild<QLineEdit*>("horizontalField")->text(), QString::number(y));
    QCOMPARE(dialog.findChild<QLineEdit*>("verticalField")->text(), QString::number(x));
}

void GuidesAndSnappingTest::letGoBackOverItsRulerAGuideIsNotPlaced() {
    GuidedCanvas c;
    Ruler* top = c.view->horizontalRuler();
    QTest::mousePress(top, Qt::LeftButton, {}, QPoint(100, 10));
    QTest::mouseMove(top, GuidedCanvas::in(top, c.area, c.at({100, 120})));
    QCOMPARE(c.guides.horizontalGuidelines().value().size(), 1);
    // Going back over the ruler takes the guide out of the list at once, and the release there
    // must not bring it back.
    QTest::mouseMove(top, QPoint(120, 12));
    QVERIFY(c.guides.horizontalGuidelines().value().isEmpty());
    QTest::mouseRelease(top, Qt::LeftButton, {}, QPoint(120, 12));
    QVERIFY(c.guides.horizontalGuidelines().value().isEmpty());
}

void GuidesAndSnappingTest::aGuideDraggedOntoItsRulerIsRemoved() {
    GuidedCanvas c;
    // Two guides, so that the check at the end tells removing the dragged one from emptying the
    // list.
    c.guides.setVerticalGuidelines({60, 250});
    c.settings.setDrawingTool(DrawingTool::pen);
    // Within 4 pixels of it, whatever the tool.
    const QPoint onGuide = c.at({250, 200}) + QPoint(3, 0);
    QTest::mousePress(c.area, Qt::LeftButton, {}, onGuide);
    // The area took the press and gets the whole drag, so the spot over the ruler has to be
    // expressed in the area's coordinates.
    const QPoint overRuler =
        c.area->mapFromGlobal(c.view->verticalRuler()->mapToGlobal(QPoint(12, onGuide.y())));
    QTest::mouseMove(c.area, onGuide - QPoint(100, 0));
    QTest::mouseMove(c.area, overRuler);
    QTest::mouseRelease(c.area, Qt::LeftButton, {}, overRuler);
    QCOMPARE(c.guides.verticalGuidelines().value(), QList<int>{60});
    // The pen is active but draws nothing: a press that takes hold of a guide does not reach the
    // tool.
    QVERIFY(c.steps().isEmpty());
}

void GuidesAndSnappingTest::escapePutsADraggedGuideBack() {
    GuidedCanvas c;
    c.guides.setHorizontalGuidelines({40, 90});
    c.area->setFocus();
    // Pressed 2 pixels above the guide. The guide then follows the pointer itself and does not
    // keep that distance: with the pointer at 230 it is at 230, not 232.
    const QPoint onGuide = c.at({200, 90}) - QPoint(0, 2);
    QTest::mousePress(c.area, Qt::LeftButton, {}, onGuide);
    QTest::mouseMove(c.area, c.at({200, 230}));
    QCOMPARE(c.guides.horizontalGuidelines().value(), (QList<int>{40, 230}));
    QTest::keyClick(c.area, Qt::Key_Escape);
    QCOMPARE(c.guides.horizontalGuidelines().value(), (QList<int>{40, 90}));
    QVERIFY(!c.view->guideDragging()->isDragging());
    // The button is still down after Escape. The rest of the drag must neither move the guide
    // again nor start a drawing, hence the checks of the list and the steps.
    QTest::mouseMove(c.area, c.at({200, 260}));
    QTest::mouseRelease(c.area, Qt::LeftButton, {}, c.at({200, 260}));
    QCOMPARE(c.guides.horizontalGuidelines().value(), (QList<int>{40, 90}));
    QVERIFY(c.steps().isEmpty());
}

// Let go 4 pixels above the page's centre line, the guide lands on it, shown in the highlight
// while it holds; with Alt it stays where it was let go.
void GuidesAndSnappingTest::aDraggedGuideSnapsUnlessAltIsHeld() {
    GuidedCanvas c;
    c.guides.setHorizontalGuidelines({40});
    const QPoint onGuide = c.at({200, 40});
    // The centre line is at 300 / 2 = 150, so 146 is 4 pixels above it at 100 %.
    const QPoint nearCentre = c.at({200, 146});
    QTest::mousePress(c.area, Qt::LeftButton, {}, onGuide);
    QTest::mouseMove(c.area, nearCentre);
    QCOMPARE(c.view->guidelines()->grab().toImage().pixelColor(5, c.at({0, 150}).y()),
             GuidelinesWidget::caughtColor());
    QTest::mouseRelease(c.area, Qt::LeftButton, {}, nearCentre);
    QCOMPARE(c.guides.horizontalGuidelines().value(), QList<int>{150});

    // The guide lies at 150 since the first drag, so it is grabbed there. Moving to 186 first
    // takes it clear of the centre line, and the way back to 146 then shows that Alt keeps it from
    // being caught.
    QTest::mousePress(c.area, Qt::LeftButton, {}, c.at({200, 150}));
    moveHolding(c.area, nearCentre + QPoint(0, 40), Qt::AltModifier);
    moveHolding(c.area, nearCentre, Qt::AltModifier);
    QTest::mouseRelease(c.area, Qt::LeftButton, Qt::AltModifier, nearCentre);
    QCOMPARE(c.guides.horizontalGuidelines().value(), QList<int>{146});
}

void GuidesAndSnappingTest::overAGuideThePointerShowsItCanBeDragged() {
    GuidedCanvas c;
    c.guides.setVerticalGuidelines({100});
    c.settings.setDrawingTool(DrawingTool::objectSelection);
    // A hover without a button, 2 pixels beside the guide. A vertical guide moves sideways, so the
    // horizontal split cursor is expected, and 50 pixels away the selection tool's arrow is back.
    QTest::mouseMove(c.area, c.at({100, 100}) + QPoint(2, 0));
    QCOMPARE(c.area->cursor().shape(), Qt::SplitHCursor);
    QTest::mouseMove(c.area, c.at({150, 100}));
    QCOMPARE(c.area->cursor().shape(), Qt::ArrowCursor);
}

// Guides and highlights repaint only the lines that change; what the screen shows after a guide
// dragged about, a line drawn with snapping and a disc moved must be what a full repaint shows.
void GuidesAndSnappingTest::theScreenAfterDragsEqualsAFullRepaint() {
    GuidedCanvas c(1.5);
    c.guides.setVerticalGuidelines({60, 200});
    c.guides.setHorizontalGuidelines({90});
    const StepPtr shape = disc({300, 200}, 25);
    c.layers.layers().first()->addStep(shape);
    // Reads the window from the screen after pending paints were handled. A widget's own grab()
    // would render it afresh and so hide a line that was not repainted. The common format makes
    // the images comparable.
    const auto shown = [&c] {
        QApplication::processEvents();
        return c.view->screen()
            ->grabWindow(c.view->winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    const auto matchesAFullRepaint = [&c, &shown] {
        // The order matters: the picture is taken as the drags left it, then both widgets are
        // painted in full and the screen is read again.
        const QImage before = shown();
        c.view->repaint();
        c.view->viewport()->repaint();
        return before == shown();
    };
    // The canvas repaints whole when it takes the focus.
    c.area->setFocus();
    // The picture is dropped; the call is there to get the focus repaint done, which would
    // otherwise cover up lines the drag failed to repaint.
    shown();

    QTest::mousePress(c.area, Qt::LeftButton, {}, c.at({60, 150}));
    // Passes close to the other guide, which is also the page's centre line (4 * 1.5 = 6 screen
    // pixels at 196), goes beyond it and returns, so that highlights come and go on the way.
    for (double x : {80.0, 140.0, 196.0, 250.0, 120.0})
        QTest::mouseMove(c.area, c.at({x, 150}));
    QTest::mouseRelease(c.area, Qt::LeftButton, {}, c.at({120, 150}));
    QVERIFY(matchesAFullRepaint());
    QCOMPARE(c.guides.verticalGuidelines().value(), (QList<int>{120, 200}));

    c.settings.setDrawingTool(DrawingTool::line);
    // 3 * 1.5 = 4.5 screen pixels from the guide at 200: close to it, yet the line tool gets the
    // press.
    QTest::mousePress(c.area, Qt::LeftButton, {}, c.at({203, 40}));
    QTest::mouseMove(c.area, c.at({230, 70}));
    // 2 * 1.5 = 3 screen pixels below the guide at 90, so the line's end is caught in y. The
    // screen is compared while the highlight holds and again after the release.
    QTest::mouseMove(c.area, c.at({250, 92}));
    QVERIFY(c.area->caught().y);
    QVERIFY(matchesAFullRepaint());
    QTest::mouseRelease(c.area, Qt::LeftButton, {}, c.at({250, 92}));
    QVERIFY(matchesAFullRepaint());

    c.settings.setDrawingTool(DrawingTool::objectSelection);
    QTest::mousePress(c.area, Qt::LeftButton, {}, c.at({300, 200}));
    QTest::mouseMove(c.area, c.at({320, 180}));
    // The disc's right edge would be at 372 + 25 = 397, 4.5 screen pixels short of the page's edge
    // at 400, which catches it.
    QTest::mouseMove(c.area, c.at({372, 140}));
    QVERIFY(c.area->caught().x);
    QTest::mouseRelease(c.area, Qt::LeftButton, {}, c.at({372, 140}));
    // Deselected first, so the comparison also covers what taking the selection away has to
    // repaint.
    c.area->clearSelection();
    QVERIFY(matchesAFullRepaint());
}

QTEST_MAIN(GuidesAndSnappingTest)
#include "test_guides_and_snapping.moc"
