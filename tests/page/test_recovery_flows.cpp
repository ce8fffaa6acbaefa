#include "canvas/drawing_area.h"
#include "file/document_session.h"
#include "file/document_writer.h"
#include "file/recovery_copy.h"
#include "file/recovery_store.h"
#include "page/autosave.h"
#include "page/lumatrace_application.h"
#include "support/app_window.h"
#include "support/documents_dir.h"
#include "support/steps.h"

#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>

using namespace testing;

namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList copiesIn(const QString& folder) {
    return QDir(folder).entryList({"*.lmtrecovery"}, QDir::Files);
}

QByteArray documentOf(AppModels& models) {
    return document_writer::documentText(models.documentManager.documentInfo(),
                                         models.layerManager.layers());
}

// A change of the drawing as the canvas makes one.
void draw(AppModels& models, const StepPtr& step) {
    models.layerManager.layers().first()->addStep(step);
    models.drawingSettings.markUnsaved();
}

// The models of a window with its autosave, apart from any page.
struct Saving {
    AppModels models;
    QWidget window;
    RecoveryStore store;
    Autosave autosave;

    Saving(const QString& folder, qint64 interval)
        : store(folder), autosave(models, store, window, interval) {
        models.layerManager.clearAndInitialize(300, 200);
        models.drawingSettings.markSaved();
    }
};

// A copy as a run that ended without a word leaves it: no lock beside it.
QString leaveCopy(const QString& folder, const recovery_copy::Origin& origin,
                  const QList<LayerPtr>& layers) {
    QDir().mkpath(folder);
    const QString path = folder + "/left.lmtrecovery";
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    DocumentInfo info = initialDocumentInfo();
    info.title = origin.title;
    file.write(recovery_copy::encode(origin, info, layers));
    return path;
}

QList<LayerPtr> threeShapes() {
    auto layer = std::make_shared<Layer>(StepList{}, 400, 300);
    layer->addStep(makePolygon({50, 60}));
    layer->addStep(makeStar({150, 100}));
    layer->addStep(makeLine({20, 200}));
    return {layer};
}

constexpr char kChildArgument[] = "--draw-and-wait";

// The child's part of the killed-process test: the real window draws three shapes, waits
// past the interval until its copy is there, says so and waits to be killed.
int drawAndWait() {
    MyDrawingApp window;
    window.setGeometry(10, 10, 1280, 720);
    window.show();
    if (!QTest::qWaitFor(
            [&window] { return window.drawerPage() && window.drawerPage()->isStarted(); }, 20000))
        return 2;
    if (auto* greeting = window.findChild<InfoDialog*>(); greeting && greeting->isVisible())
        greeting->reject();
    AppModels& models = window.models();
    models.drawingSettings.setDrawingTool(DrawingTool::roundShape);
    DrawingArea* area = window.drawerPage()->drawingArea();
    const QPoint origin = area->canvasOrigin();
    for (QPoint at : {QPoint(60, 60), QPoint(160, 90), QPoint(260, 120)})
        QTest::mouseClick(area, Qt::LeftButton, {}, origin + at);
    QFile expected(qEnvironmentVariable("LUMATRACE_EXPECTED_DOCUMENT"));
    if (!expected.open(QIODevice::WriteOnly) || expected.write(documentOf(models)) < 0)
        return 3;
    expected.close();
    const QString copy = window.recoveryStore().ownPath();
    if (!QTest::qWaitFor([&] { return QFileInfo::exists(copy) && !window.autosave().isWriting(); },
                         20000))
        return 4;
    QTextStream(stdout) << "copied" << Qt::endl;
    return QApplication::exec();
}

} // namespace

class RecoveryFlowsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void noCopyWhileTheDocumentIsSaved();
    void aCopyHoldsTheDocumentAndGoesWhenSaved();
    void losingTheFocusWritesAtOnce();
    void dontSaveAndANewDocumentRemoveTheCopy();
    void aKilledWindowsWorkIsRecovered();
    void aCopyOlderThanItsFileSaysSo();
    void discardAsksFirstAndLaterKeeps();
    void aDamagedCopyIsToldAndKeptAside();

private:
    std::unique_ptr<DocumentsDir> docs_;
    std::unique_ptr<QTemporaryDir> recovery_;
    std::unique_ptr<QTemporaryDir> settings_;
    QString folder_;
};

void RecoveryFlowsTest::init() {
    // One at a time: the one before puts back what it found.
    docs_.reset();
    docs_ = std::make_unique<DocumentsDir>();
    recovery_ = std::make_unique<QTemporaryDir>();
    folder_ = recovery_->filePath("recovery");
    qputenv("LUMATRACE_RECOVERY_DIR", folder_.toUtf8());
    settings_ = std::make_unique<QTemporaryDir>();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_->path());
}

void RecoveryFlowsTest::noCopyWhileTheDocumentIsSaved() {
    Saving saving(folder_, 100);
    saving.models.drawingSettings.setDrawingTool(DrawingTool::pen);
    saving.autosave.writeNow();
    QTest::qWait(400);
    QVERIFY(copiesIn(folder_).isEmpty());
}

void RecoveryFlowsTest::aCopyHoldsTheDocumentAndGoesWhenSaved() {
    Saving saving(folder_, 300);
    draw(saving.models, makeStar({100, 100}));
    QTest::qWait(100);
    QVERIFY2(copiesIn(folder_).isEmpty(), "not before the interval");
    QTRY_VERIFY(QFileInfo::exists(saving.store.ownPath()) && !saving.autosave.isWriting());

    const recovery_copy::Read copy = recovery_copy::decode(readAll(saving.store.ownPath()));
    QVERIFY(readAll(saving.store.ownPath()).endsWith(documentOf(saving.models)));
    QCOMPARE(copy.origin.title, saving.models.documentManager.documentName());
    QVERIFY(qAbs(copy.origin.writtenAt.secsTo(QDateTime::currentDateTimeUtc())) < 60);

    document_session::save("plan", saving.models.session());
    QVERIFY(saving.models.drawingSettings.isSaved());
    QTRY_VERIFY(copiesIn(folder_).isEmpty());
    // Saved, the next copy names its file.
    draw(saving.models, makePolygon());
    QTRY_VERIFY(QFileInfo::exists(saving.store.ownPath()) && !saving.autosave.isWriting());
    const recovery_copy::Read named = recovery_copy::decode(readAll(saving.store.ownPath()));
    QCOMPARE(named.origin.documentFile,
             QFileInfo(docs_->lumatrace() + "/plan.lmt").absoluteFilePath());
    QCOMPARE(named.origin.title, QString("plan"));
}

void RecoveryFlowsTest::losingTheFocusWritesAtOnce() {
    Saving saving(folder_, 3600000);
    draw(saving.models, makeStar());
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(&saving.window, &deactivate);
    QTRY_VERIFY(QFileInfo::exists(saving.store.ownPath()) && !saving.autosave.isWriting());
    QVERIFY(readAll(saving.store.ownPath()).endsWith(documentOf(saving.models)));
}

// "Don't Save" goes on to the new document, which starts saved.
void RecoveryFlowsTest::dontSaveAndANewDocumentRemoveTheCopy() {
    Saving saving(folder_, 50);
    draw(saving.models, makeStar());
    QTRY_VERIFY(QFileInfo::exists(saving.store.ownPath()) && !saving.autosave.isWriting());
    document_session::startNew(initialDocumentInfo(), saving.models.session());
    QVERIFY(copiesIn(folder_).isEmpty());
}

// The real window in a process of its own draws, waits past the interval and is killed with
// SIGKILL; the next start offers its work, which comes back whole and unsaved, and once saved
// nothing is offered any more.
void RecoveryFlowsTest::aKilledWindowsWorkIsRecovered() {
#ifdef Q_OS_UNIX
    const QString expectedPath = recovery_->filePath("expected.lmt");
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LUMATRACE_AUTOSAVE_SECONDS", "1");
    environment.insert("LUMATRACE_EXPECTED_DOCUMENT", expectedPath);
    environment.insert("XDG_CONFIG_HOME", settings_->path());
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {kChildArgument});
    QVERIFY(child.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(child.canReadLine() || child.waitForReadyRead(100), 60000);
    QCOMPARE(child.readLine().trimmed(), QByteArray("copied"));
    ::kill(static_cast<pid_t>(child.processId()), SIGKILL);
    QVERIFY(child.waitForFinished());
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    const QByteArray expected = readAll(expectedPath);
    QVERIFY(!expected.isEmpty());
    QCOMPARE(copiesIn(folder_).size(), 1);

    {
        AppWindow w;
        Alert* offer = nullptr;
        QTRY_VERIFY((offer = w.app.findChild<Alert*>("recoveryOffer")) && offer->isVisible());
        QTest::mouseClick(offer->button("recoverButton"), Qt::LeftButton);
        w.waitForPage();
        const QByteArray recovered = documentOf(w.models());
        QCOMPARE(recovered.mid(recovered.indexOf("<layers>")),
                 expected.mid(expected.indexOf("<layers>")));
        QCOMPARE(w.models().layerManager.layers().first()->steps().value().size(), 3);
        QVERIFY(!w.models().drawingSettings.isSaved());
        QVERIFY(w.app.isWindowModified());
        QVERIFY2(w.app.windowTitle().startsWith("Untitled[*]"), qPrintable(w.app.windowTitle()));
        document_session::save("recovered", w.models().session());
        QVERIFY(w.models().drawingSettings.isSaved());
    }
    QVERIFY(copiesIn(folder_).isEmpty());
    AppWindow next;
    QTest::qWait(200);
    QVERIFY(!next.app.findChild<Alert*>("recoveryOffer"));
#endif
}

// Save writes back to the file the copy came from; a file saved after the copy was written is
// pointed out.
void RecoveryFlowsTest::aCopyOlderThanItsFileSaysSo() {
    const QString file = docs_->lumatrace() + "/plan.lmt";
    QDir().mkpath(docs_->lumatrace());
    QFile saved(file);
    QVERIFY(saved.open(QIODevice::WriteOnly));
    saved.write(document_writer::documentText(initialDocumentInfo(), threeShapes()));
    saved.close();
    const QDateTime written = QDateTime::currentDateTimeUtc().addSecs(-3600);
    leaveCopy(folder_, {QFileInfo(file).absoluteFilePath(), "plan", written}, threeShapes());

    AppWindow w;
    Alert* offer = nullptr;
    QTRY_VERIFY((offer = w.app.findChild<Alert*>("recoveryOffer")) && offer->isVisible());
    QVERIFY(buttonNamed(offer, "Later") && buttonNamed(offer, "Discard") &&
            buttonNamed(offer, "Recover"));
    QString text;
    for (const QLabel* label : offer->findChildren<QLabel*>())
        text += label->text();
    QVERIFY2(text.contains("\u201cplan\u201d"), qPrintable(text));
    QVERIFY2(text.contains("saved after this copy"), qPrintable(text));
    QTest::mouseClick(offer->button("recoverButton"), Qt::LeftButton);
    w.waitForPage();
    QCOMPARE(w.models().documentManager.filePath(), QFileInfo(file).absoluteFilePath());
    QCOMPARE(document_session::savePath("plan", w.models().documentManager),
             QFileInfo(file).absoluteFilePath());
}

void RecoveryFlowsTest::discardAsksFirstAndLaterKeeps() {
    const QString path = leaveCopy(
        folder_, {{}, "sketch", QDateTime::currentDateTimeUtc().addSecs(-60)}, threeShapes());
    {
        AppWindow w;
        Alert* offer = nullptr;
        QTRY_VERIFY((offer = w.app.findChild<Alert*>("recoveryOffer")) && offer->isVisible());
        QTest::mouseClick(offer->button("laterButton"), Qt::LeftButton);
        QVERIFY(QFileInfo::exists(path));
        QCOMPARE(w.models().layerManager.layers().first()->steps().value().size(), 0);
    }
    QVERIFY2(QFileInfo::exists(path), "kept for the next start");

    AppWindow w;
    Alert* offer = nullptr;
    QTRY_VERIFY((offer = w.app.findChild<Alert*>("recoveryOffer")) && offer->isVisible());
    QTest::mouseClick(offer->button("discardButton"), Qt::LeftButton);
    Alert* confirm = nullptr;
    QTRY_VERIFY((confirm = w.app.findChild<Alert*>("discardConfirmation")) && confirm->isVisible());
    // Cancel goes back to the question; Delete deletes.
    QTest::mouseClick(confirm->button("cancelButton"), Qt::LeftButton);
    QVERIFY(QFileInfo::exists(path));
    QTRY_VERIFY((offer = w.app.findChild<Alert*>("recoveryOffer")) && offer->isVisible());
    QTest::mouseClick(offer->button("discardButton"), Qt::LeftButton);
    QTRY_VERIFY((confirm = w.app.findChild<Alert*>("discardConfirmation")) && confirm->isVisible());
    QTest::mouseClick(confirm->button("deleteButton"), Qt::LeftButton);
    QVERIFY(!QFileInfo::exists(path));
    QVERIFY(copiesIn(folder_).isEmpty());
}

void RecoveryFlowsTest::aDamagedCopyIsToldAndKeptAside() {
    QDir().mkpath(folder_);
    QFile damaged(folder_ + "/broken.lmtrecovery");
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.write("<recovery>{\"title\":\"x\"}</recovery>\n<document>\n<documentInfo>{");
    damaged.close();

    AppWindow w;
    QMessageBox* told = nullptr;
    QTRY_VERIFY((told = w.app.findChild<QMessageBox*>()) && told->isVisible());
    QVERIFY2(told->text().contains("broken.lmtrecovery.damaged"), qPrintable(told->text()));
    QVERIFY(!QFileInfo::exists(folder_ + "/broken.lmtrecovery"));
    QVERIFY(QFileInfo::exists(folder_ + "/broken.lmtrecovery.damaged"));
    QVERIFY(!w.app.findChild<Alert*>("recoveryOffer"));
    told->accept();
    QVERIFY(w.page()->isStarted());
}

int main(int argc, char** argv) {
    LumatraceApplication app(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], kChildArgument) == 0)
        return drawAndWait();
    RecoveryFlowsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_recovery_flows.moc"
