/*
 * Drives a canvas with synthetic mouse, wheel, pinch and key events at several zooms and checks
 * that pointer positions and document positions stay in step. Each test builds a ZoomedCanvas,
 * which zooms, scrolls and waits for the zoom to settle before input is sent. Document points go
 * through c.at() to become widget pixels; what comes back is read from the layer's steps, the
 * selection, the settings' colour, the navigation's transform or the painted picture. The
 * navigation's transform maps a document point to the screen as point times zoom plus offset, and
 * the numbers in the data rows are chosen from that.
 */
#include "drawing/line.h"
#include "drawing/move_step.h"
#include "drawing/pen.h"
#include "drawing/round_shape.h"
#include "support/canvas_area.h"
#include "support/steps.h"

#include <QTest>
#include <QWheelEvent>

using namespace testing;

namespace {

// The area is two pixels larger than the page each way, so at 100 % with offset (1, 1) one pixel
// is left on every side: 1 + 400 + 1 = 402.
constexpr QSize kPage(400, 300);
constexpr QSize kArea(402, 302);
constexpr quint32 kGreen = 0xFF00FF00;

// A canvas on a 400 x 300 page shown at zoom, document 0 at offset (as far as the page's
// margins let it), painted anew at that zoom.
struct ZoomedCanvas : CanvasArea {
    ZoomedCanvas(double zoom, QPointF offset) : CanvasArea(1, kPage, kArea) { show(zoom, offset); }

    // Zoom comes first: it changes the page's size on the screen and with it how far a scroll may
    // go, so an offset set earlier would be held to the limits of the old zoom.
    void show(double zoom, QPointF offset) {
        area->navigation().zoomTo(zoom);
        area->navigation().scrollTo(offset);
        settle();
    }

    // Runs the event loop until the canvas reports that the zoom has settled. On a timeout the
    // macro returns from this method, not from the test that called it; the failure is still
    // recorded.
    void settle() const { QTRY_VERIFY(!area->isZoomSettling()); }

    // Puts a step straight into the first layer without any pointer input, so a test can start
    // from a known shape whatever tool is set. The list is changed in place through edit(), and
    // notify() follows once the change is complete.
    void add(const StepPtr& step) {
        layers.layers().first()->steps().edit().append(step);
        layers.layers().first()->steps().notify();
    }
};

StepPtr greenDisc(QPointF centre, double radius) {
    auto disc =
        std::make_shared<RoundShape>(centre, kGreen, PaintingStyle::fill, 1.0, radius, radius);
    disc->updatePath();
    return disc;
}

// Qt counts 120 units of angle to one wheel notch, so 3 notches give 360 and -3 give -360. The
// pixel delta stays empty, as with a plain mouse wheel. sendEvent() returns after the event is
// handled, so the caller can check the zoom at once.
void turnWheel(QWidget* target, QPoint at, int notches, Qt::KeyboardModifiers modifiers) {
    QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, notches * 120), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
}

} // namespace

class CanvasZoomTest : public QObject {
    Q_OBJECT

private slots:
    // Shared by three tests through their own _data slots. Its name ends in _data, so Qt Test does
    // not run it as a test.
    void views_data();
    void drawingLandsWhereThePointerIs_data() { views_data(); }
    void drawingLandsWhereThePointerIs();
    void selectingAndDraggingWorkInDocumentUnits_data() { views_data(); }
    void selectingAndDraggingWorkInDocumentUnits();
    void theGrabDistanceIsMeasuredOnTheScreen_data();
    void theGrabDistanceIsMeasuredOnTheScreen();
    void thePipettePicksWhatIsShownUnderIt_data() { views_data(); }
    void thePipettePicksWhatIsShownUnderIt();
    void theScreenShowsWhatAFreshRenderShows_data();
    void theScreenShowsWhatAFreshRenderShows();
    void ctrlWheelZoomsAboutThePointer();
    void aPinchZoomsAboutTheFingers();
    void middleButtonAndSpaceDragThePage_data();
    void middleButtonAndSpaceDragThePage();
};

void CanvasZoomTest::views_data() {
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QPointF>("offset");
    QTest::newRow("25 %") << 0.25 << QPointF(1, 1);
    QTest::newRow("100 %") << 1.0 << QPointF(1, 1);
    // At 400 % this offset shows document x from 80 to 180.5 and y from 60 to 135.5 in the 402 x
    // 302 area. Points used with these rows have to lie in that window: (180, 120) lands on pixel
    // (400, 240), just inside.
    QTest::newRow("400 %, scrolled") << 4.0 << QPointF(-320, -240);
}

// A pen stroke drawn through screen points is stored at the document points they show.
void CanvasZoomTest::drawingLandsWhereThePointerIs() {
    QFETCH(double, zoom);
    QFETCH(QPointF, offset);
    ZoomedCanvas c(zoom, offset);
    c.settings.setDrawingTool(DrawingTool::pen);
    // Every coordinate is a multiple of 4, so at 25 % it falls on a whole pixel: (140, 100) is 35
    // and 25 pixels from the page's corner. Other values would be rounded on the way to the screen
    // and come back changed.
    const QList<QPointF> document{{100, 80}, {140, 100}, {180, 120}};
    QTest::mousePress(c.area.get(), Qt::LeftButton, {}, c.at(document[0]));
    for (QPointF p : document.sliced(1))
        QTest::mouseMove(c.area.get(), c.at(p));
    QTest::mouseRelease(c.area.get(), Qt::LeftButton, {}, c.at(document.last()));

    QCOMPARE(c.steps().size(), 1);
    const auto& pen = static_cast<const Pen&>(*c.steps().first());
    // The release repeats the last move's position, and the exact comparison also demands that it
    // adds no fourth point.
    QCOMPARE(pen.points(), document);
}

// Positions that fall on whole screen pixels at every zoom tried, so the pointer can be exact.
void CanvasZoomTest::selectingAndDraggingWorkInDocumentUnits() {
    QFETCH(double, zoom);
    QFETCH(QPointF, offset);
    ZoomedCanvas c(zoom, offset);
    const StepPtr disc = greenDisc({120, 88}, 10);
    c.add(disc);
    c.settings.setDrawingTool(DrawingTool::objectSelection);
    const QPoint from = c.at({120, 88});
    const QPoint to = c.at({160, 108});
    QTest::mousePress(c.area.get(), Qt::LeftButton, {}, from);
    // Checked between press and move: the press alone has to select the disc, or the drag would
    // have nothing to move.
    QCOMPARE(c.area->selection().object(), disc);
    QTest::mouseMove(c.area.get(), to);
    QTest::mouseRelease(c.area.get(), Qt::LeftButton, {}, to);

    // The drag adds a MoveStep to the layer beside the disc and also shifts the disc itself. The
    // shift is (40, 20) in document units at every zoom, which is 10 by 5 pixels at 25 % and 160
    // by 80 at 400 %.
    QCOMPARE(c.steps().size(), 2);
    const auto* move = dynamic_cast<const MoveStep*>(c.steps().last().get());
    QVERIFY(move);
    QCOMPARE(disc->center(), QPointF(160, 108));
}

// Ten screen pixels reach a line at any zoom: 2.5 document units at 400 %, 40 at 25 %.
void CanvasZoomTest::theGrabDistanceIsMeasuredOnTheScreen_data() {
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("screenDistance");
    QTest::addColumn<bool>("hit");
    // 8 and 12 lie on either side of the ten pixel reach. No reach fixed in document units could
    // pass all rows: 8 pixels at 25 % are 32 units and must hit, while 12 pixels at 400 % are 3
    // units and must miss.
    for (const double zoom : {0.25, 1.0, 4.0}) {
        const QByteArray name = QByteArray::number(zoom * 100) + " %";
        QTest::newRow(name + ", 8 pixels off") << zoom << 8 << true;
        QTest::newRow(name + ", 12 pixels off") << zoom << 12 << false;
    }
}

void CanvasZoomTest::theGrabDistanceIsMeasuredOnTheScreen() {
    QFETCH(double, zoom);
    QFETCH(int, screenDistance);
    QFETCH(bool, hit);
    ZoomedCanvas c(zoom, QPointF(-100, -100));
    c.add(makeLine({0, 40}));
    c.settings.setDrawingTool(DrawingTool::objectSelection);
    const QPoint onLine = c.at({60, 40});
    // The distance is added after the conversion to the screen, so it is in pixels, straight down
    // from a point on the line.
    QTest::mouseClick(c.area.get(), Qt::LeftButton, {}, onLine + QPoint(0, screenDistance));
    QCOMPARE(c.area->selection().object() != nullptr, hit);
}

void CanvasZoomTest::thePipettePicksWhatIsShownUnderIt() {
    QFETCH(double, zoom);
    QFETCH(QPointF, offset);
    ZoomedCanvas c(zoom, offset);
    c.add(greenDisc({120, 90}, 6));
    c.settings.setDrawingTool(DrawingTool::pipette);
    // (123, 92) is about 3.6 units from the disc's centre and inside its radius of 6; (140, 92) is
    // about 20 away and on the empty page, where the pick gives a fully transparent colour instead
    // of the page's white.
    QTest::mouseClick(c.area.get(), Qt::LeftButton, {}, c.at({123, 92}));
    QCOMPARE(c.settings.selectedColor(), kGreen);
    QTest::mouseClick(c.area.get(), Qt::LeftButton, {}, c.at({140, 92}));
    QCOMPARE(c.settings.selectedColor(), 0x00000000u);
}

// What the canvas shows after zooming, drawing and scrolling past its kept pictures equals
// what a canvas that has done nothing but show that view paints.
void CanvasZoomTest::theScreenShowsWhatAFreshRenderShows_data() {
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QPointF>("scrolledTo");
    // Whether the pictures have had the time to grow around the view before the scroll.
    QTest::addColumn<bool>("grown");
    QTest::newRow("200 %") << 2.0 << QPointF(-150, -100) << false;
    // At 200 % the page is 800 x 600, so this offset is 402 - 800 and 302 - 600: the far corner of
    // the page sits in the far corner of the area. The zoom before it left the offset at (-98,
    // -98), so the scroll covers 300 by 200 pixels.
    QTest::newRow("200 %, scrolled past the kept pictures") << 2.0 << QPointF(-398, -298) << false;
    QTest::newRow("200 %, scrolled within what grew") << 2.0 << QPointF(-330, -280) << true;
    QTest::newRow("50 %") << 0.5 << QPointF(1, 1) << false;
    // Zooming to 1600 % about (100, 100) leaves the offset at 100 - 99 * 16 = -1484 both ways.
    // This row scrolls about 200 pixels from there, the next one more than 1500, several widths of
    // the area.
    QTest::newRow("1600 %") << 16.0 << QPointF(-1700, -1300) << true;
    QTest::newRow("1600 %, far from where it was painted")
        << 16.0 << QPointF(-3200, -3040) << false;
}

void CanvasZoomTest::theScreenShowsWhatAFreshRenderShows() {
    QFETCH(double, zoom);
    QFETCH(QPointF, scrolledTo);
    QFETCH(bool, grown);
    ZoomedCanvas c(1.0, QPointF(1, 1));
    c.add(greenDisc({120, 90}, 30));
    c.add(makeStar({200, 150}));
    c.add(greenDisc({300, 200}, 90));
    c.area->navigation().zoomAbout(zoom, QPointF(100, 100));
    c.settle();
    c.settings.setDrawingTool(DrawingTool::pen);
    c.settings.setStrokeWidth(3);
    // Taken from the transform after the zoom, so the stroke begins in view in every row. At 1600
    // % its last point is 480 pixels right and 640 down from there, outside the area.
    const QPointF start = c.area->navigation().transform().toDocument(QPointF(150, 150));
    c.drag(start, {start + QPointF(20, 5), start + QPointF(30, 40)});
    if (grown)
        QTest::qWait(300);
    c.area->navigation().scrollTo(scrolledTo);
    // The picture is taken right after the scroll, with no wait between, so it holds what the
    // canvas can show at once.
    const QImage shown = c.shown();

    // Shares layers and settings with the first canvas but has no history of zooms or kept
    // pictures. It is never shown, and Qt holds a hidden widget's resize event back, so the
    // viewport is given by hand before zoom and scroll depend on it.
    DrawingArea fresh(c.layers, c.settings);
    fresh.resize(c.area->size());
    fresh.navigation().setViewport(fresh.size());
    fresh.navigation().zoomTo(zoom);
    fresh.navigation().scrollTo(scrolledTo);
    QTRY_VERIFY(!fresh.isZoomSettling());
    // Both canvases may limit the scroll; unless they end at the same offset, comparing the
    // pictures would say nothing.
    QCOMPARE(fresh.navigation().transform().offset(), c.area->navigation().transform().offset());
    const QImage expected = fresh.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY(looksTheSame(shown, expected));
}

void CanvasZoomTest::ctrlWheelZoomsAboutThePointer() {
    ZoomedCanvas c(1.0, QPointF(1, 1));
    const QPoint pointer(300, 200);
    // The document point under the pointer, (299, 199) at offset (1, 1). It has to stay within a
    // pixel of the pointer after the zoom.
    const QPointF held = c.area->navigation().transform().toDocument(pointer);
    turnWheel(c.area.get(), pointer, 3, Qt::ControlModifier);
    QVERIFY(c.area->navigation().zoom() > 1.9);
    const QPointF shownAt = c.area->navigation().transform().toScreen(held);
    QVERIFY(QLineF(shownAt, pointer).length() <= 1);
    turnWheel(c.area.get(), pointer, -3, Qt::ControlModifier);
    QCOMPARE(c.area->navigation().zoom(), 1.0);
    // Without Ctrl the canvas leaves the wheel to whoever scrolls it.
    turnWheel(c.area.get(), pointer, 1, Qt::NoModifier);
    QCOMPARE(c.area->navigation().zoom(), 1.0);
}

void CanvasZoomTest::aPinchZoomsAboutTheFingers() {
    ZoomedCanvas c(1.0, QPointF(1, 1));
    const QPointF fingers(250, 120);
    const QPointF held = c.area->navigation().transform().toDocument(fingers);
    for (int i = 0; i < 4; ++i) {
        QNativeGestureEvent pinch(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(),
                                  2, fingers, fingers, c.area->mapToGlobal(fingers), 0.5,
                                  QPointF());
        QApplication::sendEvent(c.area.get(), &pinch);
    }
    // Each event carries 0.5, which multiplies the zoom by 1.5. Four of them give 5.0625; adding
    // the values up instead would give 3.
    QCOMPARE(c.area->navigation().zoom(), 1.5 * 1.5 * 1.5 * 1.5);
    const QPointF shownAt = c.area->navigation().transform().toScreen(held);
    QVERIFY(QLineF(shownAt, fingers).length() <= 1);
}

void CanvasZoomTest::middleButtonAndSpaceDragThePage_data() {
    QTest::addColumn<bool>("withSpace");
    QTest::newRow("middle button") << false;
    QTest::newRow("Space and the primary button") << true;
}

void CanvasZoomTest::middleButtonAndSpaceDragThePage() {
    QFETCH(bool, withSpace);
    // At 400 % the page is 1600 x 1200, so this offset leaves room to drag in every direction and
    // the page's limits do not cut the movement short.
    ZoomedCanvas c(4.0, QPointF(-400, -400));
    c.settings.setDrawingTool(DrawingTool::pen);
    const QPointF before = c.area->navigation().transform().offset();
    const Qt::MouseButton button = withSpace ? Qt::LeftButton : Qt::MiddleButton;
    c.area->setFocus();
    if (withSpace)
        QTest::keyPress(c.area.get(), Qt::Key_Space);
    QTest::mousePress(c.area.get(), button, {}, QPoint(200, 200));
    QTest::mouseMove(c.area.get(), QPoint(230, 180));
    // The release is away from the last move on purpose: the page follows moves, so the offset
    // changes by (230, 180) - (200, 200) = (30, -20), and the release point adds nothing.
    QTest::mouseRelease(c.area.get(), button, {}, QPoint(250, 150));
    if (withSpace)
        QTest::keyRelease(c.area.get(), Qt::Key_Space);

    QCOMPARE(c.area->navigation().transform().offset(), before + QPointF(30, -20));
    // The pen is the chosen tool, so a press or move that got through to drawing would leave a
    // stroke here.
    QVERIFY(c.steps().isEmpty());
    // Once Space is let go, the primary button draws again.
    QTest::mousePress(c.area.get(), Qt::LeftButton, {}, QPoint(200, 200));
    QTest::mouseMove(c.area.get(), QPoint(210, 200));
    QTest::mouseRelease(c.area.get(), Qt::LeftButton, {}, QPoint(210, 200));
    QCOMPARE(c.steps().size(), 1);
}

// The test class is declared in this source file, so the code moc generates for it is included
// below; without it the class has no meta-object and does not link.
QTEST_MAIN(CanvasZoomTest)
#include "test_canvas_zoom.moc"
