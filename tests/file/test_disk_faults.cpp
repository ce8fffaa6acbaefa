#include "file/batch_export.h"
#include "file/command_line.h"
#include "file/document_manager.h"
#include "file/document_session.h"
#include "file/document_writer.h"
#include "layers/layer_manager.h"
#include "settings/drawing_settings.h"
#include "support/disk_faults.h"
#include "support/documents_dir.h"
#include "support/steps.h"

#include <QTest>

#include <functional>
#include <optional>

using namespace testing;

Q_DECLARE_METATYPE(testing::DiskFault)

namespace {

// The drawing being worked on, titled "plan": one layer with a star.
struct Session {
    LayerManager layers;
    DocumentManager documents;
    DrawingSettings settings;

    Session() {
        layers.addLayer(std::make_shared<Layer>(StepList{makeStar()}, 120, 90));
        DocumentInfo info = documents.documentInfo();
        info.title = "plan";
        documents.setDocumentInfo(info);
        settings.markUnsaved();
    }
    document_session::Models models() { return {layers, documents, settings}; }
};

// What a user asks for that writes a file, and where that file goes under the documents folder.
struct Writing {
    QString relativePath;
    // Returns the reason of the failure, empty on success.
    std::function<QString(Session&, const DocumentsDir&)> run;
    // What must be in place before the disk fails.
    std::function<void(Session&, const DocumentsDir&)> prepare = [](Session&, const DocumentsDir&) {
    };
};

QString failureOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

Writing sessionSave() {
    return {"Lumatrace/plan.lmt", [](Session& session, const DocumentsDir&) {
                return failureOf([&] { document_session::save("plan", session.models()); });
            }};
}

Writing sessionExport(ExportFormat format) {
    const QString ext = exporter::extension(format);
    return {"Lumatrace/" + ext + "/plan." + ext, [format](Session& session, const DocumentsDir&) {
                return failureOf(
                    [&] { document_session::exportDrawing(format, session.models()); });
            }};
}

QString sourcePath(const DocumentsDir& docs) {
    return docs.path() + "/source.lmt";
}

// The command line's conversion of a document beside the output folder, where the fault
// leaves it readable.
Writing conversion(const QString& format) {
    return {"out/plan." + format,
            [format](Session&, const DocumentsDir& docs) {
                QString out;
                QString err;
                QTextStream outStream(&out);
                QTextStream errStream(&err);
                const int status = batch_export::run(
                    command_line::Conversion{format, docs.path() + "/out/plan." + format,
                                             sourcePath(docs)},
                    outStream, errStream);
                errStream.flush();
                if (status == 0)
                    return QString();
                return status == 1 && err.startsWith("lumatrace: ") && err.count('\n') == 1
                           ? err
                           : QString("exit status %1 with \"%2\"").arg(status).arg(err);
            },
            [](Session& session, const DocumentsDir& docs) {
                document_writer::writeFile(sourcePath(docs), document_writer::documentText(
                                                                 session.documents.documentInfo(),
                                                                 session.layers.layers()));
            }};
}

} // namespace

class DiskFaultsTest : public QObject {
    Q_OBJECT

private slots:
    void aFailedWriteKeepsTheEarlierFileAndLeavesNothing_data();
    void aFailedWriteKeepsTheEarlierFileAndLeavesNothing();
    void theFaultsLiftAgain();
};

void DiskFaultsTest::aFailedWriteKeepsTheEarlierFileAndLeavesNothing_data() {
    QTest::addColumn<DiskFault>("fault");
    QTest::addColumn<QString>("writing");
    QTest::addColumn<QString>("reason");

    const QList<std::pair<DiskFault, QString>> faults{
        {DiskFault::readOnlyFolder, "Permission denied"},
        {DiskFault::fullDisk, "File too large"},
        {DiskFault::folderInPlaceOfFile, "directory"},
    };
    const QStringList writings{"save",        "export png",  "export jpg",  "export svg",
                               "convert png", "convert jpg", "convert svg", "convert lmt"};
    for (const auto& [fault, reason] : faults) {
        for (const QString& writing : writings)
            QTest::addRow("%s, %s", qPrintable(writing), describe(fault))
                << fault << writing << reason;
    }
}

void DiskFaultsTest::aFailedWriteKeepsTheEarlierFileAndLeavesNothing() {
    QFETCH(DiskFault, fault);
    QFETCH(QString, writing);
    QFETCH(QString, reason);
#ifndef Q_OS_UNIX
    if (fault != DiskFault::folderInPlaceOfFile)
        QSKIP("this fault is made with the means of a Unix kernel");
#endif
    const std::map<QString, Writing> writings{
        {"save", sessionSave()},
        {"export png", sessionExport(ExportFormat::PNG)},
        {"export jpg", sessionExport(ExportFormat::JPG)},
        {"export svg", sessionExport(ExportFormat::SVG)},
        {"convert png", conversion("png")},
        {"convert jpg", conversion("jpg")},
        {"convert svg", conversion("svg")},
        {"convert lmt", conversion("lmt")},
    };
    const Writing& write = writings.at(writing);
    DocumentsDir docs;
    Session session;
    const QString path = docs.path() + '/' + write.relativePath;
    const QString folder = QFileInfo(path).absolutePath();
    const QByteArray earlier = "what an earlier save wrote";
    QVERIFY(placeEarlier(fault, path, earlier));
    write.prepare(session, docs);
    const QStringList before = listing(folder);

    QString failure;
    {
#ifdef Q_OS_UNIX
        std::optional<ReadOnlyFolder> readOnly;
        std::optional<FullDisk> full;
        if (fault == DiskFault::readOnlyFolder)
            QVERIFY(readOnly.emplace(docs.path(), folder).isActive());
        if (fault == DiskFault::fullDisk)
            QVERIFY(full.emplace().isActive());
#endif
        failure = write.run(session, docs);
    }

    QVERIFY2(failure.contains(reason, Qt::CaseInsensitive), qPrintable(failure));
    QVERIFY(holdsEarlier(fault, path, earlier));
    QCOMPARE(listing(folder), before);
    QCOMPARE(session.documents.documentInfo().title, QString("plan"));
    QVERIFY(!session.settings.isSaved());
}

// A fault made for one test must not fail the next: the same writing succeeds once it is gone.
void DiskFaultsTest::theFaultsLiftAgain() {
#ifndef Q_OS_UNIX
    QSKIP("these faults are made with the means of a Unix kernel");
#else
    DocumentsDir docs;
    Session session;
    QVERIFY(writeAll(docs.lumatrace() + "/plan.lmt", "earlier"));
    {
        const ReadOnlyFolder readOnly(docs.path(), docs.lumatrace());
        QVERIFY(readOnly.isActive());
    }
    {
        const FullDisk full;
        QVERIFY(full.isActive());
    }
    QCOMPARE(sessionSave().run(session, docs), QString());
    QVERIFY(readAll(docs.lumatrace() + "/plan.lmt").contains(R"("objectType":"star")"));
    QVERIFY(session.settings.isSaved());
#endif
}

QTEST_MAIN(DiskFaultsTest)
#include "test_disk_faults.moc"
