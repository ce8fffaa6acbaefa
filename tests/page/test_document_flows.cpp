#include "canvas/drawing_area.h"
#include "dialog/create_doc_dialog.h"
#include "dialog/export_dialog.h"
#include "dialog/open_doc_dialog.h"
#include "dialog/save_doc_dialog.h"
#include "file/document_writer.h"
#include "file/exporter.h"
#include "page/document_flows.h"
#include "page/drawing_tool_box.h"
#include "page/exported_photos_page.h"
#include "page/lumatrace_application.h"
#include "platform/preferences.h"
#include "render/layer_rendering.h"
#include "support/app_window.h"
#include "support/documents_dir.h"
#include "support/export_choice.h"
#include "support/screenshot.h"
#include "support/steps.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>

using namespace testing;

namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Saves a document of one layer holding count polygons under name, as an earlier run did.
void saveEarlier(const QString& name, int count = 1, double width = 200) {
    StepList steps;
    for (int i = 0; i < count; ++i)
        steps << makePolygon({10.0 + i, 10});
    DocumentManager documents;
    document_writer::saveDocument(name, {std::make_shared<Layer>(steps, width, 100)}, documents);
}

int stepCount(AppModels& models) {
    int count = 0;
    for (const LayerPtr& layer : models.layerManager.layers())
        count += static_cast<int>(layer->steps().value().size());
    return count;
}

// Draws a polygon with a real click on the canvas: unsaved work.
void drawPolygon(AppWindow& w, QPoint at = {100, 100}) {
    w.press("polygon.svg");
    QTest::mouseClick(w.page()->drawingArea(), Qt::LeftButton, {}, at);
}

Alert* alert(const QString& name) {
    return shown<Alert>(name);
}

// The text of the transient message the window shows, empty when it shows none.
QString transientMessage(AppWindow& w) {
    const auto* label = w.app.findChild<QLabel*>("transientMessage");
    return label && label->isVisible() ? label->text() : QString();
}

} // namespace

class DocumentFlowsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void saveKeepsTheDrawingUnderItsName();
    void aFailedSaveTellsWhyAndKeepsTheDialog();
    void savingOverAnotherDocumentAsksFirst();
    void theSaveChangesQuestionHasThreeAnswers();
    void openShowsTheChosenDocumentAsItWasSaved();
    void aDocumentThatCannotBeReadIsNotOpened();
    void newStartsAnEmptyDocumentOfTheChosenSize();
    void aBlankNewDocumentHoldsNothingToLose();
    void aCopyKeepsTheNameOfItsFile();
    void aDocumentOpenedByPathIsSavedBackThere();
    void closingWithUnsavedWorkAsks();
    void exportWritesWhereTheExportedFilesPageLooks();
    void anyTitleCanBeExported_data();
    void anyTitleCanBeExported();
    void aFailedExportTellsWhyAndWhatToDo();
    void exportsFollowTheDialogsChoicesAndThePage();
    void editsShowAsUnsavedInTheTitle();
    void documentKeysRunTheCommandsAndKeepTheTool();
    void tooltipsNameTheCommand();
    void aFileGivenAtStartIsOpened();
    void aHugeLayerDoesNotHoldUpTheStart();
    void aLastDocumentThatCannotBeReadIsToldAtStart();

private:
    std::unique_ptr<DocumentsDir> docs_;
    std::unique_ptr<QTemporaryDir> settingsDir_;
};

void DocumentFlowsTest::init() {
    docs_.reset();
    docs_ = std::make_unique<DocumentsDir>();
    settingsDir_ = std::make_unique<QTemporaryDir>();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir_->path());
    preferences::setHasUnderstoodInfoPage(true);
}

void DocumentFlowsTest::saveKeepsTheDrawingUnderItsName() {
    AppWindow w;
    drawPolygon(w);
    QVERIFY(w.app.isWindowModified());
    w.press("save.svg");
    SaveDocDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = shownDialog<SaveDocDialog>()));
    QCOMPARE(dialog->findChild<QLineEdit*>()->text(), QString("Untitled"));
    QVERIFY(typeInto(dialog, "plan"));
    QVERIFY(click(dialog, "Save"));
    QTRY_VERIFY(!shownDialog<SaveDocDialog>());

    QVERIFY(readAll(docs_->lumatrace() + "/plan.lmt").contains(R"("objectType":"polygon")"));
    QVERIFY(w.models().drawingSettings.isSaved());
    QCOMPARE(w.app.windowTitle(), QString("plan[*] - lumatrace"));
    QVERIFY(!w.app.isWindowModified());
}

void DocumentFlowsTest::aFailedSaveTellsWhyAndKeepsTheDialog() {
    AppWindow w;
    w.models().documentManager.setIsNewDoc(true);
    drawPolygon(w);
    QVERIFY(QDir().mkpath(docs_->lumatrace() + "/plan.lmt"));
    w.press("save.svg");
    QTRY_VERIFY(shownDialog<SaveDocDialog>());
    QVERIFY(typeInto(shownDialog<SaveDocDialog>(), "plan"));
    QVERIFY(click(shownDialog<SaveDocDialog>(), "Save"));

    QMessageBox* message = nullptr;
    QTRY_VERIFY((message = shown<QMessageBox>("failureMessage")));
    QVERIFY2(message->text().contains("plan"), qPrintable(message->text()));
    QVERIFY2(message->informativeText().contains("Cannot write"),
             qPrintable(message->informativeText()));
    QVERIFY(shownDialog<SaveDocDialog>());
    QVERIFY(!w.models().drawingSettings.isSaved());
    QVERIFY(w.models().documentManager.isNewDoc());
    QCOMPARE(w.models().documentManager.documentInfo().title, QString("LumatraceInitialArtWork"));
    message->accept();
}

void DocumentFlowsTest::savingOverAnotherDocumentAsksFirst() {
    saveEarlier("other", 3);
    const QByteArray other = readAll(docs_->lumatrace() + "/other.lmt");
    AppWindow w; // restores "other"
    w.press("new.svg");
    QTRY_VERIFY(shownDialog<CreateDocumentDialog>());
    QVERIFY(click(shownDialog<CreateDocumentDialog>(), "Create"));
    w.waitForPage();
    drawPolygon(w);

    w.press("save.svg");
    QTRY_VERIFY(shownDialog<SaveDocDialog>());
    QVERIFY(typeInto(shownDialog<SaveDocDialog>(), "other"));
    QVERIFY(click(shownDialog<SaveDocDialog>(), "Save"));
    QTRY_VERIFY(alert("replacePrompt"));
    QVERIFY(click(alert("replacePrompt"), "No"));
    QTRY_VERIFY(!alert("replacePrompt"));
    QVERIFY(shownDialog<SaveDocDialog>());
    QCOMPARE(readAll(docs_->lumatrace() + "/other.lmt"), other);

    QVERIFY(click(shownDialog<SaveDocDialog>(), "Save"));
    QTRY_VERIFY(alert("replacePrompt"));
    QVERIFY(click(alert("replacePrompt"), "Replace"));
    QTRY_VERIFY(!shownDialog<SaveDocDialog>());
    QVERIFY(readAll(docs_->lumatrace() + "/other.lmt") != other);
    QVERIFY(w.models().drawingSettings.isSaved());

    // Its own file is saved again without a question.
    drawPolygon(w, {200, 200});
    w.press("save.svg");
    QTRY_VERIFY(shownDialog<SaveDocDialog>());
    QVERIFY(click(shownDialog<SaveDocDialog>(), "Save"));
    QTRY_VERIFY(!shownDialog<SaveDocDialog>());
    QVERIFY(!alert("replacePrompt"));
}

void DocumentFlowsTest::theSaveChangesQuestionHasThreeAnswers() {
    AppWindow w;
    drawPolygon(w);
    QWidget* page = w.page();

    w.press("new.svg");
    QTRY_VERIFY(alert("saveChangesPrompt"));
    QCOMPARE(alert("saveChangesPrompt")->findChild<QLabel*>("alertText")->text(),
             QString("You have unsaved changes. Would you like to save them?"));
    QStringList order;
    for (QPushButton* button : alert("saveChangesPrompt")->findChildren<QPushButton*>())
        order << button->text();
    QCOMPARE(order, (QStringList{"Don't Save", "Cancel", "Save"}));
    QVERIFY(click(alert("saveChangesPrompt"), "Cancel"));
    QTRY_VERIFY(!alert("saveChangesPrompt"));
    QVERIFY(!shownDialog<CreateDocumentDialog>());
    QCOMPARE(w.page(), page);

    w.press("open.svg");
    QTRY_VERIFY(alert("saveChangesPrompt"));
    QTest::keyClick(alert("saveChangesPrompt"), Qt::Key_Escape);
    QTRY_VERIFY(!alert("saveChangesPrompt"));
    QVERIFY(!shownDialog<OpenDocDialog>());

    // "Save" goes on only once the drawing is saved.
    w.press("open.svg");
    QTRY_VERIFY(alert("saveChangesPrompt"));
    QVERIFY(click(alert("saveChangesPrompt"), "Save"));
    QTRY_VERIFY(shownDialog<SaveDocDialog>());
    QVERIFY(click(shownDialog<SaveDocDialog>(), "Cancel"));
    QTRY_VERIFY(!shownDialog<SaveDocDialog>());
    QVERIFY(!shownDialog<OpenDocDialog>());

    w.press("open.svg");
    QTRY_VERIFY(alert("saveChangesPrompt"));
    QVERIFY(click(alert("saveChangesPrompt"), "Save"));
    QTRY_VERIFY(shownDialog<SaveDocDialog>());
    QVERIFY(typeInto(shownDialog<SaveDocDialog>(), "kept"));
    QVERIFY(click(shownDialog<SaveDocDialog>(), "Save"));
    QTRY_VERIFY(shownDialog<OpenDocDialog>());
    QVERIFY(QFileInfo::exists(docs_->lumatrace() + "/kept.lmt"));
    shownDialog<OpenDocDialog>()->window()->close();

    drawPolygon(w, {300, 100});
    w.press("new.svg");
    QTRY_VERIFY(alert("saveChangesPrompt"));
    QVERIFY(click(alert("saveChangesPrompt"), "Don't Save"));
    QTRY_VERIFY(shownDialog<CreateDocumentDialog>());

    // Saved work is not asked about.
    shownDialog<CreateDocumentDialog>()->window()->close();
    w.models().drawingSettings.markSaved();
    w.press("new.svg");
    QTRY_VERIFY(shownDialog<CreateDocumentDialog>());
    QVERIFY(!alert("saveChangesPrompt"));
}

void DocumentFlowsTest::openShowsTheChosenDocumentAsItWasSaved() {
    saveEarlier("older", 2, 300);
    QVERIFY(makeOlder(docs_->lumatrace() + "/older.lmt"));
    saveEarlier("newest", 1, 200);
    AppWindow w;
    QCOMPARE(w.models().documentManager.documentInfo().title, QString("newest"));
    QVERIFY(!w.app.isWindowModified());

    w.press("open.svg");
    QTRY_VERIFY(shownDialog<OpenDocDialog>());
    auto* box = shownDialog<OpenDocDialog>()->findChild<QComboBox*>();
    QVERIFY(box);
    box->setCurrentIndex(box->findText("older"));
    QVERIFY(click(shownDialog<OpenDocDialog>(), "Öffnen"));
    w.waitForPage();
    QTRY_VERIFY(!shownDialog<OpenDocDialog>());

    QCOMPARE(w.models().documentManager.documentInfo().title, QString("older"));
    QCOMPARE(stepCount(w.models()), 2);
    QCOMPARE(w.models().layerManager.layers().first()->width(), 300.0);
    QVERIFY(w.models().drawingSettings.isSaved());
    QCOMPARE(w.app.windowTitle(), QString("older[*] - lumatrace"));
    // The page shows it: its start neither replaced it by an empty canvas nor by the newest.
    QTest::qWait(50);
    QCOMPARE(stepCount(w.models()), 2);
}

void DocumentFlowsTest::aDocumentThatCannotBeReadIsNotOpened() {
    saveEarlier("good", 2);
    QFile broken(docs_->lumatrace() + "/broken.lmt");
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("<document>\n<documentInfo>{}</documentInfo>\n<layers>{\"x\":1}</layers>");
    broken.close();
    QVERIFY(makeOlder(broken.fileName()));
    AppWindow w;
    QCOMPARE(stepCount(w.models()), 2);
    DrawerPage* page = w.page();

    w.press("open.svg");
    QTRY_VERIFY(shownDialog<OpenDocDialog>());
    auto* box = shownDialog<OpenDocDialog>()->findChild<QComboBox*>();
    box->setCurrentIndex(box->findText("broken"));
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^Error opening document: "));
    QVERIFY(click(shownDialog<OpenDocDialog>(), "Öffnen"));
    QTRY_VERIFY(shown<QMessageBox>("failureMessage"));
    QVERIFY(shown<QMessageBox>("failureMessage")->text().contains("broken"));
    QVERIFY(shownDialog<OpenDocDialog>());
    QCOMPARE(w.page(), page);
    QCOMPARE(w.models().documentManager.documentInfo().title, QString("good"));
    QCOMPARE(stepCount(w.models()), 2);
    shown<QMessageBox>("failureMessage")->accept();
}

void DocumentFlowsTest::newStartsAnEmptyDocumentOfTheChosenSize() {
    saveEarlier("plan", 2);
    AppWindow w;
    w.press("new.svg");
    QTRY_VERIFY(shownDialog<CreateDocumentDialog>());
    auto* formats = shownDialog<CreateDocumentDialog>()->findChild<QComboBox*>();
    QVERIFY(formats);
    formats->setCurrentIndex(formats->findText("A5"));
    QVERIFY(typeInto(shownDialog<CreateDocumentDialog>(), "sketch"));
    QVERIFY(click(shownDialog<CreateDocumentDialog>(), "Create"));
    w.waitForPage();

    const DocumentInfo& info = w.models().documentManager.documentInfo();
    QCOMPARE(info.title, QString("sketch"));
    QCOMPARE(info.selectedFormat, Format::a5);
    QVERIFY(w.models().documentManager.isNewDoc());
    QCOMPARE(w.models().layerManager.layers().size(), 1);
    QCOMPARE(stepCount(w.models()), 0);
    QCOMPARE(w.page()->canvasSize(), QSizeF(info.canvasWidth, info.canvasHeight));
    QVERIFY(saveScreenshot(w.app, "new_a5_document"));
}

// New after "Don't Save" starts a blank page: nothing there to lose, so nothing asks.
void DocumentFlowsTest::aBlankNewDocumentHoldsNothingToLose() {
    AppWindow w;
    drawPolygon(w);
    w.press("new.svg");
    QTRY_VERIFY(alert("saveChangesPrompt"));
    QVERIFY(click(alert("saveChangesPrompt"), "Don't Save"));
    QTRY_VERIFY(shownDialog<CreateDocumentDialog>());
    QVERIFY(click(shownDialog<CreateDocumentDialog>(), "Create"));
    w.waitForPage();
    QVERIFY(!w.app.isWindowModified());

    for (const QString icon : {"new.svg", "open.svg"}) {
        w.press(icon);
        QTRY_VERIFY(shownDialog<CreateDocumentDialog>() || shownDialog<OpenDocDialog>());
        QVERIFY(!alert("saveChangesPrompt"));
        shownDialog<QWidget>()->window()->close();
        QTRY_VERIFY(!shownDialog<QWidget>());
    }
    QVERIFY(w.app.close());
    QVERIFY(!alert("saveChangesPrompt"));
}

// A copy of a document made outside the program goes by the name of its file: saving it keeps
// the copy, exporting it writes an export of its own; the original and its export stay.
void DocumentFlowsTest::aCopyKeepsTheNameOfItsFile() {
    saveEarlier("plan", 2);
    exporter::exportTo(ExportFormat::PNG, {std::make_shared<Layer>(StepList{}, 50, 50)},
                       exporter::defaultPath(ExportFormat::PNG, "plan"));
    QVERIFY(QFile::copy(docs_->lumatrace() + "/plan.lmt", docs_->lumatrace() + "/plan copy.lmt"));
    QVERIFY(makeOlder(docs_->lumatrace() + "/plan.lmt"));
    const QByteArray plan = readAll(docs_->lumatrace() + "/plan.lmt");
    const QByteArray planPng = readAll(docs_->lumatrace() + "/png/plan.png");

    AppWindow w; // restores the copy, the newest
    QCOMPARE(w.app.windowTitle(), QString("plan copy[*] - lumatrace"));
    drawPolygon(w);
    w.press("save.svg");
    QTRY_VERIFY(shownDialog<SaveDocDialog>());
    QCOMPARE(shownDialog<SaveDocDialog>()->findChild<QLineEdit*>()->text(), QString("plan copy"));
    QVERIFY(click(shownDialog<SaveDocDialog>(), "Save"));
    QTRY_VERIFY(!shownDialog<SaveDocDialog>());
    QVERIFY(!alert("replacePrompt"));
    QVERIFY(!w.app.isWindowModified());
    QCOMPARE(stepCount(w.models()), 3);

    QVERIFY(chooseExport(w, "PNG"));
    QVERIFY(click(shownDialog<ExportDialog>(), "Export"));
    QTRY_VERIFY(!shownDialog<ExportDialog>());
    QVERIFY(readAll(docs_->lumatrace() + "/png/plan copy.png").startsWith("\x89PNG"));
    QVERIFY(readAll(docs_->lumatrace() + "/plan copy.lmt").contains(R"("title":"plan copy")"));
    QCOMPARE(readAll(docs_->lumatrace() + "/plan.lmt"), plan);
    QCOMPARE(readAll(docs_->lumatrace() + "/png/plan.png"), planPng);
}

// A landscape A4 document gives a PDF on a landscape A4 sheet; the scale doubles the PNG.
void DocumentFlowsTest::exportsFollowTheDialogsChoicesAndThePage() {
    AppWindow w;
    drawPolygon(w);
    DocumentInfo info = w.models().documentManager.documentInfo();
    info.title = "sheet";
    info.selectedFormat = Format::a4;
    info.isLandscape = true;
    w.models().documentManager.setDocumentInfo(info);

    QVERIFY(chooseExport(w, "PDF"));
    QVERIFY(click(shownDialog<ExportDialog>(), "Export"));
    QTRY_VERIFY(!shownDialog<ExportDialog>());
    const QRegularExpression landscapeA4(R"(/MediaBox \[0 0 842(\.0*)? 595(\.0*)?\])");
    QVERIFY(
        QString::fromLatin1(readAll(docs_->lumatrace() + "/pdf/sheet.pdf")).contains(landscapeA4));

    QVERIFY(chooseExport(w, "PNG"));
    shownDialog<ExportDialog>()->findChild<QComboBox*>("scaleChoice")->setCurrentText("2x");
    QVERIFY(click(shownDialog<ExportDialog>(), "Export"));
    QTRY_VERIFY(!shownDialog<ExportDialog>());
    const QSize canvas = renderedSize(w.models().layerManager.layers());
    QCOMPARE(QImage(docs_->lumatrace() + "/png/sheet.png").size(), canvas * 2);
}

// A document opened by its path (lumatrace /elsewhere/foo.lmt) is saved back there under the
// name the save dialog suggests.
void DocumentFlowsTest::aDocumentOpenedByPathIsSavedBackThere() {
    QTemporaryDir elsewhere;
    const QString path = elsewhere.filePath("foo.lmt");
    document_writer::writeFile(
        path,
        document_writer::documentText(DocumentInfo{.title = "bar"},
                                      {std::make_shared<Layer>(StepList{makeStar()}, 300, 200)}));
    MyDrawingApp app;
    app.openFile(path);
    app.setGeometry(10, 10, 1280, 720);
    app.show();
    QTRY_VERIFY(qobject_cast<DrawerPage*>(app.currentPage()) &&
                qobject_cast<DrawerPage*>(app.currentPage())->isStarted());
    QCOMPARE(app.windowTitle(), QString("foo[*] - lumatrace"));
    app.models().layerManager.appendStep(app.models().layerManager.layers().first(), makeStar());
    QVERIFY(app.isWindowModified());

    app.drawerPage()->documentFlows().saveDocument();
    QTRY_VERIFY(shownDialog<SaveDocDialog>());
    QCOMPARE(shownDialog<SaveDocDialog>()->findChild<QLineEdit*>()->text(), QString("foo"));
    QVERIFY(click(shownDialog<SaveDocDialog>(), "Save"));
    QTRY_VERIFY(!shownDialog<SaveDocDialog>());
    QVERIFY(!app.isWindowModified());
    QCOMPARE(readAll(path).count(R"("objectType":"star")"), 2);
    QVERIFY(!QFileInfo::exists(docs_->lumatrace() + "/foo.lmt"));
}

void DocumentFlowsTest::closingWithUnsavedWorkAsks() {
    AppWindow w;
    drawPolygon(w);
    QVERIFY(!w.app.close());
    QTRY_VERIFY(alert("saveChangesPrompt"));
    QVERIFY(click(alert("saveChangesPrompt"), "Cancel"));
    QTRY_VERIFY(!alert("saveChangesPrompt"));
    QVERIFY(w.app.isVisible());

    w.app.close();
    QTRY_VERIFY(alert("saveChangesPrompt"));
    QVERIFY(click(alert("saveChangesPrompt"), "Save"));
    QTRY_VERIFY(shownDialog<SaveDocDialog>());
    QVERIFY(typeInto(shownDialog<SaveDocDialog>(), "last"));
    QVERIFY(click(shownDialog<SaveDocDialog>(), "Save"));
    QTRY_VERIFY(!w.app.isVisible());
    QVERIFY(QFileInfo::exists(docs_->lumatrace() + "/last.lmt"));

    AppWindow again;
    QCOMPARE(again.models().documentManager.documentInfo().title, QString("last"));
    QCOMPARE(stepCount(again.models()), 1);
    drawPolygon(again);
    again.app.close();
    QTRY_VERIFY(alert("saveChangesPrompt"));
    QVERIFY(click(alert("saveChangesPrompt"), "Don't Save"));
    QTRY_VERIFY(!again.app.isVisible());
}

// PNG and JPG go out at once; only SVG, which leaves texts and pictures out, warns first. Each
// export says where it went.
void DocumentFlowsTest::exportWritesWhereTheExportedFilesPageLooks() {
    AppWindow w;
    drawPolygon(w);
    DocumentInfo info = w.models().documentManager.documentInfo();
    info.title = "plan";
    w.models().documentManager.setDocumentInfo(info);

    QVERIFY(chooseExport(w, "PNG"));
    QVERIFY(click(shownDialog<ExportDialog>(), "Export"));
    QTRY_VERIFY(!shownDialog<ExportDialog>());
    QVERIFY(!alert("exportWarning"));
    const QString png = docs_->lumatrace() + "/png/plan.png";
    QVERIFY(readAll(png).startsWith("\x89PNG"));
    QCOMPARE(transientMessage(w), "Exported to " + QDir::toNativeSeparators(png));

    QVERIFY(chooseExport(w, "SVG"));
    QVERIFY(click(shownDialog<ExportDialog>(), "Export"));
    QTRY_VERIFY(alert("exportWarning"));
    QVERIFY(click(alert("exportWarning"), "Cancel"));
    QTRY_VERIFY(!alert("exportWarning"));
    QVERIFY(!QFileInfo::exists(docs_->lumatrace() + "/svg"));

    QVERIFY(chooseExport(w, "SVG"));
    QVERIFY(click(shownDialog<ExportDialog>(), "Export"));
    QTRY_VERIFY(alert("exportWarning"));
    QVERIFY(click(alert("exportWarning"), "Proceed"));
    QTRY_VERIFY(!alert("exportWarning"));
    const QString svg = docs_->lumatrace() + "/svg/plan.svg";
    QVERIFY(readAll(svg).contains("<svg"));
    QCOMPARE(transientMessage(w), "Exported to " + QDir::toNativeSeparators(svg));

    QVERIFY(chooseExport(w, "PDF"));
    QVERIFY(click(shownDialog<ExportDialog>(), "Export"));
    QTRY_VERIFY(!shownDialog<ExportDialog>());
    QVERIFY(!alert("exportWarning"));
    const QString pdf = docs_->lumatrace() + "/pdf/plan.pdf";
    QVERIFY(readAll(pdf).startsWith("%PDF-"));
    QCOMPARE(transientMessage(w), "Exported to " + QDir::toNativeSeparators(pdf));

    w.page()->handleMenuSelection("Exported photos");
    QTRY_VERIFY(qobject_cast<ExportedPhotosPage*>(w.app.currentPage()));
    QStringList shownNames;
    for (QLabel* label : w.app.currentPage()->findChildren<QLabel*>())
        shownNames << label->text();
    QVERIFY2(shownNames.contains("plan.png") && shownNames.contains("plan.svg") &&
                 shownNames.contains("plan.pdf"),
             qPrintable(shownNames.join(", ")));
}

// A document without a title, or with one no file can be named, is exported all the same.
void DocumentFlowsTest::anyTitleCanBeExported_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("file");
    QTest::newRow("no title") << ""
                              << "Untitled.jpg";
    QTest::newRow("a title with a slash") << "2024/05 plan"
                                          << "2024-05 plan.jpg";
}

void DocumentFlowsTest::anyTitleCanBeExported() {
    QFETCH(QString, title);
    QFETCH(QString, file);
    AppWindow w;
    w.press("new.svg");
    QTRY_VERIFY(shownDialog<CreateDocumentDialog>());
    if (!title.isEmpty())
        QVERIFY(typeInto(shownDialog<CreateDocumentDialog>(), title));
    QVERIFY(click(shownDialog<CreateDocumentDialog>(), "Create"));
    w.waitForPage();
    drawPolygon(w);

    QVERIFY(chooseExport(w, "JPG"));
    QVERIFY(click(shownDialog<ExportDialog>(), "Export"));
    QTRY_VERIFY(!shownDialog<ExportDialog>());
    QVERIFY(!shown<QMessageBox>("failureMessage"));
    QCOMPARE(QDir(docs_->lumatrace() + "/jpg").entryList(QDir::Files), QStringList{file});
    QCOMPARE(transientMessage(w),
             "Exported to " + QDir::toNativeSeparators(docs_->lumatrace() + "/jpg/" + file));
}

// A failed export names the file it meant to write, says why and what to do about it.
void DocumentFlowsTest::aFailedExportTellsWhyAndWhatToDo() {
    AppWindow w;
    QVERIFY(QDir().mkpath(docs_->lumatrace()));
    QFile blocking(docs_->lumatrace() + "/jpg");
    QVERIFY(blocking.open(QIODevice::WriteOnly));
    blocking.close();

    QVERIFY(chooseExport(w, "JPG"));
    QVERIFY(click(shownDialog<ExportDialog>(), "Export"));
    QMessageBox* message = nullptr;
    QTRY_VERIFY((message = shown<QMessageBox>("failureMessage")));
    QCOMPARE(message->text(), QString("Could not export “Untitled.jpg”."));
    QVERIFY2(message->informativeText().contains("Cannot create folder") &&
                 message->informativeText().contains("can be written to"),
             qPrintable(message->informativeText()));
    QVERIFY(QFileInfo(docs_->lumatrace() + "/jpg").isFile());
    QCOMPARE(transientMessage(w), QString());
    message->accept();
}

void DocumentFlowsTest::editsShowAsUnsavedInTheTitle() {
    AppWindow w;
    // The document every run starts with keeps its stored title, but has no name to show yet.
    QCOMPARE(w.app.windowTitle(), QString("Untitled[*] - lumatrace"));
    QCOMPARE(w.models().documentManager.documentInfo().title, QString("LumatraceInitialArtWork"));
    QVERIFY(!w.app.isWindowModified());
    w.models().layerManager.layers().first()->addStep(makeStar());
    w.models().drawingSettings.markSaved();
    w.press("backward.svg");
    QVERIFY2(w.app.isWindowModified(), "a step undo is unsaved work");
    w.models().drawingSettings.markSaved();
    w.press("forward.svg");
    QVERIFY(w.app.isWindowModified());

    DocumentInfo info = w.models().documentManager.documentInfo();
    info.title = "";
    w.models().documentManager.setDocumentInfo(info);
    QCOMPARE(w.app.windowTitle(), QString("Untitled[*] - lumatrace"));
    info.title = "a [*] b";
    w.models().documentManager.setDocumentInfo(info);
    QVERIFY(w.app.isWindowModified());
    QCOMPARE(w.app.windowTitle(), QString("a [*][*] b[*] - lumatrace"));
}

void DocumentFlowsTest::documentKeysRunTheCommandsAndKeepTheTool() {
    AppWindow w;
    w.models().drawingSettings.setDrawingTool(DrawingTool::pen);
    w.app.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.app));
    QTest::keyClick(w.app.windowHandle(), Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(shownDialog<SaveDocDialog>());
    QCOMPARE(w.models().drawingSettings.selectedTool(), DrawingTool::pen);
    shownDialog<SaveDocDialog>()->window()->close();

    w.app.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w.app));
    QTest::keyClick(w.app.windowHandle(), Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_VERIFY(shownDialog<ExportDialog>());
    shownDialog<ExportDialog>()->window()->close();
}

void DocumentFlowsTest::tooltipsNameTheCommand() {
    AppWindow w;
    const QString save = w.page()->toolBox()->button("save.svg")->toolTip();
    QCOMPARE(save, "Save document (" +
                       QKeySequence(QKeySequence::Save).toString(QKeySequence::NativeText) + ")");
    for (const QString& icon : DrawerPage::firstIconRow() + DrawerPage::secondIconRow()) {
        const QString tip = w.page()->toolBox()->button(icon)->toolTip();
        QVERIFY2(!tip.contains(".svg") && !tip.contains('_') && tip.size() > 2, qPrintable(tip));
    }
}

void DocumentFlowsTest::aFileGivenAtStartIsOpened() {
    saveEarlier("newest", 1);
    QTemporaryDir elsewhere;
    const QString given = elsewhere.filePath("given.lmt");
    document_writer::writeFile(
        given, document_writer::documentText(
                   DocumentInfo{.title = "given"},
                   {std::make_shared<Layer>(StepList{makeStar(), makeStar({90, 90})}, 300, 200)}));
    {
        MyDrawingApp app;
        app.openFile(given);
        app.setGeometry(10, 10, 1280, 720);
        app.show();
        QTRY_VERIFY(qobject_cast<DrawerPage*>(app.currentPage()) &&
                    qobject_cast<DrawerPage*>(app.currentPage())->isStarted());
        QCOMPARE(app.models().documentManager.documentInfo().title, QString("given"));
        QCOMPARE(stepCount(app.models()), 2);
    }
    MyDrawingApp app;
    app.openFile(elsewhere.filePath("missing.lmt"));
    app.setGeometry(10, 10, 1280, 720);
    app.show();
    QTRY_VERIFY(shown<QMessageBox>("failureMessage"));
    QVERIFY(shown<QMessageBox>("failureMessage")->informativeText().contains("File not found"));
    QCOMPARE(app.models().documentManager.documentInfo().title, QString("newest"));
    shown<QMessageBox>("failureMessage")->accept();
}

// A size read from a file must not make the rulers lay out a tick every ten pixels of it.
void DocumentFlowsTest::aHugeLayerDoesNotHoldUpTheStart() {
    DocumentManager documents;
    document_writer::saveDocument(
        "huge", {std::make_shared<Layer>(StepList{makePolygon()}, 1e9, 1e9)}, documents);
    AppWindow w;
    QCOMPARE(w.models().layerManager.layers().first()->width(), 1e9);
    QVERIFY(saveScreenshot(w.app, "huge_layer"));
}

void DocumentFlowsTest::aLastDocumentThatCannotBeReadIsToldAtStart() {
    QDir().mkpath(docs_->lumatrace());
    QFile broken(docs_->lumatrace() + "/broken.lmt");
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("<document>\n</document>");
    broken.close();
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^Error initializing layer manager: "));
    AppWindow w;
    QTRY_VERIFY(shown<QMessageBox>("failureMessage"));
    QVERIFY(shown<QMessageBox>("failureMessage")->informativeText().contains("Missing required"));
    QCOMPARE(w.models().layerManager.layers().size(), 1);
    shown<QMessageBox>("failureMessage")->accept();
}

int main(int argc, char** argv) {
    LumatraceApplication app(argc, argv);
    DocumentFlowsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_document_flows.moc"
