#include "drawing/round_shape.h"
#include "file/document_manager.h"
#include "file/document_name.h"
#include "file/document_session.h"
#include "file/document_writer.h"
#include "layers/layer_manager.h"
#include "settings/drawing_settings.h"
#include "support/canvas.h"
#include "support/documents_dir.h"
#include "support/geometry.h"
#include "support/steps.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <functional>
#include <limits>

using namespace testing;

namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The three models a document lives in, holding one layer with a polygon: unsaved work.
struct Session {
    LayerManager layers;
    DocumentManager documents;
    DrawingSettings settings;

    Session() {
        layers.addLayer(std::make_shared<Layer>(StepList{makePolygon()}, 400, 300));
        settings.markUnsaved();
    }
    document_session::Models models() { return {layers, documents, settings}; }

    // Everything the user would notice of the document being worked on.
    QString state() const {
        QStringList steps;
        for (const LayerPtr& layer : layers.layers())
            steps << QString::number(layer->steps().value().size());
        return QStringLiteral("title '%1' file '%2' saved %3 new %4 steps [%5]")
            .arg(documents.documentInfo().title, document_name::ofFile(documents.filePath()))
            .arg(settings.isSaved())
            .arg(documents.isNewDoc())
            .arg(steps.join(','));
    }
};

// Writes a document of one layer holding count polygons under name.
void saveOther(const QString& name, int count = 1) {
    StepList steps;
    for (int i = 0; i < count; ++i)
        steps << makePolygon({10.0 + i, 10});
    DocumentManager documents;
    document_writer::saveDocument(name, {std::make_shared<Layer>(steps, 200, 100)}, documents);
}

QString failure(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

} // namespace

class DocumentSessionTest : public QObject {
    Q_OBJECT

private slots:
    void saveNamesTheDocumentAndMarksItSaved();
    void aFailedSaveChangesNothing_data();
    void aFailedSaveChangesNothing();
    void aNumberThatIsNotFiniteIsNeverWritten();
    void whatCountsAsReplacingAnotherDocument_data();
    void whatCountsAsReplacingAnotherDocument();
    void openMakesTheDocumentCurrentAndForgetsTheOldUndo();
    void aFailedOpenKeepsTheCurrentDocument_data();
    void aFailedOpenKeepsTheCurrentDocument();
    void aCopyKeepsTheNameOfItsFile();
    void keepingTheNameSavesBackToTheFileOpened();
    void restoreTakesTheNewestDocument();
    void restoreInstallsTheDocument();
    void aBrokenNewestDocumentChangesNothing();
    void startNewForgetsTheFileAndTheUndo();
    void exportWritesIntoItsFolderOrNothing();
    void exportsAreNamedAsTheUserKnowsTheDocument_data();
    void exportsAreNamedAsTheUserKnowsTheDocument();
};

void DocumentSessionTest::saveNamesTheDocumentAndMarksItSaved() {
    DocumentsDir docs;
    Session session;
    session.documents.setIsNewDoc(true);
    document_session::save("plan", session.models());
    QCOMPARE(session.state(), QString("title 'plan' file 'plan' saved 1 new 0 steps [1]"));
    QVERIFY(readAll(docs.lumatrace() + "/plan.lmt").contains(R"("title":"plan")"));
}

void DocumentSessionTest::aFailedSaveChangesNothing_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    // Root may write anywhere, so a folder standing where the file goes is the failing disk.
    QTest::newRow("a folder in place of the file") << "plan"
                                                   << "Cannot write";
    QTest::newRow("a name that leaves the folder") << "../plan"
                                                   << "Invalid file name";
    QTest::newRow("no name") << ""
                             << "Invalid file name";
}

void DocumentSessionTest::aFailedSaveChangesNothing() {
    QFETCH(QString, name);
    QFETCH(QString, reason);
    DocumentsDir docs;
    QVERIFY(QDir().mkpath(docs.lumatrace() + "/plan.lmt"));
    Session session;
    session.documents.setIsNewDoc(true);
    const QString before = session.state();

    const QString error = failure([&] { document_session::save(name, session.models()); });
    QVERIFY2(error.contains(reason), qPrintable(error));
    QCOMPARE(session.state(), before);
    QVERIFY(QFileInfo(docs.lumatrace() + "/plan.lmt").isDir());
}

// Written as null, such a number made a document that could never be opened again.
void DocumentSessionTest::aNumberThatIsNotFiniteIsNeverWritten() {
    DocumentsDir docs;
    Session session;
    document_session::save("plan", session.models());
    const QByteArray saved = readAll(docs.lumatrace() + "/plan.lmt");
    session.layers.layers().first()->addStep(makeRoundShape(
        {50, 50}, std::numeric_limits<double>::quiet_NaN(), 20, 0xFF000000, PaintingStyle::stroke));
    session.settings.markUnsaved();

    QVERIFY(!failure([&] { document_session::save("plan", session.models()); }).isEmpty());
    QVERIFY(!session.settings.isSaved());
    QCOMPARE(readAll(docs.lumatrace() + "/plan.lmt"), saved);
    QCOMPARE(QDir(docs.lumatrace()).entryList(QDir::Files), QStringList{"plan.lmt"});
}

void DocumentSessionTest::whatCountsAsReplacingAnotherDocument_data() {
    QTest::addColumn<QString>("ownFile"); // in the document folder; "/" starts one elsewhere
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("replaces");
    QTest::newRow("its own file") << "plan.lmt"
                                  << "plan" << false;
    QTest::newRow("another existing document") << "plan.lmt"
                                               << "other" << true;
    QTest::newRow("a new document named like an existing one") << ""
                                                               << "plan" << true;
    QTest::newRow("a name no document has") << "plan.lmt"
                                            << "fresh" << false;
    QTest::newRow("an unsafe name") << "plan.lmt"
                                    << "../plan" << false;
    QTest::newRow("a copy made outside the program, saved under the original's name")
        << "plan copy.lmt"
        << "plan" << true;
    QTest::newRow("a document elsewhere, saved back to its file") << "/plan.lmt"
                                                                  << "plan" << false;
    QTest::newRow("a document elsewhere, saved as a document of the folder") << "/mine.lmt"
                                                                             << "other" << true;
}

void DocumentSessionTest::whatCountsAsReplacingAnotherDocument() {
    QFETCH(QString, ownFile);
    QFETCH(QString, name);
    QFETCH(bool, replaces);
    DocumentsDir docs;
    QTemporaryDir elsewhere;
    saveOther("plan");
    saveOther("other");
    QVERIFY(QFile::copy(docs.lumatrace() + "/plan.lmt", docs.lumatrace() + "/plan copy.lmt"));
    QVERIFY(QFile::copy(docs.lumatrace() + "/plan.lmt", elsewhere.filePath("plan.lmt")));
    QVERIFY(QFile::copy(docs.lumatrace() + "/plan.lmt", elsewhere.filePath("mine.lmt")));
    DocumentManager documents;
    if (!ownFile.isEmpty())
        documents.setFilePath(ownFile.startsWith('/') ? elsewhere.path() + ownFile
                                                      : docs.lumatrace() + '/' + ownFile);
    QCOMPARE(document_session::replacesAnotherDocument(name, documents), replaces);
}

void DocumentSessionTest::openMakesTheDocumentCurrentAndForgetsTheOldUndo() {
    DocumentsDir docs;
    saveOther("other", 2);
    Session session;
    session.layers.undoDrawStep();
    QCOMPARE(session.layers.undoneSteps().size(), 1);

    document_session::open("other", session.models());
    QCOMPARE(session.state(), QString("title 'other' file 'other' saved 1 new 0 steps [2]"));
    QCOMPARE(session.layers.layers().first()->width(), 200.0);
    // A redo must not bring the previous document's polygon into this one.
    session.layers.redoDrawStep();
    QCOMPARE(session.layers.layers().first()->steps().value().size(), 2);
    QVERIFY(session.layers.history().empty());
}

void DocumentSessionTest::aFailedOpenKeepsTheCurrentDocument_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << "gone" << QByteArray() << "File not found";
    QTest::newRow("no sections") << "broken" << QByteArray("<document>\n</document>")
                                 << "Missing required tags";
    QTest::newRow("a step that cannot be read")
        << "broken"
        << QByteArray("<documentInfo>{}</documentInfo><layers>[{\"steps\":[{\"objectType\":"
                      "\"blob\"}]}]</layers>")
        << "blob";
}

void DocumentSessionTest::aFailedOpenKeepsTheCurrentDocument() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    DocumentsDir docs;
    if (!content.isEmpty()) {
        QDir().mkpath(docs.lumatrace());
        QFile file(docs.lumatrace() + '/' + name + ".lmt");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    Session session;
    session.documents.setFilePath("/elsewhere/mine.lmt");
    const QString before = session.state();
    const QString error = failure([&] { document_session::open(name, session.models()); });
    QVERIFY2(error.contains(reason), qPrintable(error));
    QCOMPARE(session.state(), before);
}

// A copy made outside the program goes by the name of its file, not by the title stored in
// it: saving and exporting it leave the original and its export alone.
void DocumentSessionTest::aCopyKeepsTheNameOfItsFile() {
    DocumentsDir docs;
    saveOther("plan", 2);
    Session original;
    document_session::open("plan", original.models());
    const QString originalPng =
        document_session::exportDrawing(ExportFormat::PNG, original.models());
    const QByteArray plan = readAll(docs.lumatrace() + "/plan.lmt");
    const QByteArray planPng = readAll(originalPng);
    QVERIFY(QFile::copy(docs.lumatrace() + "/plan.lmt", docs.lumatrace() + "/plan copy.lmt"));

    Session session;
    document_session::open("plan copy", session.models());
    QCOMPARE(session.documents.documentName(), QString("plan copy"));
    QCOMPARE(session.documents.documentInfo().title, QString("plan"));
    session.layers.layers().first()->addStep(makeStar());
    QCOMPARE(document_session::exportDrawing(ExportFormat::PNG, session.models()),
             docs.lumatrace() + "/png/plan copy.png");
    document_session::save(session.documents.documentName(), session.models());

    QVERIFY(readAll(docs.lumatrace() + "/plan copy.lmt").contains(R"("title":"plan copy")"));
    QCOMPARE(readAll(docs.lumatrace() + "/plan.lmt"), plan);
    QCOMPARE(readAll(originalPng), planPng);
}

// A document opened by its path, outside the document folder, is saved back to that file as
// long as the name is kept; another name saves it into the folder, and that file is its own.
void DocumentSessionTest::keepingTheNameSavesBackToTheFileOpened() {
    DocumentsDir docs;
    QTemporaryDir elsewhere;
    saveOther("foo");
    const QString path = elsewhere.filePath("foo.lmt");
    QVERIFY(QFile::rename(docs.lumatrace() + "/foo.lmt", path));
    Session session;
    document_session::openPath(path, session.models());
    QCOMPARE(session.documents.filePath(), path);
    session.layers.layers().first()->addStep(makeStar());
    session.settings.markUnsaved();

    document_session::save("foo", session.models());
    QVERIFY(readAll(path).contains(R"("objectType":"star")"));
    QCOMPARE(QDir(docs.lumatrace()).entryList(QDir::Files), QStringList());
    QVERIFY(session.settings.isSaved());

    document_session::save("bar", session.models());
    QCOMPARE(session.documents.filePath(), docs.lumatrace() + "/bar.lmt");
    QCOMPARE(session.state(), QString("title 'bar' file 'bar' saved 1 new 0 steps [2]"));
    QVERIFY(QFile::exists(path));

    const QString error =
        failure([&] { document_session::openPath(elsewhere.path(), session.models()); });
    QVERIFY2(error.contains("is a folder"), qPrintable(error));
}

void DocumentSessionTest::restoreTakesTheNewestDocument() {
    DocumentsDir docs;
    Session session;
    const QString untouched = session.state();
    QCOMPARE(document_session::restoreLastEdited(session.models()), std::nullopt);
    QVERIFY(QFileInfo(docs.lumatrace()).isDir());
    QCOMPARE(session.state(), untouched);

    saveOther("older");
    saveOther("draft..v2", 3);
    QVERIFY(makeOlder(docs.lumatrace() + "/older.lmt"));
    QCOMPARE(document_session::restoreLastEdited(session.models()), QString("draft..v2"));
    QCOMPARE(session.state(),
             QString("title 'draft..v2' file 'draft..v2' saved 1 new 0 steps [3]"));

    // A file named outside the program with a name Save would refuse still opens.
    QVERIFY(QFile::copy(docs.lumatrace() + "/older.lmt", docs.lumatrace() + "/odd\\name.lmt"));
    QVERIFY(makeOlder(docs.lumatrace() + "/draft..v2.lmt"));
    QCOMPARE(document_session::restoreLastEdited(session.models()), QString("odd\\name"));
    QCOMPARE(session.layers.layers().first()->steps().value().size(), 1);
}

void DocumentSessionTest::restoreInstallsTheDocument() {
    DocumentsDir docs;
    DocumentManager saved;
    const auto polygon = makePolygon({20, 20});
    document_writer::saveDocument("sketch",
                                  {std::make_shared<Layer>(StepList{polygon}, 400, 300, false),
                                   std::make_shared<Layer>(StepList{}, 200, 100)},
                                  saved);

    Session session;
    QSignalSpy documentSpy(&session.documents, &Observable::changed);
    QCOMPARE(document_session::restoreLastEdited(session.models()), QString("sketch"));
    QCOMPARE(session.documents.documentInfo().title, QString("sketch"));
    QCOMPARE(documentSpy.count(), 1);
    QCOMPARE(session.layers.layers().size(), 2);
    QVERIFY(!session.layers.layers()[0]->isVisible());
    QCOMPARE(session.layers.layers()[1]->width(), 200.0);
    const StepPtr read = session.layers.layers()[0]->steps().value().first();
    COMPARE_POINTS(std::static_pointer_cast<Polygon>(read)->getTransformedPoints(),
                   polygon->getTransformedPoints());
    QVERIFY(!read->path().isEmpty());
}

void DocumentSessionTest::aBrokenNewestDocumentChangesNothing() {
    DocumentsDir docs;
    QDir().mkpath(docs.lumatrace());
    QFile file(docs.lumatrace() + "/broken.lmt");
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"(<documentInfo>{"title":"broken"}</documentInfo><layers>[{"width":1,)"
               R"("height":1,"steps":[{"objectType":"blob"}]}]</layers>)");
    file.close();

    Session session;
    const LayerPtr before = session.layers.layers().first();
    const QString state = session.state();
    QCOMPARE(failure([&] { document_session::restoreLastEdited(session.models()); }),
             QString("Unknown objectType: blob"));
    QCOMPARE(session.layers.layers(), QList<LayerPtr>{before});
    QCOMPARE(session.state(), state);
}

// A blank page holds nothing to lose: New, Open and closing need not ask about it.
void DocumentSessionTest::startNewForgetsTheFileAndTheUndo() {
    Session session;
    session.documents.setFilePath("/docs/plan.lmt");
    session.layers.undoDrawStep();
    DocumentInfo info;
    info.title = "fresh";
    info.selectedFormat = Format::a5;
    document_session::startNew(info, session.models());
    QCOMPARE(session.documents.documentInfo(), info);
    QVERIFY(session.documents.isNewDoc());
    QVERIFY(session.settings.isSaved());
    QVERIFY(session.documents.filePath().isEmpty());
    QVERIFY(session.layers.undoneSteps().isEmpty());
    QVERIFY(session.layers.history().empty());
}

void DocumentSessionTest::exportWritesIntoItsFolderOrNothing() {
    DocumentsDir docs;
    Session session;
    DocumentInfo info = session.documents.documentInfo();
    info.title = "plan";
    session.documents.setDocumentInfo(info);

    const QString png = document_session::exportDrawing(ExportFormat::PNG, session.models());
    QCOMPARE(png, docs.lumatrace() + "/png/plan.png");
    QVERIFY(readAll(png).startsWith("\x89PNG"));

    QVERIFY(QDir().mkpath(docs.lumatrace() + "/svg/plan.svg"));
    QVERIFY(!failure([&] {
                 document_session::exportDrawing(ExportFormat::SVG, session.models());
             }).isEmpty());
    QCOMPARE(QDir(docs.lumatrace() + "/svg").entryList(QDir::Files), QStringList());
}

void DocumentSessionTest::exportsAreNamedAsTheUserKnowsTheDocument_data() {
    QTest::addColumn<bool>("startUp");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("file");
    QTest::newRow("the start-up document") << true << ""
                                           << "Untitled.png";
    QTest::newRow("no title") << false << ""
                              << "Untitled.png";
    QTest::newRow("a title with a slash") << false << "2024/05 plan"
                                          << "2024-05 plan.png";
    QTest::newRow("a title that climbs out") << false << "../x"
                                             << "..-x.png";
    QTest::newRow("a title of two dots") << false << ".."
                                         << "Untitled.png";
}

void DocumentSessionTest::exportsAreNamedAsTheUserKnowsTheDocument() {
    QFETCH(bool, startUp);
    QFETCH(QString, title);
    QFETCH(QString, file);
    DocumentsDir docs;
    Session session;
    if (!startUp) {
        DocumentInfo info;
        info.title = title;
        session.documents.setDocumentInfo(info);
    }
    QCOMPARE(document_session::exportDrawing(ExportFormat::PNG, session.models()),
             docs.lumatrace() + "/png/" + file);
    QCOMPARE(QDir(docs.lumatrace() + "/png").entryList(QDir::Files | QDir::Hidden),
             QStringList{file});
}

QTEST_GUILESS_MAIN(DocumentSessionTest)
#include "test_document_session.moc"
