/*
 * Drives the drawing application through its windows with mouse and key events, and checks its
 * drawing page by what reaches the models and the widgets. A typical test builds a Window, which
 * waits until the page has started, closes the greeting, acts on widgets looked up by type or
 * name, and compares steps, settings, zoom or focus. The set-up before a test function or data row
 * supplies the documents directory, the settings path and a recording telemetry backend. Windows
 * built one after another inside one test share that set-up, which is how the tests check what one
 * run leaves for the next.
 */
#include "canvas/canvas_view.h"
#include "canvas/drawing_area.h"
#include "canvas/ruler.h"
#include "canvas/zoom_box.h"
#include "dialog/dialog_frame.h"
#include "dialog/round_shape_pref_dialog.h"
#include "drawing/text_entry_step.h"
#include "file/document_writer.h"
#include "page/drawer_page.h"
#include "page/drawing_tool_box.h"
#include "page/info_dialog.h"
#include "page/info_page.h"
#include "page/lumatrace_application.h"
#include "page/my_drawing_app.h"
#include "platform/preferences.h"
#include "platform/telemetry.h"
#include "support/documents_dir.h"
#include "support/screenshot.h"
#include "support/steps.h"

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace testing;

namespace {

// Keeps telemetry reports in the order they arrive, so a test can ask for the first, the last or
// the number of screens. Telemetry owns the object once it is handed over; the tests read it
// through recorded_.
struct Recorded : telemetry::Backend {
    QStringList screens;
    QStringList fatal;
    void screenView(const QString& screen) override { screens << screen; }
    void fatalError(const QString& what) override { fatal << what; }
};

// An application window of 1280 x 720, started: its drawing page has run its start.
struct Window {
    MyDrawingApp app;

    Window() {
        // The size is set before show() because the start fits the canvas to the window: the 1223
        // x 522 expected further down follows from these 1280 x 720.
        app.setGeometry(10, 10, 1280, 720);
        app.show();
        QVERIFY(QTest::qWaitForWindowExposed(&app));
        // The start may finish after the window is exposed, so this polls while events are
        // processed. The page is tested first because page() can be null.
        QTRY_VERIFY(page() && page()->isStarted());
    }

    // Looks the page up at each call and gives null while another kind of page, such as the info
    // page, is current.
    DrawerPage* page() const { return qobject_cast<DrawerPage*>(app.currentPage()); }

    // Gets the first-time greeting out of the way of tests about something else.
    void dismissGreeting() {
        // The greeting may appear after the page has started, so it is waited for; clicking at
        // once could reach through a null pointer.
        QTRY_VERIFY(greeting() && greeting()->isVisible());
        QTest::mouseClick(greeting()->findChild<QPushButton*>("maybeLaterButton"), Qt::LeftButton);
        // Accepts a dialog that was destroyed as well as one that was only hidden. The lookup is
        // repeated on each poll, so no pointer to a deleted dialog is kept.
        QTRY_VERIFY(!greeting() || !greeting()->isVisible());
    }
    // Searches the whole widget tree under the application window and gives null when there is no
    // such dialog.
    InfoDialog* greeting() const { return app.findChild<InfoDialog*>(); }
    AppModels& models() { return app.models(); }
};

// A page with one polygon drawn and the pen chosen from the toolbox.
DrawingToolBox* choosePenOverAPolygon(Window& w) {
    w.dismissGreeting();
    // The step goes straight into the layer without any tool, so undo has something to take back
    // while the tool selection is left to the click on the pen.
    w.models().layerManager.layers().first()->addStep(makePolygon());
    DrawingToolBox* box = w.page()->toolBox();
    QTest::mouseClick(box->button("pen.svg"), Qt::LeftButton);
    return box;
}

// A drag on the canvas with real mouse events, in canvas positions.
void dragOnCanvas(DrawingArea* area, QPoint from, QPoint to) {
    // The origin turns canvas positions into positions in the area. It is added without scaling,
    // so the positions mean canvas units only at zoom 1.
    const QPoint origin = area->canvasOrigin();
    QTest::mousePress(area, Qt::LeftButton, {}, origin + from);
    // A move halfway and one at the end give the tool a path rather than a jump: from 100,100 to
    // 160,140 the first move goes to 130,120.
    QTest::mouseMove(area, origin + (from + to) / 2);
    QTest::mouseMove(area, origin + to);
    QTest::mouseRelease(area, Qt::LeftButton, {}, origin + to);
}

// Throws out of Qt's event delivery, as a faulty handler would. Just QEvent::User triggers it, so
// other events sent to the object are handled as usual.
class Thrower : public QObject {
public:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User)
            throw std::runtime_error("broken handler");
        return QObject::event(e);
    }
};

} // namespace

// Qt Test runs the private slots as tests in the order they are declared. It treats init and
// cleanup as the frame around a test function or data row, and a slot ending in _data as the
// source of rows for its namesake.
class DrawerPageTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void iconSizeFollowsTheShorterSide_data();
    void iconSizeFollowsTheShorterSide();
    void startFitsTheCanvasAndPlacesItAtTheOrigin();
    void theEmptyCanvasComesBeforeTheRestoredDocument();
    void aNewDocumentRestoresNothing();
    void aRestoredPageIsSizedLikeAnOpenedOne();
    void theGreetingUntilUnderstood();
    void learnMoreShowsTheInfoPageAndBackReturns();
    void menuEntriesOpenTheirPages_data();
    void menuEntriesOpenTheirPages();
    void aToolButtonPicksItsToolAndADoubleClickOpensItsSettings();
    void commandButtonsKeepTheTool();
    void lettersPickToolsOnTheCanvas();
    void aTextIsAskedForAndPlacedWhereThePressWas();
    void theBarAndTheDialogsAgree();
    void historyButtonsKeepTheTool();
    void keyboardUndoAndRedo();
    void anExceptionInAHandlerIsRecordedAndSurvived();
    void aPageLargerThanTheWindowScrolls();
    void zoomKeysAndTheZoomBox();
    void snappingSwitchesByKeyAndButtonAndIsKept();

private:
    // Both directories stay until the next init() replaces them or the test object goes, so they
    // outlive the windows a test builds.
    std::unique_ptr<DocumentsDir> docs_;
    std::unique_ptr<QTemporaryDir> settingsDir_;
    // Not owned: the telemetry backend holds the object. Meant to be read between init() and
    // cleanup().
    Recorded* recorded_ = nullptr;
};

void DrawerPageTest::init() {
    // The old directory is destroyed before the new one is built. Assigning alone would build the
    // new one first and then run the old one's destructor over its set-up.
    docs_.reset();
    docs_ = std::make_unique<DocumentsDir>();
    settingsDir_.reset();
    settingsDir_ = std::make_unique<QTemporaryDir>();
    // Sends user settings to the temporary directory. QSettings objects that already exist are not
    // affected by setPath(), so this has to come before a test builds its window.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir_->path());
    auto recorded = std::make_unique<Recorded>();
    // The plain pointer is taken before the move, because the unique_ptr is empty afterwards.
    recorded_ = recorded.get();
    telemetry::initialize(std::move(recorded));
}

void DrawerPageTest::cleanup() {
    telemetry::initialize();
    // Cleared along with the backend, so that a stale pointer is not left behind for code running
    // between tests.
    recorded_ = nullptr;
}

// The rows sit on both sides of two edges: 359 to 360 lifts the size from 30 to 34, and 1079 to
// 1080 from 54 to 58. The row for 700, with 42, shows that the size also grows between those
// edges.
void DrawerPageTest::iconSizeFollowsTheShorterSide_data() {
    QTest::addColumn<double>("side");
    QTest::addColumn<int>("size");
    QTest::newRow("359") << 359.0 << 30;
    QTest::newRow("360") << 360.0 << 34;
    QTest::newRow("700") << 700.0 << 42;
    QTest::newRow("1079") << 1079.0 << 54;
    QTest::newRow("1080") << 1080.0 << 58;
}

void DrawerPageTest::iconSizeFollowsTheShorterSide() {
    QFETCH(double, side);
    QFETCH(int, size);
    QCOMPARE(DrawerPage::iconSizeFor(side), size);
}

void DrawerPageTest::startFitsTheCanvasAndPlacesItAtTheOrigin() {
    Window w;
    // What the window leaves under the toolbox and the tool settings bar.
    QCOMPARE(w.page()->canvasSize(), QSizeF(1223, 522));
    // Still one layer: fitting gives the existing layer the canvas width instead of adding a
    // second layer.
    QCOMPARE(w.models().layerManager.layers().size(), 1);
    QCOMPARE(w.models().layerManager.layers().first()->width(), 1223.0);
    // Ruler thickness and room add up to 25 + 16 = 41. The guidelines have to start at the very
    // point where the canvas is shown, which is compared with the view below.
    QCOMPARE(w.models().guidelinesProvider.originPoint(), QPointF(41, 41));
    DrawingArea* area = w.page()->drawingArea();
    QVERIFY(area);
    // Beside the rulers, 25 pixels thick, with 16 pixels of room, and not zoomed.
    auto* view = w.page()->findChild<CanvasView*>();
    QCOMPARE(area->mapTo(view, area->canvasOrigin()), QPoint(41, 41));
    QCOMPARE(area->navigation().zoom(), 1.0);
    QCOMPARE(recorded_->screens.first(), QString("drawerPage"));
    w.dismissGreeting();
    // Taken after the greeting is gone, so that the dialog does not cover the page in the picture.
    QVERIFY(saveScreenshot(w.app, "drawer_page"));
}

void DrawerPageTest::theEmptyCanvasComesBeforeTheRestoredDocument() {
    // A manager separate from the application's own, so the application can learn of the sketch
    // only through what was stored.
    DocumentManager saved;
    document_writer::saveDocument(
        "sketch", {std::make_shared<Layer>(StepList{makePolygon()}, 400, 300)}, saved);

    // Declared before the application, so it is still alive if the layers signal a change while
    // the application is being destroyed.
    QList<QList<double>> seen;
    MyDrawingApp app;
    // Connected before show(), since the start itself is what is observed. Window cannot be used
    // here: its constructor returns only after the start has run.
    connect(&app.models().layerManager, &Observable::changed, this, [&] {
        QList<double> widths;
        for (const LayerPtr& layer : app.models().layerManager.layers())
            widths << layer->width();
        seen << widths;
    });
    app.setGeometry(10, 10, 1280, 720);
    app.show();
    QTRY_VERIFY(qobject_cast<DrawerPage*>(app.currentPage())->isStarted());

    // Comparing whole lists checks the number of layers too: one layer of the fitted width 1223 at
    // first, and one of the sketch's width 400 at the end.
    QCOMPARE(seen.first(), QList<double>{1223.0});
    QCOMPARE(seen.last(), QList<double>{400.0});
    QCOMPARE(app.models().documentManager.documentInfo().title, QString("sketch"));
    QCOMPARE(app.models().layerManager.layers().first()->steps().value().size(), 1);
}

void DrawerPageTest::aNewDocumentRestoresNothing() {
    DocumentManager saved;
    document_writer::saveDocument(
        "sketch", {std::make_shared<Layer>(StepList{makePolygon()}, 400, 300)}, saved);
    MyDrawingApp app;
    // Set before the window is shown, so the start finds the flag although a stored sketch is
    // there to be restored.
    app.models().documentManager.setIsNewDoc(true);
    app.showNewDrawerPage();
    app.setGeometry(10, 10, 1280, 720);
    app.show();
    QTRY_VERIFY(qobject_cast<DrawerPage*>(app.currentPage())->isStarted());
    QCOMPARE(app.models().layerManager.layers().size(), 1);
    // The layer count would be 1 with the sketch restored as well; the missing polygon is what
    // tells the two cases apart.
    QVERIFY(app.models().layerManager.layers().first()->steps().value().isEmpty());
}

// A restored document's page is sized as Open sizes it, not as the canvas the run started with.
void DrawerPageTest::aRestoredPageIsSizedLikeAnOpenedOne() {
    DocumentInfo info;
    info.title = "wide";
    info.selectedFormat = Format::custom;
    info.canvasWidth = 1200;
    info.canvasHeight = 700;
    const QString path = docs_->lumatrace() + "/wide.lmt";
    document_writer::writeFile(
        path, document_writer::documentText(
                  info, {std::make_shared<Layer>(StepList{makePolygon()}, 1200, 700)}));
    QSizeF opened;
    QRect openedArea;
    {
        // The first run opens the file explicitly. Its size and geometry are copied out as values,
        // because the page is destroyed at the end of the block, before the second run begins.
        MyDrawingApp app;
        app.openFile(path);
        app.setGeometry(10, 10, 1280, 720);
        app.show();
        QTRY_VERIFY(qobject_cast<DrawerPage*>(app.currentPage())->isStarted());
        const auto* page = qobject_cast<DrawerPage*>(app.currentPage());
        opened = page->canvasSize();
        openedArea = page->drawingArea()->geometry();
    }
    // No file is named this time, so the document has to come back by restoring.
    Window w;
    QCOMPARE(w.models().documentManager.documentName(), QString("wide"));
    QCOMPARE(w.page()->canvasSize(), opened);
    const DrawingArea* area = w.page()->drawingArea();
    QCOMPARE(area->geometry(), openedArea);
    // Larger than the window, so it starts fitted.
    QVERIFY(area->navigation().zoom() < 1);
    // Maps the whole page to the screen, so the check covers its position as well as its size: no
    // edge may lie outside the area.
    const QRectF shown = area->navigation().transform().toScreen(QRectF(0, 0, 1200, 700));
    QVERIFY(QRectF(area->rect()).contains(shown));
}

// Three runs over the same settings: putting the greeting off stores nothing, so the second run
// greets again; confirming it is stored, so the third does not.
void DrawerPageTest::theGreetingUntilUnderstood() {
    {
        Window w;
        QTRY_VERIFY(w.greeting() && w.greeting()->isVisible());
        QTest::mouseClick(w.greeting()->findChild<QPushButton*>("maybeLaterButton"),
                          Qt::LeftButton);
        QTRY_VERIFY(!w.greeting() || !w.greeting()->isVisible());
        QVERIFY(!preferences::hasUnderstoodInfoPage());
    }
    {
        Window w;
        QTRY_VERIFY(w.greeting() && w.greeting()->isVisible());
        QTest::mouseClick(w.greeting()->findChild<QPushButton*>("understoodButton"),
                          Qt::LeftButton);
        // Checked without waiting, so the preference has to be stored while the click is being
        // handled.
        QVERIFY(preferences::hasUnderstoodInfoPage());
    }
    Window w;
    // An absence cannot be polled for, as it would hold at once. The pause gives a greeting time
    // to appear before the check.
    QTest::qWait(50);
    QVERIFY(!w.greeting() || !w.greeting()->isVisible());
}

void DrawerPageTest::learnMoreShowsTheInfoPageAndBackReturns() {
    Window w;
    QTRY_VERIFY(w.greeting() && w.greeting()->isVisible());
    QTest::mouseClick(w.greeting()->findChild<QPushButton*>("learnMoreButton"), Qt::LeftButton);
    QTRY_VERIFY(qobject_cast<InfoPage*>(w.app.currentPage()));
    // Invoked by name through the meta-object, which stands in for the person asking to go back
    // and needs no knowledge of the page's class.
    QMetaObject::invokeMethod(w.app.currentPage(), "backRequested");
    QTRY_VERIFY(qobject_cast<DrawerPage*>(w.app.currentPage()));
    // Three reports: the drawing page at the start, the info page, and the drawing page again on
    // return.
    QCOMPARE(recorded_->screens.size(), 3);
}

// The second column serves twice in the test: as the object name of the page that opens and as the
// screen name telemetry receives.
void DrawerPageTest::menuEntriesOpenTheirPages_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("page");
    QTest::newRow("info") << "Info area"
                          << "infoPage";
    QTest::newRow("exported") << "Exported photos"
                              << "exportedPhotosPage";
    QTest::newRow("imprint") << "Impressum"
                             << "impressumPage";
}

void DrawerPageTest::menuEntriesOpenTheirPages() {
    QFETCH(QString, entry);
    QFETCH(QString, page);
    Window w;
    w.dismissGreeting();
    // Marks the document, so that the last check can tell that the drawing survived the way to the
    // other page and back.
    w.models().layerManager.layers().first()->addStep(makeStar());
    DrawerPage* drawer = w.page();
    drawer->handleMenuSelection(entry);
    QTRY_COMPARE(w.app.currentPage()->objectName(), page);
    QCOMPARE(recorded_->screens.last(), page);
    QMetaObject::invokeMethod(w.app.currentPage(), "backRequested");
    // Compares pointers: going back has to show the same page object, not a new one that looks
    // alike.
    QTRY_COMPARE(w.app.currentPage(), drawer);
    QCOMPARE(w.models().layerManager.layers().first()->steps().value().size(), 1);
}

// A click picks the tool and opens nothing, so the next press on the canvas draws; a double
// click opens the tool's settings too.
void DrawerPageTest::aToolButtonPicksItsToolAndADoubleClickOpensItsSettings() {
    Window w;
    w.dismissGreeting();
    DrawingToolBox* box = w.page()->toolBox();
    QTest::mouseClick(box->button("circle.svg"), Qt::LeftButton);
    QCOMPARE(box->selectedIcon(), QString("circle.svg"));
    QCOMPARE(w.models().drawingSettings.selectedTool(), DrawingTool::roundShape);
    // Delivers events the click may have queued, so a dialog opened with a delay would be there to
    // fail the next check.
    QApplication::processEvents();
    QVERIFY(!w.app.findChild<DialogFrame*>());
    dragOnCanvas(w.page()->drawingArea(), {100, 100}, {160, 140});
    QCOMPARE(w.models().layerManager.layers().first()->steps().value().size(), 1);

    QTest::mouseDClick(box->button("circle.svg"), Qt::LeftButton);
    DialogFrame* frame = nullptr;
    // The lookup is part of the polled condition, so it is repeated until the dialog exists, and
    // frame holds it afterwards.
    QTRY_VERIFY((frame = w.app.findChild<DialogFrame*>()) && frame->isVisible());
    QVERIFY(qobject_cast<RoundShapePrefDialog*>(frame->content()));
    QCOMPARE(frame->size(), QSize(466, 466));
    frame->close();
    // Closing the dialog without confirming leaves the tool chosen by the double click in place.
    QCOMPARE(w.models().drawingSettings.selectedTool(), DrawingTool::roundShape);

    QTest::mouseClick(box->button("object_selection.svg"), Qt::LeftButton);
    QCOMPARE(w.models().drawingSettings.selectedTool(), DrawingTool::objectSelection);
    QTest::mouseClick(box->button("color_picker.svg"), Qt::LeftButton);
    QCOMPARE(w.models().drawingSettings.selectedTool(), DrawingTool::pipette);
    QCOMPARE(box->selectedIcon(), QString("color_picker.svg"));
}

// Saving, the layers or the colour do not take the tool out of the person's hand.
void DrawerPageTest::commandButtonsKeepTheTool() {
    Window w;
    DrawingToolBox* box = choosePenOverAPolygon(w);
    QTest::mouseClick(box->button("save.svg"), Qt::LeftButton);
    QCOMPARE(w.models().drawingSettings.selectedTool(), DrawingTool::pen);
    QCOMPARE(box->selectedIcon(), QString("pen.svg"));
}

// With the canvas focused from the start, a letter picks its tool, the toolbox shows it, and
// the first drag draws with it.
void DrawerPageTest::lettersPickToolsOnTheCanvas() {
    Window w;
    w.dismissGreeting();
    DrawingArea* area = w.page()->drawingArea();
    // The key events below are sent to the area directly and would arrive without focus, so the
    // focus is checked by itself.
    QTRY_COMPARE(w.app.focusWidget(), area);
    // The sizes 1 and 2 below are both read through this reference, so it has to follow the
    // layer's live list.
    const StepList& steps = w.models().layerManager.layers().first()->steps().value();
    QTest::keyClick(area, Qt::Key_O);
    QCOMPARE(w.models().drawingSettings.selectedTool(), DrawingTool::roundShape);
    QCOMPARE(w.page()->toolBox()->selectedIcon(), QString("circle.svg"));
    QApplication::processEvents();
    QVERIFY(!w.app.findChild<DialogFrame*>());
    dragOnCanvas(area, {100, 100}, {160, 140});
    QCOMPARE(steps.size(), 1);
    QCOMPARE(steps.last()->objectType(), QString("roundShape"));

    QTest::keyClick(area, Qt::Key_P);
    dragOnCanvas(area, {200, 100}, {260, 140});
    QCOMPARE(steps.size(), 2);
    QCOMPARE(steps.last()->objectType(), QString("pen"));
    // Ctrl+S is no star.
    QTest::keyClick(area, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(w.models().drawingSettings.selectedTool(), DrawingTool::pen);
}

// The text tool without a text asks for one and places it where the press was.
void DrawerPageTest::aTextIsAskedForAndPlacedWhereThePressWas() {
    Window w;
    w.dismissGreeting();
    DrawingArea* area = w.page()->drawingArea();
    QTest::keyClick(area, Qt::Key_T);
    // The press is given in the area's coordinates, hence the added origin; the finished text must
    // report plain 120,90 on the canvas.
    QTest::mouseClick(area, Qt::LeftButton, {}, area->canvasOrigin() + QPoint(120, 90));
    DialogFrame* frame = nullptr;
    QTRY_VERIFY((frame = w.app.findChild<DialogFrame*>()) && frame->isVisible());
    auto* field = frame->findChild<QPlainTextEdit*>("textField");
    QVERIFY(field);
    QTest::keyClicks(field, "Hello");
    QTest::mouseClick(frame->findChild<QPushButton*>("okButton"), Qt::LeftButton);
    const StepList& steps = w.models().layerManager.layers().first()->steps().value();
    // The step may be added after the click on the button returns, so it is waited for before
    // last() is used.
    QTRY_COMPARE(steps.size(), 1);
    const auto text = std::dynamic_pointer_cast<TextEntryStep>(steps.last());
    QVERIFY(text);
    QCOMPARE(text->text(), QString("Hello"));
    QCOMPARE(text->position(), QPointF(120, 90));
    // The focus has to come back to the canvas, or the next letter would not pick a tool there.
    QTRY_COMPARE(w.app.focusWidget(), area);
}

// What the bar changes, the dialog opens with; what the dialog stores, the bar shows.
void DrawerPageTest::theBarAndTheDialogsAgree() {
    Window w;
    w.dismissGreeting();
    DrawingToolBox* box = w.page()->toolBox();
    QTest::mouseClick(box->button("line.svg"), Qt::LeftButton);
    auto* bar = w.page()->findChild<QWidget*>("toolSettingsBar");
    QVERIFY(bar);
    auto* width = bar->findChild<QDoubleSpinBox*>("strokeWidthBox");
    QVERIFY(width);
    // Selected first so that the typed 7 replaces the old value instead of being inserted into it;
    // Return then commits it.
    width->selectAll();
    QTest::keyClicks(width, "7");
    QTest::keyClick(width, Qt::Key_Return);
    QCOMPARE(w.models().drawingSettings.strokeWidth(), 7.0);
    QTRY_COMPARE(w.app.focusWidget(), w.page()->drawingArea());

    QTest::mouseDClick(box->button("line.svg"), Qt::LeftButton);
    DialogFrame* frame = nullptr;
    QTRY_VERIFY((frame = w.app.findChild<DialogFrame*>()) && frame->isVisible());
    // Compared as a number, so it does not matter whether the field writes 7 or 7.0.
    QCOMPARE(frame->findChild<QLineEdit*>("strokeWidthField")->text().toDouble(), 7.0);
    QLineEdit* length = frame->findChild<QLineEdit*>("lengthField");
    length->selectAll();
    QTest::keyClicks(length, "250");
    QTest::mouseClick(frame->findChild<QPushButton*>("okButton"), Qt::LeftButton);
    QCOMPARE(w.models().drawingSettings.lineLength(), qint64(250));
    // The bar was found before the dialog opened, so this checks that the existing box follows the
    // stored length.
    QCOMPARE(bar->findChild<QDoubleSpinBox*>("lineLengthBox")->value(), 250.0);
}

// The history buttons act like their keys: the pen stays in hand and the next drag draws.
void DrawerPageTest::historyButtonsKeepTheTool() {
    Window w;
    DrawingToolBox* box = choosePenOverAPolygon(w);
    LayerManager& layers = w.models().layerManager;
    QTest::mouseClick(box->button("backward.svg"), Qt::LeftButton);
    QVERIFY(layers.layers().first()->steps().value().isEmpty());
    QTest::mouseClick(box->button("forward.svg"), Qt::LeftButton);
    QCOMPARE(layers.layers().first()->steps().value().size(), 1);
    QCOMPARE(w.models().drawingSettings.selectedTool(), DrawingTool::pen);
    QCOMPARE(box->selectedIcon(), QString("pen.svg"));

    auto* area = w.app.findChild<DrawingArea*>();
    const QPoint from = area->canvasOrigin() + QPoint(20, 20);
    QTest::mousePress(area, Qt::LeftButton, {}, from);
    QTest::mouseMove(area, from + QPoint(30, 10));
    QTest::mouseRelease(area, Qt::LeftButton, {}, from + QPoint(30, 10));
    const StepList& steps = layers.layers().first()->steps().value();
    // Two steps: the polygon that undo removed and redo brought back, and the new pen stroke.
    QCOMPARE(steps.size(), 2);
    QCOMPARE(steps.last()->objectType(), QString("pen"));
}

void DrawerPageTest::keyboardUndoAndRedo() {
    Window w;
    w.dismissGreeting();
    LayerManager& layers = w.models().layerManager;
    layers.layers().first()->addStep(makePolygon());
    w.app.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.app));
    // Sent to the window rather than to a widget, so the key takes the way of a real one,
    // shortcuts included. That is why the window is made active first.
    QTest::keyClick(w.app.windowHandle(), Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(layers.layers().first()->steps().value().isEmpty());
    QTest::keyClick(w.app.windowHandle(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(layers.layers().first()->steps().value().size(), 1);
}

void DrawerPageTest::anExceptionInAHandlerIsRecordedAndSurvived() {
    Thrower thrower;
    // The event queue takes ownership of the event and deletes it, so it must come from new and is
    // not deleted here.
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    // Reaching this line shows that the exception did not leave processEvents(). The list
    // comparison also demands exactly one report, carrying the exception's text.
    QCOMPARE(recorded_->fatal, QStringList{"broken handler"});
}

namespace {

// A notch is 120 units of angle in Qt, so {0, -2} becomes an angle of 0,-240, which scrolls down.
// The pixel distance is left empty, as with an ordinary wheel mouse.
void turnWheel(QWidget* target, QPoint notches, Qt::KeyboardModifiers modifiers = {}) {
    const QPointF at(target->rect().center());
    QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), notches * 120, Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
}

} // namespace

// The page scrolls under rulers that stay at the window's edges, and a press still lands where
// the canvas shows it.
void DrawerPageTest::aPageLargerThanTheWindowScrolls() {
    Window w;
    w.dismissGreeting();
    w.app.resize(520, 380);
    auto* view = w.page()->findChild<CanvasView*>();
    QVERIFY(view);
    // The scroll bars get their ranges when the smaller window is laid out, so the first one is
    // waited for. At 520 x 380 the 1223 x 522 page overflows both ways.
    QTRY_VERIFY(view->verticalScrollBar()->maximum() > 0);
    QVERIFY(view->horizontalScrollBar()->maximum() > 0);
    DrawingArea* area = w.page()->drawingArea();
    auto* ruler = w.page()->findChild<Ruler*>("horizontalRuler");
    const QRect rulerBefore = ruler->geometry();
    const QPoint originBefore = area->canvasOrigin();

    turnWheel(view->viewport(), {0, -2});
    const int down = view->verticalScrollBar()->value();
    QVERIFY(down > 0);
    QCOMPARE(view->horizontalScrollBar()->value(), 0);
    // The same turn with Shift has to move sideways and leave the vertical position as it was.
    turnWheel(view->viewport(), {0, -2}, Qt::ShiftModifier);
    const int right = view->horizontalScrollBar()->value();
    QVERIFY(right > 0);
    QCOMPARE(view->verticalScrollBar()->value(), down);
    // Scrolling moves the origin inside the area the opposite way, by exactly the values of the
    // scroll bars. The area itself stays put in the corner between the rulers, as the check below
    // shows.
    QCOMPARE(area->canvasOrigin(), originBefore - QPoint(right, down));
    QCOMPARE(ruler->geometry(), rulerBefore);
    QCOMPARE(area->mapTo(view, QPoint(0, 0)), QPoint(ruler->x(), ruler->height()));

    w.models().drawingSettings.setDrawingTool(DrawingTool::roundShape);
    const QPoint pressed = area->rect().center();
    QTest::mouseClick(area, Qt::LeftButton, {}, pressed);
    const StepList& steps = w.models().layerManager.layers().first()->steps().value();
    QCOMPARE(steps.size(), 1);
    // A plain click centres the shape on the press. The origin now includes the scrolled distance,
    // so ignoring the scrolling anywhere on the way would put the shape off by that much.
    QCOMPARE(steps.first()->center(), QPointF(pressed - area->canvasOrigin()));
}

// The zoom shows beside the tools, follows the keys and takes a typed or picked zoom; the
// document knows nothing of it.
void DrawerPageTest::zoomKeysAndTheZoomBox() {
    Window w;
    w.dismissGreeting();
    DrawingArea* area = w.page()->drawingArea();
    const ViewNavigation& navigation = area->navigation();
    auto* box = w.page()->findChild<ZoomBox*>("zoomBox");
    QVERIFY(box);
    QCOMPARE(box->currentText(), QString("100 %"));
    w.app.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.app));
    QWindow* window = w.app.windowHandle();

    // Plus and Equal both zoom in, as they share a key on many keyboards. Two steps lead from 1 to
    // 2 and one step back gives 1.5, so 1.5 lies between them.
    QTest::keyClick(window, Qt::Key_Plus, Qt::ControlModifier);
    QTest::keyClick(window, Qt::Key_Equal, Qt::ControlModifier);
    QCOMPARE(navigation.zoom(), 2.0);
    QCOMPARE(box->currentText(), QString("200 %"));
    QTest::keyClick(window, Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(navigation.zoom(), 1.5);
    QTest::keyClick(window, Qt::Key_0, Qt::ControlModifier);
    const QRectF page(QPointF(), w.page()->canvasSize());
    // Fitting is checked by its result, the whole page lying inside the area, so the test does not
    // depend on an exact zoom.
    QVERIFY(QRectF(area->rect()).contains(navigation.transform().toScreen(page)));
    QTest::keyClick(window, Qt::Key_1, Qt::ControlModifier);
    QCOMPARE(navigation.zoom(), 1.0);

    const auto type = [&](const QString& text) {
        box->lineEdit()->selectAll();
        QTest::keyClicks(box->lineEdit(), text);
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    };
    type("400");
    QCOMPARE(navigation.zoom(), 4.0);
    QCOMPARE(box->currentText(), QString("400 %"));
    QVERIFY(area->hasFocus());
    // A decimal comma and a percent sign are both accepted: 12,5 % is 0.125.
    type("12,5 %");
    QCOMPARE(navigation.zoom(), 0.125);
    // Text that is not a number leaves the zoom alone, and the box goes back to showing the zoom
    // in force.
    type("lots");
    QCOMPARE(navigation.zoom(), 0.125);
    QCOMPARE(box->currentText(), QString("12.5 %"));
    // 90000 % would be a zoom of 900; it is held at the maximum, which the box shows as 3200 %, a
    // zoom of 32.
    type("90000");
    QCOMPARE(navigation.zoom(), ViewTransform::maxZoom);
    QCOMPARE(box->currentText(), QString("3200 %"));
    box->setCurrentIndex(box->findText("Fit page"));
    // QComboBox emits activated for a person's choice but not for setCurrentIndex(), so the signal
    // is sent by hand.
    emit box->activated(box->currentIndex());
    QVERIFY(navigation.zoom() < ViewTransform::maxZoom);
    // After all these zoom changes the drawing still counts as saved, so looking closer does not
    // mark the document as changed.
    QVERIFY(w.models().drawingSettings.isSaved());
}

// On at first; % and the tool bar's switch turn it off and on, and the next run starts as the
// last one left it.
void DrawerPageTest::snappingSwitchesByKeyAndButtonAndIsKept() {
    {
        Window w;
        w.dismissGreeting();
        auto* toggle = w.page()->findChild<QToolButton*>("snapToggle");
        QVERIFY(toggle);
        QVERIFY(toggle->isChecked());
        QVERIFY(w.models().snapSetting.isOn());
        QVERIFY(toggle->toolTip().contains("%"));
        w.app.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w.app));
        // Gives the key to the canvas rather than to whichever widget had the focus.
        w.page()->drawingArea()->setFocus();
        QTest::keyClick(w.app.windowHandle(), '%');
        QVERIFY(!w.models().snapSetting.isOn());
        QVERIFY(!toggle->isChecked());
        QTest::mouseClick(toggle, Qt::LeftButton);
        QVERIFY(w.models().snapSetting.isOn());
        // Ends with snapping off, the opposite of the initial state. The next window can then be
        // off only because the setting was stored.
        QTest::keyClick(w.app.windowHandle(), '%');
        QVERIFY(!w.models().snapSetting.isOn());
    }
    Window next;
    QVERIFY(!next.models().snapSetting.isOn());
    QVERIFY(!next.page()->findChild<QToolButton*>("snapToggle")->isChecked());
}

int main(int argc, char** argv) {
    // Built before the test object, because widgets need an application object to exist.
    LumatraceApplication app(argc, argv);
    DrawerPageTest test;
    // The result is the number of failed tests, so the process ends with 0 when all pass.
    return QTest::qExec(&test, argc, argv);
}

#include "test_drawer_page.moc"
