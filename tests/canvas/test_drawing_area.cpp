/*
 * Sends mouse, key and touch input to a canvas and checks what becomes of it: the steps in the
 * layers, the saved flag, the signals, the cursor and the pixels. A press starts a step, moves
 * change it and the release ends it, so many tests look at the canvas at more than one of these
 * stages. The painting tests compare the canvas that lived through the input with one that paints
 * the same layers afresh, which shows leftovers of partial repaints. Points are in document units
 * and go through c.at() to become widget pixels, except where a handler is called directly or a
 * pixel is given outright. Where the saved flag is checked, markSaved() comes after the settings
 * are prepared, so that just the tested input can clear it.
 */
#include "canvas/drawing_area.h"
#include "drawing/image_loader.h"
#include "drawing/image_step.h"
#include "drawing/pen.h"
#include "drawing/round_shape.h"
#include "drawing/text_entry_step.h"
#include "layers/layer_manager.h"
#include "layers/step_factory.h"
#include "settings/drawing_settings.h"
#include "support/canvas_area.h"
#include "support/white_page.h"

#include <QPainter>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using testing::CanvasArea;
using testing::looksTheSame;

namespace {

// A picture file of one colour in dir.
QString pictureFile(const QTemporaryDir& dir, QColor color) {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(color);
    const QString path = dir.filePath(QStringLiteral("picture.png"));
    // An empty string reports that the file could not be written, so the caller has to check for
    // it. The file goes when dir does, so dir must live until the picture is decoded.
    return image.save(path) ? path : QString();
}

} // namespace

// The class has no members: a test builds its own canvas, and Qt Test runs it once for each row of
// the _data slot of the same name, so no row sees the steps of another. The image loader is the
// exception, one instance shared by the whole program.
class DrawingAreaTest : public QObject {
    Q_OBJECT

private slots:
    void aPressStartsAStepAndADragGrowsIt();
    void aQuickSecondStrokeIsASecondStep();
    void aDragSizesTheShape_data();
    void aDragSizesTheShape();
    void aClickPlacesTheShapeAtTheSettingsSize_data();
    void aClickPlacesTheShapeAtTheSettingsSize();
    void aDraggedShapeIsOneUndoableStep();
    void aModifierKeyChangesTheShapeAtOnce();
    void aDraggedShapeShowsAsItWillBePainted_data();
    void aDraggedShapeShowsAsItWillBePainted();
    void aLetterPicksItsTool_data();
    void aLetterPicksItsTool();
    void thePointerSaysWhatAPressDoes_data();
    void thePointerSaysWhatAPressDoes();
    void aPressWithoutTextOrPictureAsksForIt();
    void everyNewStepMarksTheDocumentUnsaved_data();
    void everyNewStepMarksTheDocumentUnsaved();
    void stepsGoToTheLastUnlockedLayer();
    void lockedLayersIgnorePresses();
    void aPressThatCannotDrawSaysWhy_data();
    void aPressThatCannotDrawSaysWhy();
    void otherButtonsAndDevicesDrawNothing();
    void whatIsDrawnShowsOnScreen();
    void thePipettePicksTheDrawnColour();
    void aFingerDrawsAfterRestingButASwipeDoesNot();
    void aHugeLayerIsShownAndPainted_data();
    void aHugeLayerIsShownAndPainted();
    void pressesOutsideEveryVisibleLayerDoNothing_data();
    void pressesOutsideEveryVisibleLayerDoNothing();
    void aPressBesideThePageDoesNotMoveThePlacedStep();
    void aPictureShowsOnceDecoded_data();
    void aPictureShowsOnceDecoded();
    void aDraggedTextLeavesNoGhost_data();
    void aDraggedTextLeavesNoGhost();
    void aGrowingStrokeShowsAsItWillBePainted_data();
    void aGrowingStrokeShowsAsItWillBePainted();
};

void DrawingAreaTest::aPressStartsAStepAndADragGrowsIt() {
    CanvasArea c;
    c.settings.setDrawingTool(DrawingTool::pen);
    // The handlers are called directly and take document points, so no conversion to pixels is
    // involved and the points come back exactly.
    c.area->onTapDown({10, 10}, QInputDevice::DeviceType::Mouse);
    c.area->onPanUpdate({12, 11});
    c.area->onPanUpdate({15, 13});
    const auto pen = std::dynamic_pointer_cast<Pen>(c.steps().last());
    QVERIFY(pen);
    QCOMPARE(pen->points(), (QList<QPointF>{{10, 10}, {12, 11}, {15, 13}}));
    // A pen's centre is its latest point, not the middle of the stroke.
    QCOMPARE(pen->center(), QPointF(15, 13));

    // The first stroke has had no release. The new press must still begin a step of its own
    // instead of adding to the one before.
    c.drag({50, 50}, {{80, 50}, {100, 70}});
    QCOMPARE(c.steps().size(), 2);
    QCOMPARE(std::static_pointer_cast<Pen>(c.steps().last())->points(),
             (QList<QPointF>{{50, 50}, {80, 50}, {100, 70}}));
}

void DrawingAreaTest::aQuickSecondStrokeIsASecondStep() {
    CanvasArea c;
    c.settings.setDrawingTool(DrawingTool::pen);
    c.drag({20, 20}, {{60, 20}});
    c.drag({20, 80}, {{60, 80}});
    QCOMPARE(c.steps().size(), 2);
    // Compares the pointers, so one object listed twice would fail here even though the count is
    // two.
    QVERIFY(c.steps()[0] != c.steps()[1]);
    QCOMPARE(std::static_pointer_cast<Pen>(c.steps()[1])->points().first(), QPointF(20, 80));
}

namespace {

// A drag's move with keys held, which QTest's own moves cannot give.
void moveWith(QWidget* area, QPoint to, Qt::KeyboardModifiers modifiers) {
    // A mouse move has no button of its own, hence NoButton; the left button in the held buttons
    // is what makes it a drag. The event is handled before sendEvent() returns.
    QMouseEvent move(QEvent::MouseMove, to, area->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                     modifiers);
    QApplication::sendEvent(area, &move);
}

// Press, moves and release all carry the same modifiers, so the shape does not change its rule at
// the end. The release is at the last point of through, which must not be empty.
void dragWith(CanvasArea& c, QPointF from, QList<QPointF> through,
              Qt::KeyboardModifiers modifiers) {
    QTest::mousePress(c.area.get(), Qt::LeftButton, modifiers, c.at(from));
    for (QPointF p : through)
        moveWith(c.area.get(), c.at(p), modifiers);
    QTest::mouseRelease(c.area.get(), Qt::LeftButton, modifiers, c.at(through.last()));
}

// A red disc under what a test draws, filling most of the page.
void addDisc(CanvasArea& c) {
    // An ellipse covering x from 40 to 160 and y from 25 to 125. Shapes drawn over it show whether
    // a repaint brings back what lies underneath, which an empty page could hide.
    auto disc = std::make_shared<RoundShape>(QPointF(100, 75), 0xFFFF0000, PaintingStyle::fill, 1.0,
                                             60, 50);
    disc->updatePath();
    c.layers.layers().first()->addStep(disc);
}

// Steps are compared by the text of their saved form, so two separate objects count as equal when
// they would be written to a document alike.
QString jsonOf(const StepPtr& step) {
    return QString::fromStdString(step->toJson().dump());
}

// Where a step's outline lies, its contour's included.
QRectF outlineOf(const StepPtr& step) {
    // The contour lies beside the step's own path and may be absent. Leaving it out would make the
    // outline too small for the tools that draw one.
    const QRectF body = step->path().boundingRect();
    return step->contour() ? body | step->contour()->path().boundingRect() : body;
}

// The two pictures with the label beside the pointer blanked out, which a fresh canvas lacks.
QImage withoutLabel(QImage image, const QRect& label) {
    // The image is a copy, so the caller's picture stays as it was. The painter is a temporary
    // that ends with this statement, before the image is returned.
    QPainter(&image).fillRect(label, Qt::black);
    return image;
}

} // namespace

void DrawingAreaTest::aDragSizesTheShape_data() {
    QTest::addColumn<DrawingTool>("tool");
    QTest::addColumn<QPointF>("from");
    QTest::addColumn<QPointF>("to");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QRectF>("box");
    const Qt::KeyboardModifiers none;
    QTest::newRow("ellipse down and right") << DrawingTool::roundShape << QPointF(40, 40)
                                            << QPointF(100, 80) << none << QRectF(40, 40, 60, 40);
    QTest::newRow("ellipse up and left") << DrawingTool::roundShape << QPointF(100, 80)
                                         << QPointF(40, 40) << none << QRectF(40, 40, 60, 40);
    // The drag covers 60 by 20, and Shift makes both sides as long as the longer one. The corner
    // at the press stays put, so the box grows up from y = 80 to y = 20 instead of stopping at the
    // pointer's 60.
    QTest::newRow("circle with Shift")
        << DrawingTool::roundShape << QPointF(100, 80) << QPointF(40, 60)
        << Qt::KeyboardModifiers(Qt::ShiftModifier) << QRectF(40, 20, 60, 60);
    // With Ctrl the press is the centre. The pointer ends 30 right and 20 below it, and the same
    // distance is added on the other side: x from 70 - 30 to 70 + 30, y from 60 - 20 to 60 + 20.
    QTest::newRow("ellipse from its centre with Ctrl")
        << DrawingTool::roundShape << QPointF(70, 60) << QPointF(100, 80)
        << Qt::KeyboardModifiers(Qt::ControlModifier) << QRectF(40, 40, 60, 40);
    QTest::newRow("polygon up and right") << DrawingTool::polygon << QPointF(40, 100)
                                          << QPointF(120, 40) << none << QRectF(40, 40, 80, 60);
    QTest::newRow("line up and left") << DrawingTool::line << QPointF(150, 120) << QPointF(90, 40)
                                      << none << QRectF(90, 40, 60, 80);
}

// The shape fills the box the drag covers, whichever way it goes, and its size is its own.
void DrawingAreaTest::aDragSizesTheShape() {
    QFETCH(DrawingTool, tool);
    QFETCH(QPointF, from);
    QFETCH(QPointF, to);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QRectF, box);
    CanvasArea c;
    c.settings.setNumberOfSides(4);
    c.settings.setDrawingTool(tool);
    // The move to the halfway point first gives the shape a smaller size, so a shape that kept its
    // first size would fail the check of the box.
    dragWith(c, from, {(from + to) / 2, to}, modifiers);
    QCOMPARE(c.steps().size(), 1);
    const QRectF outline = outlineOf(c.steps().last());
    // Edges are compared and not sizes, so a shape of the right size in the wrong place fails too.
    // One unit of play is left on every edge.
    QVERIFY2(std::abs(outline.left() - box.left()) <= 1 &&
                 std::abs(outline.top() - box.top()) <= 1 &&
                 std::abs(outline.right() - box.right()) <= 1 &&
                 std::abs(outline.bottom() - box.bottom()) <= 1,
             qPrintable(QString("%1 %2 %3 %4")
                            .arg(outline.x())
                            .arg(outline.y())
                            .arg(outline.width())
                            .arg(outline.height())));
    // The release ends the step in progress and takes away the size shown beside the pointer.
    QVERIFY(!c.area->currentStep());
    QVERIFY(c.area->sizeLabel().isEmpty());
}

void DrawingAreaTest::aClickPlacesTheShapeAtTheSettingsSize_data() {
    QTest::addColumn<DrawingTool>("tool");
    QTest::addColumn<QList<QPointF>>("moves");
    // Presses are at (80, 60), so this is three pixels of movement, just under the limit of four.
    // In outAndBack the pointer goes some 70 pixels away but is let go at (81, 62), about 2.2 from
    // the press, which is still a click.
    const QList<QPointF> twitch{{83, 60}};
    // Out and back: what counts is where the pointer is let go.
    const QList<QPointF> outAndBack{{140, 100}, {81, 62}};
    QTest::newRow("ellipse") << DrawingTool::roundShape << twitch;
    QTest::newRow("polygon") << DrawingTool::polygon << twitch;
    QTest::newRow("star") << DrawingTool::star << twitch;
    QTest::newRow("line") << DrawingTool::line << twitch;
    QTest::newRow("ellipse, out and back") << DrawingTool::roundShape << outAndBack;
    QTest::newRow("star, out and back") << DrawingTool::star << outAndBack;
}

// Less than four pixels of movement is a click: the shape takes the settings' size.
void DrawingAreaTest::aClickPlacesTheShapeAtTheSettingsSize() {
    QFETCH(DrawingTool, tool);
    QFETCH(QList<QPointF>, moves);
    CanvasArea c;
    c.settings.setDrawingTool(tool);
    c.drag({80, 60}, moves);
    QCOMPARE(c.steps().size(), 1);
    // The expected step is built at the press point (80, 60), so the shape must not shift to where
    // the pointer was let go. The drawn shape goes through the drag code and the expected one does
    // not, yet both have to save alike.
    QCOMPARE(jsonOf(c.steps().last()), jsonOf(step_factory::createStep(c.settings, {80, 60})));
}

// However long the drag, the shape is one step, undone and redone whole.
void DrawingAreaTest::aDraggedShapeIsOneUndoableStep() {
    CanvasArea c;
    c.settings.setPaintingStyle(PaintingStyle::fill);
    c.settings.setDrawingTool(DrawingTool::star);
    // Choosing the style and the tool comes before this, so the unsaved state checked below is the
    // drag's doing.
    c.settings.markSaved();
    c.drag({100, 75}, {{120, 80}, {60, 20}, {150, 140}, {40, 30}});
    QCOMPARE(c.steps().size(), 1);
    const QString drawn = jsonOf(c.steps().last());
    // Of the four moves just the last one counts: the star is the one made from the press at (100,
    // 75) and the end at (40, 30), with nothing left of the points between.
    QCOMPARE(drawn, jsonOf(step_factory::createDraggedStep(c.settings, {100, 75}, {40, 30}, {})));
    QVERIFY(!c.settings.isSaved());
    // A single undo has to empty the layer. If every move had added a step, three would remain.
    c.layers.undoDrawStep();
    QVERIFY(c.steps().isEmpty());
    c.layers.redoDrawStep();
    QCOMPARE(c.steps().size(), 1);
    QCOMPARE(jsonOf(c.steps().last()), drawn);
}

// Shift and Ctrl change the shape the moment they are pressed or let go.
void DrawingAreaTest::aModifierKeyChangesTheShapeAtOnce() {
    CanvasArea c;
    c.settings.setDrawingTool(DrawingTool::roundShape);
    QTest::mousePress(c.area.get(), Qt::LeftButton, {}, c.at({40, 40}));
    QTest::mouseMove(c.area.get(), c.at({100, 60}));
    // Looks up the last step at every call, so the test does not depend on the canvas keeping the
    // same object while the shape changes.
    const auto radii = [&c] {
        const auto shape = std::static_pointer_cast<RoundShape>(c.steps().last());
        return QSizeF(shape->radiusX(), shape->radiusY());
    };
    // The drag covers 60 by 20, which gives radii of 30 and 10. Shift takes the longer side for
    // both, so the second radius becomes 30 with no pointer move in between.
    QCOMPARE(radii(), QSizeF(30, 10));
    QTest::keyPress(c.area.get(), Qt::Key_Shift);
    QCOMPARE(radii(), QSizeF(30, 30));
    // For a modifier key, QKeyEvent::modifiers() flips that key's own bit. The release therefore
    // has to carry Shift to read as let go, just as the press above carries nothing to read as
    // held.
    QTest::keyRelease(c.area.get(), Qt::Key_Shift, Qt::ShiftModifier);
    QCOMPARE(radii(), QSizeF(30, 10));
    QTest::mouseRelease(c.area.get(), Qt::LeftButton, {}, c.at({100, 60}));
    QCOMPARE(c.steps().size(), 1);
}

void DrawingAreaTest::aDraggedShapeShowsAsItWillBePainted_data() {
    QTest::addColumn<DrawingTool>("tool");
    QTest::addColumn<quint32>("color");
    QTest::addColumn<bool>("filled");
    // With an alpha of 0x80, a star painted twice over itself would come out stronger than a fresh
    // one, so repeated painting shows.
    QTest::newRow("translucent filled star") << DrawingTool::star << 0x800000FFu << true;
    // The outline is six wide and reaches beyond the path, so repainting just the path's own box
    // would leave its rim behind.
    QTest::newRow("wide outlined polygon") << DrawingTool::polygon << 0xFF00A000u << false;
    QTest::newRow("line") << DrawingTool::line << 0xFF0000FFu << false;
}

// Over a disc, a shape shrinks and grows with the drag: at every move the window shows what a
// fresh canvas paints, the size beside the pointer apart, and nothing of the sizes before.
void DrawingAreaTest::aDraggedShapeShowsAsItWillBePainted() {
    QFETCH(DrawingTool, tool);
    QFETCH(quint32, color);
    QFETCH(bool, filled);
    CanvasArea c;
    addDisc(c);
    c.settings.setColor(color);
    c.settings.setStrokeWidth(6);
    c.settings.setContourWidth(6);
    c.settings.setPaintingStyle(filled ? PaintingStyle::fill : PaintingStyle::stroke);
    c.settings.setNumberOfSides(5);
    c.settings.setDrawingTool(tool);
    QTest::mousePress(c.area.get(), Qt::LeftButton, {}, c.at({100, 75}));
    // From the press at (100, 75) the shape goes from large to small, over to the opposite side
    // and then up to the right, so at several moves it leaves pixels that have to be given back to
    // the disc or the page.
    for (QPointF p : {QPointF(180, 140), QPointF(120, 90), QPointF(20, 10), QPointF(150, 30)}) {
        QTest::mouseMove(c.area.get(), c.at(p));
        // The label's place is read anew at every move because it follows the pointer. The checks
        // that it exists come before the comparison, since blanking an empty area would hide
        // nothing and the pictures would differ for that reason.
        const QRect label = c.area->sizeLabelArea();
        QVERIFY(!c.area->sizeLabel().isEmpty());
        QVERIFY(!label.isEmpty());
        QCOMPARE(withoutLabel(c.shown(), label), withoutLabel(c.freshRender(), label));
    }
    QTest::mouseRelease(c.area.get(), Qt::LeftButton, {}, c.at({150, 30}));
    // With the drag over, the label must be gone too, so the last comparison covers the whole
    // picture with nothing blanked out.
    QVERIFY(c.area->sizeLabelArea().isEmpty());
    QCOMPARE(c.shown(), c.freshRender());
}

void DrawingAreaTest::aLetterPicksItsTool_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<DrawingTool>("tool");
    QTest::newRow("P") << int(Qt::Key_P) << DrawingTool::pen;
    QTest::newRow("E") << int(Qt::Key_E) << DrawingTool::eraser;
    QTest::newRow("O") << int(Qt::Key_O) << DrawingTool::roundShape;
    QTest::newRow("G") << int(Qt::Key_G) << DrawingTool::polygon;
    QTest::newRow("S") << int(Qt::Key_S) << DrawingTool::star;
    QTest::newRow("L") << int(Qt::Key_L) << DrawingTool::line;
    QTest::newRow("T") << int(Qt::Key_T) << DrawingTool::text;
    QTest::newRow("I") << int(Qt::Key_I) << DrawingTool::graphic;
    QTest::newRow("V") << int(Qt::Key_V) << DrawingTool::objectSelection;
    QTest::newRow("K") << int(Qt::Key_K) << DrawingTool::pipette;
}

// A letter picks its tool; with Ctrl it is another command's key, and during a drag the drag
// keeps the tool it began with.
void DrawingAreaTest::aLetterPicksItsTool() {
    QFETCH(int, key);
    QFETCH(DrawingTool, tool);
    CanvasArea c;
    // Starting with no tool makes each pick a visible change; if the letter's tool were already
    // set, a key that did nothing would pass.
    c.settings.setDrawingTool(DrawingTool::none);
    QTest::keyClick(c.area.get(), Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(c.settings.selectedTool(), DrawingTool::none);
    QTest::keyClick(c.area.get(), Qt::Key(key));
    QCOMPARE(c.settings.selectedTool(), tool);

    // The drag's tool must differ from the one the letter picks, or a switch during the drag could
    // not be told from none. O picks the ellipse, so that row drags a line; the others drag an
    // ellipse.
    c.settings.setDrawingTool(key == Qt::Key_O ? DrawingTool::line : DrawingTool::roundShape);
    const DrawingTool dragging = c.settings.selectedTool();
    QTest::mousePress(c.area.get(), Qt::LeftButton, {}, c.at({40, 40}));
    QTest::mouseMove(c.area.get(), c.at({90, 70}));
    QTest::keyClick(c.area.get(), Qt::Key(key));
    QCOMPARE(c.settings.selectedTool(), dragging);
    // The drag goes on after the key and must still end as one step, so the ignored letter may not
    // break it off either.
    QTest::mouseMove(c.area.get(), c.at({120, 100}));
    QTest::mouseRelease(c.area.get(), Qt::LeftButton, {}, c.at({120, 100}));
    QCOMPARE(c.steps().size(), 1);
}

void DrawingAreaTest::thePointerSaysWhatAPressDoes_data() {
    QTest::addColumn<DrawingTool>("tool");
    QTest::addColumn<Qt::CursorShape>("shape");
    QTest::newRow("pen") << DrawingTool::pen << Qt::CrossCursor;
    QTest::newRow("ellipse") << DrawingTool::roundShape << Qt::CrossCursor;
    QTest::newRow("line") << DrawingTool::line << Qt::CrossCursor;
    QTest::newRow("text") << DrawingTool::text << Qt::IBeamCursor;
    QTest::newRow("selection") << DrawingTool::objectSelection << Qt::ArrowCursor;
    QTest::newRow("pipette") << DrawingTool::pipette << Qt::BitmapCursor;
    QTest::newRow("eraser") << DrawingTool::eraser << Qt::BitmapCursor;
}

void DrawingAreaTest::thePointerSaysWhatAPressDoes() {
    QFETCH(DrawingTool, tool);
    QFETCH(Qt::CursorShape, shape);
    CanvasArea c;
    c.settings.setDrawingTool(tool);
    QCOMPARE(c.area->cursor().shape(), shape);
    if (tool != DrawingTool::eraser)
        return;
    // The eraser's ring is as wide as what it erases on the screen, at any zoom.
    const auto ringWidth = [&c] { return c.area->cursor().pixmap().width(); };
    // The width of 20 gives a picture of about 20 + 3 pixels at full size and 2 * 20 + 3 at zoom
    // 2: the ring grows with the zoom, the three extra pixels do not. One pixel of play is
    // allowed.
    c.settings.setEraserWidth(20);
    c.settings.notify();
    const int atFullSize = ringWidth();
    QVERIFY2(std::abs(atFullSize - 23) <= 1, qPrintable(QString::number(atFullSize)));
    c.area->navigation().zoomTo(2);
    QVERIFY2(std::abs(ringWidth() - 43) <= 1, qPrintable(QString::number(ringWidth())));
}

// A press with the text tool before there is a text asks for one; once given, it is placed
// where the press was, as one step.
void DrawingAreaTest::aPressWithoutTextOrPictureAsksForIt() {
    CanvasArea c;
    // The signal carries the document point of the press, so that whoever supplies the text or
    // picture can hand the same point to drawAt() afterwards.
    QSignalSpy wanted(c.area.get(), &DrawingArea::inputWanted);
    for (DrawingTool tool : {DrawingTool::text, DrawingTool::graphic}) {
        c.settings.setDrawingTool(tool);
        QTest::mouseClick(c.area.get(), Qt::LeftButton, {}, c.at({60, 50}));
        QCOMPARE(wanted.size(), 1);
        // takeFirst() also empties the spy, so the count starts at zero for the second tool. Its
        // count of one then also shows that drawAt() made no request of its own for the first
        // tool.
        QCOMPARE(wanted.takeFirst().first().toPointF(), QPointF(60, 50));
        QVERIFY(c.steps().isEmpty());
        // Without a text or picture drawAt() adds nothing, so the layer gets no empty step when
        // the request goes unanswered.
        c.area->drawAt({60, 50});
        QVERIFY(c.steps().isEmpty());
    }
    c.settings.setDrawingTool(DrawingTool::text);
    c.settings.setText("Hello");
    c.settings.markSaved();
    // Now that there is a text, the same call places it and finishes the step at once: no step is
    // left in progress that a release would have to end.
    c.area->drawAt({60, 50});
    QCOMPARE(c.steps().size(), 1);
    QCOMPARE(std::static_pointer_cast<TextEntryStep>(c.steps().last())->position(),
             QPointF(60, 50));
    QVERIFY(!c.settings.isSaved());
    QVERIFY(!c.area->currentStep());
    QCOMPARE(c.shown(), c.freshRender());
}

void DrawingAreaTest::everyNewStepMarksTheDocumentUnsaved_data() {
    QTest::addColumn<DrawingTool>("tool");
    QTest::addColumn<bool>("drag");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<bool>("unsaved");

    QTest::newRow("shape placed by a click")
        << DrawingTool::star << false << Qt::LeftButton << false << true;
    QTest::newRow("text placed by a click")
        << DrawingTool::text << false << Qt::LeftButton << false << true;
    QTest::newRow("stroke drawn by a drag")
        << DrawingTool::pen << true << Qt::LeftButton << false << true;
    QTest::newRow("no tool") << DrawingTool::none << false << Qt::LeftButton << false << false;
    // The pipette writes to the settings' colour, but the document is still saved afterwards: a
    // chosen colour is not part of what is drawn.
    QTest::newRow("colour picked")
        << DrawingTool::pipette << false << Qt::LeftButton << false << false;
    QTest::newRow("other button") << DrawingTool::star << false << Qt::RightButton << false
                                  << false;
    QTest::newRow("locked layer") << DrawingTool::star << false << Qt::LeftButton << true << false;
}

void DrawingAreaTest::everyNewStepMarksTheDocumentUnsaved() {
    QFETCH(DrawingTool, tool);
    QFETCH(bool, drag);
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, locked);
    QFETCH(bool, unsaved);

    CanvasArea c;
    c.layers.layers().first()->setLocked(locked);
    // Given to every row so that the text tool has something to place; without a text the press
    // would ask for one instead of adding a step.
    c.settings.setText("Hi");
    c.settings.setDrawingTool(tool);
    c.settings.markSaved();
    if (drag)
        c.drag({40, 40}, {{70, 70}}, button);
    else
        QTest::mouseClick(c.area.get(), button, {}, c.at({40, 40}));
    // One column stands for both results: a row that leaves the document unsaved adds exactly one
    // step, and the others add none.
    QCOMPARE(c.steps().size(), unsaved ? 1 : 0);
    QCOMPARE(!c.settings.isSaved(), unsaved);
}

void DrawingAreaTest::stepsGoToTheLastUnlockedLayer() {
    CanvasArea c(3);
    // Layers count from the bottom, so this locks the top one. The two below are open and the step
    // must go to index 1, the upper of them.
    c.layers.layers()[2]->setLocked(true);
    c.settings.setDrawingTool(DrawingTool::line);
    // A drag without moves is a press and release on one spot.
    c.drag({10, 10}, {});
    QCOMPARE(c.steps(1).size(), 1);
    QVERIFY(c.steps(0).isEmpty());
    QVERIFY(c.steps(2).isEmpty());
    // Passing a locked layer over must not unlock it.
    QVERIFY(c.layers.layers()[2]->isLocked());
}

void DrawingAreaTest::lockedLayersIgnorePresses() {
    CanvasArea c(2);
    // With no open layer left there is none to fall back on: the stroke is dropped, and the locks
    // stay as they were.
    for (const LayerPtr& layer : c.layers.layers())
        layer->setLocked(true);
    c.settings.setDrawingTool(DrawingTool::pen);
    c.drag({10, 10}, {{50, 50}});
    QVERIFY(c.steps(0).isEmpty() && c.steps(1).isEmpty());
    QVERIFY(c.layers.layers()[1]->isLocked());
}

void DrawingAreaTest::aPressThatCannotDrawSaysWhy_data() {
    QTest::addColumn<DrawingTool>("tool");
    // Both lists give the bottom layer first and the top layer second. The steps column counts
    // over both layers together.
    QTest::addColumn<QList<bool>>("hidden");
    QTest::addColumn<QList<bool>>("locked");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("message");

    QTest::newRow("every layer locked")
        << DrawingTool::star << QList<bool>{false, false} << QList<bool>{true, true} << 0
        << "Every layer is locked. Unlock one in the Layer Manager to draw.";
    // The top layer is locked as well, but both are hidden, so the message speaks of hidden layers
    // alone. The mixed wording is for the next row, where one layer is out for each reason.
    QTest::newRow("every layer hidden")
        << DrawingTool::pen << QList<bool>{true, true} << QList<bool>{false, true} << 0
        << "Every layer is hidden. Show one in the Layer Manager to draw.";
    QTest::newRow("the shown layer locked, the open one hidden")
        << DrawingTool::text << QList<bool>{false, true} << QList<bool>{true, false} << 0
        << "Every layer is locked or hidden. Show or unlock one in the Layer Manager to draw.";
    // The shown layer below is open, yet it gets nothing. The target is the top open layer whether
    // shown or not, so the press is refused with a message of its own.
    QTest::newRow("drawing goes to a hidden layer above a shown open one")
        << DrawingTool::roundShape << QList<bool>{false, true} << QList<bool>{false, false} << 0
        << "The top open layer, which you draw on, is hidden. Show or lock it in the Layer "
           "Manager.";
    QTest::newRow("one layer shown and open") << DrawingTool::pen << QList<bool>{true, false}
                                              << QList<bool>{false, false} << 1 << QString();
    // Here the hidden layer is locked, so it is no target at all and the stroke goes to the layer
    // below, without a message.
    QTest::newRow("the open layer shown under a locked hidden one")
        << DrawingTool::pen << QList<bool>{false, true} << QList<bool>{false, true} << 1
        << QString();
    // Selecting adds no step, so it needs no open layer and gives no message.
    QTest::newRow("selecting on locked layers")
        << DrawingTool::objectSelection << QList<bool>{false, false} << QList<bool>{true, true} << 0
        << QString();
}

// A step drawn on a hidden layer would not be seen, so a hidden layer to draw on means no
// drawing. The message comes once, at the press, not again with every pointer move.
void DrawingAreaTest::aPressThatCannotDrawSaysWhy() {
    QFETCH(DrawingTool, tool);
    QFETCH(QList<bool>, hidden);
    QFETCH(QList<bool>, locked);
    QFETCH(int, steps);
    QFETCH(QString, message);
    CanvasArea c(2);
    for (int i = 0; i < 2; ++i) {
        const LayerPtr& layer = c.layers.layers()[i];
        layer->setLocked(locked[i]);
        // This call flips the state, so it hides a layer because new layers start out visible.
        if (hidden[i])
            c.layers.toggleVisibility(layer);
    }
    c.settings.setDrawingTool(tool);
    QSignalSpy messages(c.area.get(), &DrawingArea::messageRequested);

    QTest::mousePress(c.area.get(), Qt::LeftButton, {}, c.at({40, 40}));
    // Read right after the press, before any move, so a message that came just with the first move
    // would be missing here.
    QStringList told;
    for (const QList<QVariant>& arguments : messages)
        told << arguments.first().toString();
    QCOMPARE(told, message.isEmpty() ? QStringList() : QStringList{message});
    QTest::mouseMove(c.area.get(), c.at({60, 60}));
    QTest::mouseMove(c.area.get(), c.at({80, 80}));
    QTest::mouseRelease(c.area.get(), Qt::LeftButton, {}, c.at({80, 80}));
    // Moves and release must not bring more messages than the press did, neither after a refused
    // press nor during an accepted one.
    QCOMPARE(messages.size(), told.size());
    QCOMPARE(c.steps(0).size() + c.steps(1).size(), steps);
}

void DrawingAreaTest::otherButtonsAndDevicesDrawNothing() {
    CanvasArea c;
    c.settings.setDrawingTool(DrawingTool::roundShape);
    c.drag({40, 40}, {{60, 60}}, Qt::RightButton);
    QVERIFY(c.steps().isEmpty());
    // A stylus press starts no step, and the move after it has to cope with there being none to
    // grow.
    c.area->onTapDown({40, 40}, QInputDevice::DeviceType::Stylus);
    c.area->onPanUpdate({60, 60});
    QVERIFY(c.steps().isEmpty());
    c.settings.setDrawingTool(DrawingTool::none);
    c.drag({40, 40}, {{60, 60}});
    QVERIFY(c.steps().isEmpty());
}

void DrawingAreaTest::whatIsDrawnShowsOnScreen() {
    CanvasArea c;
    c.settings.setPaintingStyle(PaintingStyle::fill);
    c.settings.setColor(0xFFFF0000);
    c.settings.setDrawingTool(DrawingTool::roundShape);
    c.drag({50, 50}, {{150, 100}});
    QImage shown = c.area->grab().toImage();
    // The drag covers the box from (50, 50) to (150, 100), so its middle is inside the filled
    // ellipse, while the corner at (50, 50) is outside the curve and still shows the page.
    QCOMPARE(shown.pixelColor(c.at({100, 75})), QColor(Qt::red));
    const QColor background = shown.pixelColor(c.at({50, 50}));
    QVERIFY(background != QColor(Qt::red));
    // This position is in widget pixels, without c.at(): column 0 lies in the border beside the
    // page, which is black.
    QCOMPARE(shown.pixelColor(0, 20), QColor(Qt::black));

    // The undo has to reach the screen as well as the layer, so the former middle of the ellipse
    // must look like the bare page again.
    c.layers.undoDrawStep();
    shown = c.area->grab().toImage();
    QCOMPARE(shown.pixelColor(c.at({100, 75})), background);
}

void DrawingAreaTest::thePipettePicksTheDrawnColour() {
    CanvasArea c;
    c.settings.setPaintingStyle(PaintingStyle::fill);
    c.settings.setColor(0xFF00FF00);
    c.settings.setDrawingTool(DrawingTool::roundShape);
    c.drag({50, 50}, {});
    // Black replaces the drawing colour first, so the green read below can come from nothing but
    // the picture.
    c.settings.setColor(0xFF000000);
    c.settings.setDrawingTool(DrawingTool::pipette);
    // Set up after the last change to the settings, so it counts the pick alone: one notification,
    // not one for each part of the press.
    QSignalSpy spy(&c.settings, &Observable::changed);
    c.drag({50, 50}, {});
    QCOMPARE(c.settings.selectedColor(), 0xFF00FF00u);
    QCOMPARE(spy.count(), 1);
    // Nothing is drawn here, so the pick gives a colour with zero alpha and not the white of the
    // page.
    c.drag({150, 120}, {});
    QCOMPARE(c.settings.selectedColor(), 0x00000000u);
}

void DrawingAreaTest::aFingerDrawsAfterRestingButASwipeDoesNot() {
    CanvasArea c;
    c.settings.setDrawingTool(DrawingTool::pen);
    // The test owns the device it creates.
    const std::unique_ptr<QPointingDevice> finger(QTest::createTouchDevice());

    // A touch sequence sends its event when the temporary is destroyed at the end of the
    // statement, so each line is one event and the wait falls between press and first move.
    QTest::touchEvent(c.area.get(), finger.get()).press(0, c.at({20, 20}));
    // The finger has to rest longer than the canvas asks for before it takes a movement as
    // drawing. A shorter wait would turn this into the swipe tested below.
    QTest::qWait(200);
    QTest::touchEvent(c.area.get(), finger.get()).move(0, c.at({60, 20}));
    QTest::touchEvent(c.area.get(), finger.get()).move(0, c.at({80, 30}));
    QTest::touchEvent(c.area.get(), finger.get()).release(0, c.at({80, 30}));
    QCOMPARE(c.steps().size(), 1);
    QCOMPARE(std::static_pointer_cast<Pen>(c.steps().first())->points(),
             (QList<QPointF>{{20, 20}, {60, 20}, {80, 30}}));

    // The same gesture without the wait: the finger moves at once, so it counts as a swipe and the
    // number of steps stays at one.
    QTest::touchEvent(c.area.get(), finger.get()).press(0, c.at({20, 100}));
    QTest::touchEvent(c.area.get(), finger.get()).move(0, c.at({70, 100}));
    QTest::touchEvent(c.area.get(), finger.get()).release(0, c.at({70, 100}));
    QCOMPARE(c.steps().size(), 1);

    // A tap without rest or movement does draw, and its stroke starts where the finger touched.
    QTest::touchEvent(c.area.get(), finger.get()).press(0, c.at({150, 100}));
    QTest::touchEvent(c.area.get(), finger.get()).release(0, c.at({150, 100}));
    QCOMPARE(c.steps().size(), 2);
    QCOMPARE(std::static_pointer_cast<Pen>(c.steps().last())->points().first(), QPointF(150, 100));
}

void DrawingAreaTest::aHugeLayerIsShownAndPainted_data() {
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");

    // 1e9 still fits a 32-bit integer while 1e300 fits no integer type, so sizes must be limited
    // before they are turned into pixels. The third row is huge in one direction only, so width
    // and height have to be limited separately.
    QTest::newRow("1e9 square") << 1e9 << 1e9;
    QTest::newRow("1e300 square") << 1e300 << 1e300;
    QTest::newRow("1e9 wide, ordinary height") << 1e9 << 150.0;
}

// A size read from a document: the canvas shows it as far as a widget reaches, without
// keeping a picture of all of it.
void DrawingAreaTest::aHugeLayerIsShownAndPainted() {
    QFETCH(double, width);
    QFETCH(double, height);

    const auto disc = [](QPointF at) {
        auto shape = std::make_shared<RoundShape>(at, 0xFFFF0000, PaintingStyle::fill, 1.0, 20, 20);
        shape->updatePath();
        return shape;
    };
    // Layers and settings are declared before the page, so they are destroyed after it. The page
    // owns the area as its child, and the area works on both until it is deleted.
    LayerManager layers;
    layers.addLayer(
        std::make_shared<Layer>(StepList{disc({60, 40}), disc({5050, 120})}, width, height));
    DrawingSettings settings;
    testing::WhitePage page(QSize(300, 200));
    auto* area = new DrawingArea(layers, settings, &page);
    // Leaves ten pixels of the page on each side, so a position in the page's image is the area's
    // position plus the one inside the area.
    area->setGeometry(10, 10, 280, 180);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    // Far too large for the window, so it starts as small as a zoom goes.
    QCOMPARE(area->navigation().zoom(), ViewTransform::minZoom);
    area->navigation().showActualSize();
    QTRY_VERIFY(!area->isZoomSettling());
    area->navigation().scrollTo(QPointF(1, 1));
    QCOMPARE(area->canvasOrigin(), QPoint(1, 1));
    // Kept for the view scrolled to (1, 1), where it is (11, 11). It does not follow later
    // scrolls, so it holds again only after the view has gone back there.
    const QPoint origin = area->pos() + area->canvasOrigin();
    QCOMPARE(page.image().pixelColor(origin + QPoint(60, 40)), QColor(Qt::red));

    area->navigation().scrollTo(QPointF(-4950, 1));
    // The second disc is centred at (5050, 120). With this offset it appears at 5050 - 4950 = 100
    // and 120 + 1 = 121 inside the area, far past anything painted for the first view.
    QCOMPARE(page.image().pixelColor(area->pos() + QPoint(100, 121)), QColor(Qt::red));

    area->navigation().scrollTo(QPointF(1, 1));
    settings.setPaintingStyle(PaintingStyle::fill);
    settings.setColor(0xFF0000FF);
    settings.setDrawingTool(DrawingTool::roundShape);
    QTest::mouseClick(area, Qt::LeftButton, {}, area->canvasOrigin() + QPoint(200, 100));
    // Two discs came with the layer and the click adds the third step. The blue pixel then shows
    // that drawing on such a layer also reaches the window.
    QCOMPARE(layers.layers().first()->steps().value().size(), 3);
    QCOMPARE(page.image().pixelColor(origin + QPoint(200, 100)), QColor(Qt::blue));
}

void DrawingAreaTest::pressesOutsideEveryVisibleLayerDoNothing_data() {
    QTest::addColumn<DrawingTool>("tool");
    QTest::addColumn<QPointF>("press");
    QTest::addColumn<QSize>("secondLayer");
    QTest::addColumn<bool>("firstHidden");
    QTest::addColumn<bool>("secondHidden");
    QTest::addColumn<int>("steps");

    // An empty size means that no second layer is added.
    const QSize none(0, 0);
    const QSize larger(300, 250);
    QTest::newRow("stroke inside the page")
        << DrawingTool::pen << QPointF(100, 75) << none << false << false << 1;
    // The page covers x from 0 to 199 and y from 0 to 149, so this press is the last one that
    // counts as inside.
    QTest::newRow("stroke on the page's last pixel")
        << DrawingTool::pen << QPointF(199, 149) << none << false << false << 1;
    QTest::newRow("stroke beside the page")
        << DrawingTool::pen << QPointF(250, 50) << none << false << false << 0;
    QTest::newRow("shape below the page")
        << DrawingTool::star << QPointF(50, 200) << none << false << false << 0;
    QTest::newRow("text beside the page")
        << DrawingTool::text << QPointF(350, 280) << none << false << false << 0;
    // The press is outside the 200 x 150 page but inside the second layer of 300 x 250. It is
    // enough that one visible layer lies under it; the next row hides that layer and the same
    // press is refused.
    QTest::newRow("inside the larger second layer")
        << DrawingTool::star << QPointF(250, 200) << larger << false << false << 1;
    QTest::newRow("inside the larger second layer, hidden")
        << DrawingTool::star << QPointF(250, 200) << larger << false << true << 0;
    QTest::newRow("inside the page, the only layer hidden")
        << DrawingTool::star << QPointF(100, 75) << none << true << false << 0;
    QTest::newRow("every layer hidden")
        << DrawingTool::pen << QPointF(100, 75) << larger << true << true << 0;
}

// A restored page inside a larger canvas: a press beside it would add a step nobody sees.
void DrawingAreaTest::pressesOutsideEveryVisibleLayerDoNothing() {
    QFETCH(DrawingTool, tool);
    QFETCH(QPointF, press);
    QFETCH(QSize, secondLayer);
    QFETCH(bool, firstHidden);
    QFETCH(bool, secondHidden);
    QFETCH(int, steps);

    CanvasArea c(1, QSize(200, 150), QSize(402, 302));
    if (!secondLayer.isEmpty()) {
        c.layers.addLayer(
            std::make_shared<Layer>(StepList{}, secondLayer.width(), secondLayer.height()));
        c.layers.layers().last()->setVisible(!secondHidden);
    }
    c.layers.layers().first()->setVisible(!firstHidden);
    c.settings.setDrawingTool(tool);
    c.settings.markSaved();
    // Whether to draw is decided at the press: from the page's last pixel the drag ends at (219,
    // 159), beside the page, and the step still counts.
    c.drag(press, {press + QPointF(20, 10)});
    // Counts over all layers, since the step goes to the second layer where there is one.
    int made = 0;
    for (const LayerPtr& layer : c.layers.layers())
        made += layer->steps().value().size();
    QCOMPARE(made, steps);
    QCOMPARE(!c.settings.isSaved(), steps > 0);
}

void DrawingAreaTest::aPressBesideThePageDoesNotMoveThePlacedStep() {
    CanvasArea c(1, QSize(200, 150), QSize(402, 302));
    c.settings.setDrawingTool(DrawingTool::star);
    QTest::mouseClick(c.area.get(), Qt::LeftButton, {}, c.at({60, 60}));
    // This press is refused, so the moves after it have no step of their own. If the canvas still
    // held on to the star, they would pull it to (340, 100).
    c.drag({300, 60}, {{320, 80}, {340, 100}});
    QCOMPARE(c.steps().size(), 1);
    QCOMPARE(c.steps().first()->center(), QPointF(60, 60));
}

void DrawingAreaTest::aPictureShowsOnceDecoded_data() {
    QTest::addColumn<bool>("placedByClick");

    QTest::newRow("restored with the document") << false;
    QTest::newRow("placed by a click") << true;
}

// The canvas paints the picture empty while it decodes; the picture must appear without any
// other change to the layer, also after a later step has joined it to the cached picture.
void DrawingAreaTest::aPictureShowsOnceDecoded() {
    QFETCH(bool, placedByClick);

    QTemporaryDir dir;
    const QString path = pictureFile(dir, Qt::red);
    QVERIFY(!path.isEmpty());
    LayerManager layers;
    DrawingSettings settings;
    if (placedByClick) {
        layers.clearAndInitialize(200, 150);
    } else {
        // The picture spans (50, 50) to (90, 80), so its centre is 50 + 20 and 50 + 15. A click at
        // widget pixel (51, 51) places it in the same spot, which lets one pixel check serve both
        // rows.
        const auto picture = std::make_shared<ImageStep>(
            QPointF(70, 65), 0xFF000000, PaintingStyle::fill, 1.0, path, QPointF(50, 50), 40, 30);
        layers.addLayer(std::make_shared<Layer>(StepList{picture}, 200, 150));
    }
    DrawingArea area(layers, settings);
    // One pixel wider than the 200 x 150 page on every side, so widget pixels are document points
    // plus one.
    area.resize(202, 152);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    if (placedByClick) {
        settings.setImagePath(path);
        settings.setImageWidth(40);
        settings.setImageHeight(30);
        settings.setDrawingTool(DrawingTool::graphic);
        QTest::mouseClick(&area, Qt::LeftButton, {}, QPoint(51, 51));
        // The next step takes the picture, still empty, into the layer's cached picture.
        settings.setDrawingTool(DrawingTool::star);
        QTest::mouseClick(&area, Qt::LeftButton, {}, QPoint(150, 120));
    }
    QSignalSpy loaded(&ImageLoader::instance(), &ImageLoader::pictureLoaded);
    // Decoding goes on outside this test's own calls, so it waits for the loader to have nothing
    // pending. No setting or layer is touched after this, so the canvas has to repaint by itself.
    QTRY_VERIFY(!ImageLoader::instance().hasPending());

    const QImage shown = area.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The picture's centre (70, 65) in widget pixels.
    QCOMPARE(shown.pixelColor(QPoint(71, 66)), QColor(Qt::red));
    // This canvas is made after decoding has finished and paints the picture from the start. The
    // comparison also covers the star and what surrounds the picture.
    DrawingArea fresh(layers, settings);
    fresh.resize(area.size());
    QCOMPARE(shown, fresh.grab().toImage().convertToFormat(QImage::Format_RGB32));
}

void DrawingAreaTest::aDraggedTextLeavesNoGhost_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("family");
    QTest::addColumn<double>("size");
    QTest::addColumn<double>("rotation");

    // The rows vary what decides how much room a text takes: its lines, the width of its letters
    // and its turn. An area judged too small for any of them would leave parts of the text behind
    // when it moves.
    QTest::newRow("one line") << "Moving"
                              << "Roboto" << 30.0 << 0.0;
    QTest::newRow("lines of different widths, centred") << "a\nmuch wider line\nb"
                                                        << "Roboto" << 24.0 << 0.0;
    QTest::newRow("a wider family than the measuring one") << "WWW MMM"
                                                           << "DejaVu Sans Mono" << 30.0 << 0.0;
    QTest::newRow("turned") << "turned\ntext"
                            << "Roboto" << 28.0 << 1.2;
}

// Placing a text and dragging it across the canvas: every place it passed must show exactly
// what the layer now holds.
void DrawingAreaTest::aDraggedTextLeavesNoGhost() {
    QFETCH(QString, text);
    QFETCH(QString, family);
    QFETCH(double, size);
    QFETCH(double, rotation);

    CanvasArea c(1, QSize(400, 300), QSize(402, 302));
    c.settings.setText(text);
    c.settings.updateTextFont(family);
    c.settings.updateTextSize(size);
    c.settings.setDrawingTool(DrawingTool::text);
    QTest::mousePress(c.area.get(), Qt::LeftButton, {}, c.at({80, 80}));
    // The press has placed the text but the drag is still on, so the step can be reached and
    // turned by hand. No comparison is made until the next move has repainted it at its new angle.
    c.area->currentStep()->setRotation(rotation);
    for (QPointF p : {QPointF(140, 120), QPointF(200, 160), QPointF(260, 200)}) {
        QTest::mouseMove(c.area.get(), c.at(p));
        // Compared at every move and not just at the end, as a later repaint could cover what an
        // earlier one left behind.
        QCOMPARE(c.shown(), c.freshRender());
    }
    QTest::mouseRelease(c.area.get(), Qt::LeftButton, {}, c.at({260, 200}));
    QCOMPARE(c.shown(), c.freshRender());
}

void DrawingAreaTest::aGrowingStrokeShowsAsItWillBePainted_data() {
    QTest::addColumn<DrawingTool>("tool");
    QTest::addColumn<quint32>("color");
    QTest::addColumn<double>("width");
    QTest::addColumn<QList<QPointF>>("stroke");

    const QList<QPointF> zigzag{{20, 20},  {180, 40}, {30, 60}, {170, 130},
                                {100, 10}, {60, 140}, {150, 20}};
    // The last segment repaints a band that the first one's width reaches into from outside.
    const QList<QPointF> hairpin{{20, 60}, {180, 60}, {180, 110}, {20, 110}};
    // Where a half transparent stroke crosses itself, a whole one has the same strength
    // throughout. Painting segment upon segment would darken the joins and crossings, and this row
    // would show it.
    QTest::newRow("translucent wide pen") << DrawingTool::pen << 0x800000FFu << 9.0 << zigzag;
    // In Qt a pen of width 0 is still painted one pixel wide, so the area to repaint cannot be
    // worked out from the width alone.
    QTest::newRow("hairline pen") << DrawingTool::pen << 0xFF000000u << 0.0 << zigzag;
    QTest::newRow("eraser") << DrawingTool::eraser << 0u << 12.0 << zigzag;
    QTest::newRow("wide pen turning back") << DrawingTool::pen << 0xFF0000FFu << 20.0 << hairpin;
}

// A stroke that crosses itself and turns sharp corners, over a filled disc: at every move
// the window shows what painting the whole stroke shows, joins and overlaps included, though
// it paints only the segments near the pointer.
void DrawingAreaTest::aGrowingStrokeShowsAsItWillBePainted() {
    QFETCH(DrawingTool, tool);
    QFETCH(quint32, color);
    QFETCH(double, width);
    QFETCH(QList<QPointF>, stroke);

    CanvasArea c;
    addDisc(c);
    c.settings.setColor(color);
    c.settings.setStrokeWidth(width);
    c.settings.setDrawingTool(tool);
    QTest::mousePress(c.area.get(), Qt::LeftButton, {}, c.at(stroke.first()));
    for (QPointF p : stroke.sliced(1)) {
        QTest::mouseMove(c.area.get(), c.at(p));
        // The window is read before updatePath(), so the picture is what the moves alone made it
        // show. The call then brings the step's path up to date for the fresh render, which paints
        // the stroke whole.
        const QImage shown = c.shown();
        c.area->currentStep()->updatePath();
        QVERIFY(looksTheSame(shown, c.freshRender()));
    }
    QTest::mouseRelease(c.area.get(), Qt::LeftButton, {}, c.at(stroke.last()));
    // No updatePath() by hand this time: after the release the canvas itself must have left the
    // step complete, so that a fresh render paints the same stroke.
    QVERIFY(looksTheSame(c.shown(), c.freshRender()));
}

QTEST_MAIN(DrawingAreaTest)
#include "test_drawing_area.moc"
