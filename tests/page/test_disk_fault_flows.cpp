#include "canvas/drawing_area.h"
#include "dialog/export_dialog.h"
#include "dialog/save_doc_dialog.h"
#include "file/document_writer.h"
#include "page/document_flows.h"
#include "page/lumatrace_application.h"
#include "platform/preferences.h"
#include "support/app_window.h"
#include "support/disk_faults.h"
#include "support/documents_dir.h"
#include "support/export_choice.h"
#include "support/steps.h"

#include <QListWidget>
#include <QSettings>
#include <QTemporaryDir>

#include <optional>

using namespace testing;

Q_DECLARE_METATYPE(testing::DiskFault)

namespace {

// The fault, for as long as the object lives, on the folder that is to take the file.
class Fault {
public:
    Fault(DiskFault fault, const QString& root, const QString& folder) {
#ifdef Q_OS_UNIX
        if (fault == DiskFault::readOnlyFolder)
            active_ = readOnly_.emplace(root, folder).isActive();
        else if (fault == DiskFault::fullDisk)
            active_ = full_.emplace().isActive();
#else
        Q_UNUSED(root);
        Q_UNUSED(folder);
        active_ = fault == DiskFault::folderInPlaceOfFile;
#endif
    }
    bool isActive() const {
        return active_;
    }

private:
#ifdef Q_OS_UNIX
    std::optional<ReadOnlyFolder> readOnly_;
    std::optional<FullDisk> full_;
#endif
    bool active_ = true;
};

// Draws a polygon with a real click on the canvas: unsaved work.
void drawPolygon(AppWindow& w) {
    w.press("polygon.svg");
    QTest::mouseClick(w.page()->drawingArea(), Qt::LeftButton, {}, QPoint(100, 100));
}

} // namespace

// What the user meets when the disk refuses a save or an export made in the window.
class DiskFaultFlowsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void theWindowTellsOfAFailedWriteAndKeepsTheEarlierFile_data();
    void theWindowTellsOfAFailedWriteAndKeepsTheEarlierFile();

private:
    std::unique_ptr<DocumentsDir> docs_;
    std::unique_ptr<QTemporaryDir> settingsDir_;
};

void DiskFaultFlowsTest::init() {
    docs_.reset();
    docs_ = std::make_unique<DocumentsDir>();
    settingsDir_ = std::make_unique<QTemporaryDir>();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir_->path());
    preferences::setHasUnderstoodInfoPage(true);
}

void DiskFaultFlowsTest::theWindowTellsOfAFailedWriteAndKeepsTheEarlierFile_data() {
    QTest::addColumn<DiskFault>("fault");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("reason");

    const QList<std::pair<DiskFault, QString>> faults{
        {DiskFault::readOnlyFolder, "Permission denied"},
        {DiskFault::fullDisk, "File too large"},
        {DiskFault::folderInPlaceOfFile, "directory"},
    };
    for (const auto& [fault, reason] : faults) {
        for (const QString format : {"lmt", "png", "jpg", "svg"})
            QTest::addRow("%s, %s", qPrintable(format), describe(fault))
                << fault << format << reason;
    }
}

void DiskFaultFlowsTest::theWindowTellsOfAFailedWriteAndKeepsTheEarlierFile() {
    QFETCH(DiskFault, fault);
    QFETCH(QString, format);
    QFETCH(QString, reason);
#ifndef Q_OS_UNIX
    if (fault != DiskFault::folderInPlaceOfFile)
        QSKIP("this fault is made with the means of a Unix kernel");
#endif
    const bool saving = format == "lmt";
    const QString path = saving ? docs_->lumatrace() + "/plan.lmt"
                                : docs_->lumatrace() + '/' + format + "/plan." + format;
    const QString folder = QFileInfo(path).absolutePath();
    QByteArray earlier = "an earlier export";
    if (saving) {
        earlier = document_writer::documentText(
            DocumentInfo{.title = "plan"},
            {std::make_shared<Layer>(StepList{makeStar()}, 300, 200)});
    }
    QVERIFY(placeEarlier(fault, path, earlier));
    const QStringList before = listing(folder);

    AppWindow w;
    DocumentInfo info = w.models().documentManager.documentInfo();
    info.title = "plan";
    w.models().documentManager.setDocumentInfo(info);
    drawPolygon(w);
    if (saving) {
        w.press("save.svg");
        QTRY_VERIFY(shownDialog<SaveDocDialog>());
        QVERIFY(typeInto(shownDialog<SaveDocDialog>(), "plan"));
    } else {
        QVERIFY(chooseExport(w, format.toUpper()));
    }
    QWidget* dialog = saving ? static_cast<QWidget*>(shownDialog<SaveDocDialog>())
                             : static_cast<QWidget*>(shownDialog<ExportDialog>());
    {
        const Fault failing(fault, docs_->path(), folder);
        QVERIFY(failing.isActive());
        if (saving)
            QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^Error saving document"));
        QVERIFY(click(dialog, saving ? "Save" : "Export"));
        if (format == "svg") {
            QTRY_VERIFY(shown<Alert>("exportWarning"));
            QVERIFY(click(shown<Alert>("exportWarning"), "Proceed"));
        }
    }

    QMessageBox* message = nullptr;
    QTRY_VERIFY((message = shown<QMessageBox>("failureMessage")));
    QVERIFY2(message->text().contains(saving ? "Could not save" : "Could not export") &&
                 message->text().contains("plan"),
             qPrintable(message->text()));
    QVERIFY2(message->informativeText().contains(reason, Qt::CaseInsensitive),
             qPrintable(message->informativeText()));
    QVERIFY(holdsEarlier(fault, path, earlier));
    QCOMPARE(listing(folder), before);
    QVERIFY(w.app.isWindowModified());
    if (saving)
        QVERIFY2(shownDialog<SaveDocDialog>(), "the name typed is kept for another try");
    message->accept();
}

int main(int argc, char** argv) {
    LumatraceApplication app(argc, argv);
    DiskFaultFlowsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_disk_fault_flows.moc"
