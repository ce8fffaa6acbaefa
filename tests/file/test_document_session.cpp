#include "canvas/layer_manager.h"
#include "drawing/round_shape.h"
#include "file/document_manager.h"
#include "file/document_session.h"
#include "file/document_writer.h"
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
            .arg(documents.documentInfo().title, documents.fileName())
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
    void openingAPathNamesTheDocumentOnlyInsideTheFolder();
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
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("replaces");
    QTest::newRow("its own file") << "plan"
                                  << "plan" << false;
    QTest::newRow("another existing document") << "plan"
                                               << "other" << true;
    QTest::newRow("a new document named like an existing one") << ""
                                                               << "plan" << true;
    QTest::newRow("a name no document has") << "plan"
                                            << "fresh" << false;
    QTest::newRow("an unsafe name") << "plan"
                                    << "../plan" << false;
}

void DocumentSessionTest::whatCountsAsReplacingAnotherDocument() {
    QFETCH(QString, fileName);
    QFETCH(QString, name);
    QFETCH(bool, replaces);
    DocumentsDir docs;
    saveOther("plan");
    saveOther("other");
    DocumentManager documents;
    documents.setFileName(fileName);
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
    session.documents.setFileName("mine");
    const QString before = session.state();
    const QString error = failure([&] { document_session::open(name, session.models()); });
    QVERIFY2(error.contains(reason), qPrintable(error));
    QCOMPARE(session.state(), before);
}

void DocumentSessionTest::openingAPathNamesTheDocumentOnlyInsideTheFolder() {
    DocumentsDir docs;
    saveOther("a.b");
    Session session;
    document_session::openPath(docs.lumatrace() + "/a.b.lmt", session.models());
    QCOMPARE(session.documents.fileName(), QString("a.b"));

    QTemporaryDir elsewhere;
    QVERIFY(QFile::copy(docs.lumatrace() + "/a.b.lmt", elsewhere.filePath("a.b.lmt")));
    document_session::openPath(elsewhere.filePath("a.b.lmt"), session.models());
    QCOMPARE(session.documents.fileName(), QString());
    QCOMPARE(session.documents.documentInfo().title, QString("a.b"));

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
    session.documents.setFileName("plan");
    session.layers.undoDrawStep();
    DocumentInfo info;
    info.title = "fresh";
    info.selectedFormat = Format::a5;
    document_session::startNew(info, session.models());
    QCOMPARE(session.documents.documentInfo(), info);
    QVERIFY(session.documents.isNewDoc());
    QVERIFY(session.settings.isSaved());
    QVERIFY(session.documents.fileName().isEmpty());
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
