/*
 * Chains dialogs, questions and document operations together through callbacks, since each dialog
 * is shown and the function that opened it returns at once. New and Open pass through
 * askToSaveChanges, which holds the wanted action until the work is saved or given up. Opening,
 * saving and exporting catch exceptions here and turn them into messages. After New or Open has
 * changed the shared models, a signal asks for the drawing page to be replaced, so the page is
 * built from models that are already up to date.
 */
#include "document_flows.h"

#include "alert.h"
#include "app_models.h"
#include "dialog/create_doc_dialog.h"
#include "dialog/dialog_frame.h"
#include "dialog/export_dialog.h"
#include "dialog/open_doc_dialog.h"
#include "dialog/save_doc_dialog.h"
#include "dialog/transient_message.h"
#include "failure_message.h"
#include "file/document_session.h"
#include "render/canvas_size_calculator.h"
#include "responsive_wait.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <exception>
#include <memory>

namespace {

QString quoted(const QString& name) {
    return QStringLiteral("\u201c%1\u201d").arg(name);
}

QString reasonOf(const std::exception& e) {
    return QString::fromUtf8(e.what());
}

// Exporting a large drawing takes a moment in which the window does not answer.
class BusyCursor {
public:
    // Override cursors are stacked, so each one set needs exactly one restore; the destructor
    // gives it even when an exception ends the export.
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace

// As a child of the page this object goes with it, so the references held here and in its
// callbacks need not outlast the page. The metrics source is only stored now and first called when
// a canvas size is needed.
DocumentFlows::DocumentFlows(AppModels& models, QWidget& page, WindowMetricsSource windowMetrics)
    : QObject(&page), models_(models), page_(page), windowMetrics_(std::move(windowMetrics)) {}

void DocumentFlows::newDocument() {
    askToSaveChanges([this] { showCreateDocumentDialog(); });
}

void DocumentFlows::openDocument() {
    askToSaveChanges([this] { showOpenDocDialog(); });
}

void DocumentFlows::saveDocument() {
    showSaveDocDialog();
}

void DocumentFlows::askToSaveChanges(std::function<void()> proceed) {
    if (models_.drawingSettings.isSaved()) {
        proceed();
        return;
    }
    // New or Open chosen again while the question is open brings that question forward. The second
    // action is dropped; the answer still runs the first one.
    if (saveChangesPrompt_ && saveChangesPrompt_->isVisible()) {
        saveChangesPrompt_->activateWindow();
        return;
    }
    saveChangesPrompt_ =
        Alert::ask(&page_, QStringLiteral("Save changes"),
                   QStringLiteral("You have unsaved changes. Would you like to save them?"),
                   {{QStringLiteral("dontSaveButton"), QStringLiteral("Don't Save")},
                    {QStringLiteral("cancelButton"), QStringLiteral("Cancel")},
                    {QStringLiteral("saveButton"), QStringLiteral("Save")}},
                   QStringLiteral("saveButton"), [this, proceed](const QString& choice) {
                       if (choice == QStringLiteral("dontSaveButton")) {
                           proceed();
                       } else if (choice == QStringLiteral("saveButton")) {
                           // A save that failed or was cancelled leaves the work unsaved: nothing
                           // goes on.
                           showSaveDocDialog([this, proceed] {
                               // The closed dialog does not tell how it ended, so the saved flag
                               // decides.
                               if (models_.drawingSettings.isSaved())
                                   proceed();
                           });
                       }
                   });
    saveChangesPrompt_->setObjectName(QStringLiteral("saveChangesPrompt"));
}

// The frame deletes itself once closed, so a caller that keeps it beyond this call has to hold it
// in a QPointer.
DialogFrame* DocumentFlows::showInFrame(QWidget* content, QSize size) {
    auto* frame = new DialogFrame(content, size, &page_);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->show();
    return frame;
}

// The window is measured on every call, so a size worked out for the create dialog follows a
// window resized while that dialog is open.
QSizeF DocumentFlows::canvasSizeFor(const DocumentInfo& info) const {
    const WindowMetrics window = windowMetrics_();
    return CanvasSizeCalculator::calculateCanvasSize(
        window, info, CanvasSizeCalculator::calculateToolbarHeight(window));
}

// The largest canvas in the orientation of the screen, which bounds a custom size.
QSizeF DocumentFlows::maxCanvasSize() const {
    DocumentInfo info;
    info.selectedFormat = Format::max;
    info.unit = QStringLiteral("px");
    const QScreen* screen = page_.screen();
    // A 1920 by 1080 screen gives landscape; a square one, or none at all, gives portrait.
    info.isLandscape = screen && screen->size().width() > screen->size().height();
    return canvasSizeFor(info);
}

void DocumentFlows::showCreateDocumentDialog() {
    auto* dialog = new CreateDocumentDialog(
        maxCanvasSize(), [this](const DocumentInfo& info) { return canvasSizeFor(info); },
        [this](const DocumentInfo& info) {
            // The models must hold the new document before the signal goes out: the page that
            // follows computes its canvas from the document info.
            document_session::startNew(info, models_.session());
            emit pageReplacementRequested(PageStart::usual);
        });
    showInFrame(dialog);
}

void DocumentFlows::showOpenDocDialog() {
    // The action shares ownership of this holder and reads it only when run, after it has been
    // filled below. The QPointer turns null with the frame, and open() then shows a failure over
    // the page.
    const auto frame = std::make_shared<QPointer<DialogFrame>>();
    auto* dialog =
        new OpenDocDialog([this, frame](const QString& name) { return open(name, *frame); });
    *frame = showInFrame(dialog);
}

// Failures do not leave this function as exceptions: the reason is shown, false is returned, and
// no page replacement is asked for.
bool DocumentFlows::open(const QString& name, QWidget* dialog) {
    try {
        document_session::open(name, models_.session());
    } catch (const std::exception& e) {
        qDebug().noquote() << QStringLiteral("Error opening document: ") + reasonOf(e);
        showFailure(dialog ? dialog : &page_,
                    QStringLiteral("Could not open %1.").arg(quoted(name)), reasonOf(e));
        return false;
    }
    emit pageReplacementRequested(PageStart::opened);
    return true;
}

void DocumentFlows::showSaveDocDialog(std::function<void()> afterClosed) {
    // The dialog's action needs the frame the dialog is shown in, which comes after it.
    const auto frame = std::make_shared<QPointer<DialogFrame>>();
    auto* dialog =
        new SaveDocDialog([this, frame](const QString& name) { return saveAs(name, *frame); },
                          models_.documentManager.documentName());
    *frame = showInFrame(dialog);
    // An empty function must not be connected, as calling it would throw when the dialog closes.
    if (afterClosed)
        connect(*frame, &QDialog::finished, this, std::move(afterClosed));
}

// Returns true only for a save done at once. When the name belongs to another document it returns
// false, because nothing is saved yet, and the answer to the question does the rest: after
// "Replace" and a successful save it closes the dialog itself, which also sets off afterClosed.
bool DocumentFlows::saveAs(const QString& name, DialogFrame* frame) {
    if (!document_session::replacesAnotherDocument(name, models_.documentManager))
        return save(name, frame);
    const QPointer<DialogFrame> saveDialog(frame);
    Alert::ask(frame, QStringLiteral("Replace document"),
               QStringLiteral("A document named %1 already exists. Do you want to replace it?")
                   .arg(quoted(name)),
               {{QStringLiteral("noButton"), QStringLiteral("No")},
                {QStringLiteral("replaceButton"), QStringLiteral("Replace")}},
               QStringLiteral("noButton"),
               [this, name, saveDialog](const QString& choice) {
                   // The dialog pointer is tested again after the save, in case the frame has gone
                   // by then.
                   if (choice == QStringLiteral("replaceButton") && save(name, saveDialog) &&
                       saveDialog)
                       saveDialog->close();
               })
        ->setObjectName(QStringLiteral("replacePrompt"));
    return false;
}

// Saving has three steps: prepareSave and finishSave work with the models here, while writeSave,
// the slow one, is handed only the pending save. An exception from an earlier step skips
// finishSave, and the message falls back to the page if the dialog is gone.
bool DocumentFlows::save(const QString& name, QWidget* dialog) {
    try {
        // A large document takes a while to write; the window keeps painting meanwhile.
        const document_session::PendingSave pending =
            document_session::prepareSave(name, models_.session());
        runKeepingWindowResponsive([&pending] { document_session::writeSave(pending); });
        document_session::finishSave(pending, models_.session());
        return true;
    } catch (const std::exception& e) {
        qDebug().noquote() << QStringLiteral("Error saving document on default platform: ") +
                                  reasonOf(e);
        showFailure(dialog ? dialog : &page_,
                    QStringLiteral("Could not save %1.").arg(quoted(name)), reasonOf(e));
        return false;
    }
}

void DocumentFlows::exportDrawing() {
    showExportDialog();
}

void DocumentFlows::showExportDialog() {
    showInFrame(new ExportDialog([this](const ExportSettings& settings) { onExport(settings); }));
}

// Only SVG leaves something out, so only its export asks first.
void DocumentFlows::onExport(const ExportSettings& settings) {
    if (settings.format != ExportFormat::SVG) {
        runExport(settings);
        return;
    }
    // The settings are copied into the answer, since this call returns long before the user
    // decides.
    Alert::ask(&page_, QStringLiteral("Export Warning"),
               QStringLiteral("The app cannot convert TextEntries and Images objects to SVG.\n"
                              "Do you want to proceed with the export?\n"
                              "You can draw them via help of different layers manually."),
               {{QStringLiteral("cancelButton"), QStringLiteral("Cancel")},
                {QStringLiteral("proceedButton"), QStringLiteral("Proceed")}},
               QStringLiteral("proceedButton"),
               [this, settings](const QString& choice) {
                   if (choice == QStringLiteral("proceedButton"))
                       runExport(settings);
               })
        ->setObjectName(QStringLiteral("exportWarning"));
}

// The page of a PDF follows the document's format, which the export dialog does not know.
void DocumentFlows::runExport(ExportSettings settings) {
    const QString path =
        exporter::defaultPath(settings.format, models_.documentManager.documentName());
    // Catching path by reference is enough, as fail is used only within this call.
    const auto fail = [this, &path](const QString& reason) {
        showFailure(&page_,
                    QStringLiteral("Could not export %1.").arg(quoted(QFileInfo(path).fileName())),
                    reason);
    };
    try {
        // Lives inside the try block, so the normal cursor is back before a handler shows its
        // message.
        const BusyCursor busy;
        settings.page = pdf_encoder::pageOf(models_.documentManager.documentInfo());
        exporter::exportTo(settings, models_.layerManager.layers(), path);
        showTransientMessage(&page_,
                             QStringLiteral("Exported to %1").arg(QDir::toNativeSeparators(path)));
    } catch (const exporter::Failure& e) {
        // This more specific handler has to stand before the one for std::exception, which would
        // otherwise catch it and lose the advice.
        fail(reasonOf(e) + QStringLiteral("\n\n") + e.advice());
    } catch (const std::exception& e) {
        fail(reasonOf(e));
    }
}
