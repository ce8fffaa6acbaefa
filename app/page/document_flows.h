#pragma once

#include "file/exporter.h"
#include "page_start.h"
#include "render/window_metrics.h"

#include <QObject>
#include <QPointer>
#include <QSize>

#include <functional>

struct AppModels;
struct DocumentInfo;
class Alert;
class DialogFrame;
class QWidget;

// The toolbox's document commands as the user meets them: New and Open behind the question
// whether to save changes, Save with its dialog, Export with its dialog (and, for SVG, its
// warning), telling where the file went. Dialogs open over the drawing page without being
// waited for; failures are told to the user, and the document being worked on stays as it was.
class DocumentFlows : public QObject {
    Q_OBJECT

public:
    using WindowMetricsSource = std::function<WindowMetrics()>;

    DocumentFlows(AppModels& models, QWidget& page, WindowMetricsSource windowMetrics);

    void newDocument();
    void openDocument();
    void saveDocument();
    void exportDrawing();

    // Runs proceed at once when nothing is unsaved; otherwise once the user has chosen "Don't
    // Save", or "Save" and the save went through. "Cancel" drops it.
    void askToSaveChanges(std::function<void()> proceed);

    void showCreateDocumentDialog();
    void showOpenDocDialog();
    // afterClosed runs when the save dialog has closed, saved or not.
    void showSaveDocDialog(std::function<void()> afterClosed = {});
    void showExportDialog();
    // PNG, JPG and PDF are exported at once; SVG once the user has heard what it leaves out.
    void onExport(const ExportSettings& settings);

    // The open action: true when the document of that name is now the current one.
    bool open(const QString& name, QWidget* dialog);

signals:
    // The drawing page is to be replaced by a new one starting as given.
    void pageReplacementRequested(PageStart start);

private:
    DialogFrame* showInFrame(QWidget* content, QSize size = {450, 450});
    bool saveAs(const QString& name, DialogFrame* frame);
    bool save(const QString& name, QWidget* dialog);
    void runExport(ExportSettings settings);
    QSizeF maxCanvasSize() const;
    QSizeF canvasSizeFor(const DocumentInfo& info) const;

    AppModels& models_;
    QWidget& page_;
    WindowMetricsSource windowMetrics_;
    QPointer<Alert> saveChangesPrompt_;
};
