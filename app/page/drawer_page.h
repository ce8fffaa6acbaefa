#pragma once

#include "page_start.h"
#include "render/window_metrics.h"

#include <QPointF>
#include <QSizeF>
#include <QWidget>

struct AppModels;
class DocumentFlows;
class DrawingArea;
class DrawingToolBox;
class SnapToggle;
class QLabel;
class QStackedWidget;
class ToolSettingsBar;

// The main page: the top bar with the toolbox and the menu, the current tool's settings
// under it, and below them the rulers, the canvas and the guideline lines. Its start sizes the
// canvas from the current document, lays out the empty first layer, restores the last edited
// document (unless a new one was just created, or one was just opened and is shown as it is) and
// then greets a first-time user.
class DrawerPage : public QWidget {
    Q_OBJECT

public:
    enum class Destination { info, exportedPhotos, impressum };

    explicit DrawerPage(AppModels& models, PageStart start = PageStart::usual,
                        QWidget* parent = nullptr);

    // The edge of a toolbox button for a screen whose shorter side is shorterSide.
    static int iconSizeFor(double shorterSide);
    static const QStringList& firstIconRow();
    static const QStringList& secondIconRow();

    // The window's size and density as the canvas size calculation needs them.
    WindowMetrics windowMetrics() const;

    DrawingToolBox* toolBox() const { return toolBox_; }
    DrawingArea* drawingArea() const { return drawingArea_; }
    DocumentFlows& documentFlows() const { return *documentFlows_; }
    QSizeF canvasSize() const { return canvasSize_; }
    bool isStarted() const { return started_; }

    void handleMenuSelection(const QString& entry);

signals:
    void pageRequested(DrawerPage::Destination destination);
    // New or Open wants a new drawing page in place of this one.
    void replacementRequested(PageStart start);
    // The start has run: the canvas shows and the greeting, if any, is up.
    void started();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* createTopBar();
    QWidget* createSettingsBar();
    void addUndoShortcuts();
    void addDocumentShortcuts();
    void addZoomShortcuts();
    void addSnapShortcut();
    // Button sizes follow the shorter side of the screen the window is on.
    void followScreen();
    QWidget* createMenuButton();
    void start();
    void initializeDocumentManager(double toolbarHeight);
    void initializeLayerManager(double toolbarHeight);
    void initializeGuidelineManager(double toolbarHeight);
    QWidget* createCanvasView();
    void askThenDraw(QPointF position);
    void showInfoDialog();
    void openWebsite();

    AppModels& models_;
    PageStart start_;
    DocumentFlows* documentFlows_;
    DrawingToolBox* toolBox_ = nullptr;
    SnapToggle* snapToggle_ = nullptr;
    DrawingArea* drawingArea_ = nullptr;
    QStackedWidget* body_ = nullptr;
    QLabel* errorLabel_ = nullptr;
    QWidget* topBar_ = nullptr;
    ToolSettingsBar* settingsBar_ = nullptr;
    QSizeF canvasSize_;
    bool started_ = false;
    bool startScheduled_ = false;
};
