/*
 * Assembles the drawing page and brings up its canvas in two stages. The constructor builds the
 * bars, the shortcuts and a stack that shows a progress bar; the first showEvent then schedules
 * start(), which measures the window, prepares the layers and guidelines and puts the canvas view
 * into the stack, or an error text if that fails. Handlers that can run before the canvas exists
 * test drawingArea_ first. Document commands go through DocumentFlows, and signals ask the page's
 * user for a new page or another destination.
 */
#include "drawer_page.h"

#include "app_models.h"
#include "canvas/canvas_view.h"
#include "canvas/drawing_area.h"
#include "canvas/zoom_box.h"
#include "dialog/contour_settings_dialog.h"
#include "document_flows.h"
#include "drawing_tool_box.h"
#include "failure_message.h"
#include "file/document_session.h"
#include "file/missing_pictures.h"
#include "info_dialog.h"
#include "missing_pictures_message.h"
#include "object_dialogs.h"
#include "platform/preferences.h"
#include "render/canvas_size_calculator.h"
#include "snap_toggle.h"
#include "theme/lmt_theme.h"
#include "tool_commands.h"
#include "tool_settings_bar.h"

#include <QDebug>
#include <QDesktopServices>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QScreen>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <exception>

namespace {

const char* const kErrorPrefix = "Error initializing layer manager: ";

QWidget* progressIndicator() {
    auto* bar = new QProgressBar;
    bar->setObjectName(QStringLiteral("progressIndicator"));
    // A range from 0 to 0 makes the bar show endless activity, as there is no progress to measure.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedWidth(160);
    auto* holder = new QWidget;
    auto* layout = new QHBoxLayout(holder);
    layout->addWidget(bar, 0, Qt::AlignCenter);
    return holder;
}

} // namespace

// The metrics function given to DocumentFlows reads settingsBar_, which is created further down,
// so it must not be called during construction. The top bar comes before the settings bar, but its
// commands need documentFlows_, which the initializer list has already made.
DrawerPage::DrawerPage(AppModels& models, PageStart start, QWidget* parent)
    : QWidget(parent), models_(models), start_(start),
      documentFlows_(new DocumentFlows(models, *this, [this] { return windowMetrics(); })) {
    setObjectName(QStringLiteral("drawerPage"));
    connect(documentFlows_, &DocumentFlows::pageReplacementRequested, this,
            &DrawerPage::replacementRequested);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(createTopBar());
    column->addWidget(createSettingsBar());
    body_ = new QStackedWidget;
    // The first widget added becomes the stack's current one, so this shows until start() switches
    // to the canvas or the error label.
    body_->addWidget(progressIndicator());
    errorLabel_ = new QLabel;
    errorLabel_->setObjectName(QStringLiteral("errorLabel"));
    errorLabel_->setAlignment(Qt::AlignCenter);
    body_->addWidget(errorLabel_);
    column->addWidget(body_, 1);
    addUndoShortcuts();
    addDocumentShortcuts();
    addZoomShortcuts();
    addSnapShortcut();
}

// The keyboard's undo and redo act like the backward and forward buttons, but keep the tool.
void DrawerPage::addUndoShortcuts() {
    // Takes the action as a member function pointer, so one helper binds every key here to a
    // LayerManager method.
    const auto add = [this](QKeySequence keys, void (LayerManager::*action)()) {
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this,
                [this, action] { (models_.layerManager.*action)(); });
    };
    add(QKeySequence::Undo, &LayerManager::undoDrawStep);
    // Both common redo keys are bound by hand, because QKeySequence::Redo stands for different
    // keys on different platforms.
    add(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), &LayerManager::redoDrawStep);
    add(QKeySequence(Qt::CTRL | Qt::Key_Y), &LayerManager::redoDrawStep);
}

// The document commands' keys run the command alone and keep the tool, like undo and redo.
void DrawerPage::addDocumentShortcuts() {
    for (const char* icon : {"new.svg", "open.svg", "save.svg", "export.svg"}) {
        // The icon's file name identifies the command, both to look up its key and to run it. It
        // is copied into the handler, which outlives this loop.
        const QString name = QString::fromLatin1(icon);
        auto* shortcut = new QShortcut(DrawingToolBox::shortcut(name), this);
        connect(shortcut, &QShortcut::activated, this,
                [this, name] { toolBox_->runCommand(name); });
    }
}

// The zoom keys act wherever the focus is in the window, as the undo keys do.
void DrawerPage::addZoomShortcuts() {
    const auto add = [this](QKeySequence keys, void (ViewNavigation::*action)()) {
        auto* shortcut = new QShortcut(keys, this);
        connect(shortcut, &QShortcut::activated, this, [this, action] {
            // Before start() has built the canvas, or after it failed to, the zoom keys do
            // nothing.
            if (drawingArea_)
                (drawingArea_->navigation().*action)();
        });
    };
    add(QKeySequence::ZoomIn, &ViewNavigation::zoomIn);
    // On many keyboards plus is Shift with the equals key; this binding zooms in without Shift.
    add(QKeySequence(Qt::CTRL | Qt::Key_Equal), &ViewNavigation::zoomIn);
    add(QKeySequence::ZoomOut, &ViewNavigation::zoomOut);
    add(QKeySequence(Qt::CTRL | Qt::Key_0), &ViewNavigation::fitPage);
    add(QKeySequence(Qt::CTRL | Qt::Key_1), &ViewNavigation::showActualSize);
}

// Snapping switches on and off wherever the focus is, except in a field that takes the key.
void DrawerPage::addSnapShortcut() {
    auto* snap = new QShortcut(SnapToggle::shortcut(), this);
    // The setting outlives the page, but the shortcut is the page's child, so the connection ends
    // with the page.
    connect(snap, &QShortcut::activated, &models_.snapSetting, &SnapSetting::toggle);
}

// Takes the first entry whose limit lies above the side, so the table must stay in ascending
// order. A side of 800 is not below 720 but is below 840, giving 46; exactly 1080 is below none
// and gives 58.
int DrawerPage::iconSizeFor(double shorterSide) {
    constexpr std::pair<double, int> kSizes[] = {{360, 30}, {480, 34}, {600, 38}, {720, 42},
                                                 {840, 46}, {960, 50}, {1080, 54}};
    for (const auto& [below, size] : kSizes) {
        if (shorterSide < below)
            return size;
    }
    return 58;
}

const QStringList& DrawerPage::firstIconRow() {
    // The first four names are used again in addDocumentShortcuts, so renaming one here means
    // renaming it there.
    static const QStringList row{"new.svg",
                                 "open.svg",
                                 "save.svg",
                                 "export.svg",
                                 "graphic.svg",
                                 "layer_manager.svg",
                                 "object_selection.svg",
                                 "ruler.svg"};
    return row;
}

const QStringList& DrawerPage::secondIconRow() {
    // The settings bar's colour request runs "color_tool.svg" by this name, so the two have to
    // agree.
    static const QStringList row{"pen.svg",          "eraser.svg",   "circle.svg", "polygon.svg",
                                 "star.svg",         "line.svg",     "text.svg",   "color_tool.svg",
                                 "color_picker.svg", "backward.svg", "forward.svg"};
    return row;
}

// The tool settings bar's row is not the toolbar's nor the canvas's to share.
WindowMetrics DrawerPage::windowMetrics() const {
    // The whole top-level window is measured, not this page. With a window of 1280 by 800, a
    // settings bar 40 high and a pixel ratio of 2, the logical size is 1280 by 760 and the
    // physical one 2560 by 1520.
    const QWidget* top = window();
    const QSizeF logical = QSizeF(top->size()) - QSizeF(0, settingsBar_->height());
    const double ratio = top->devicePixelRatioF();
    return {logical, ratio, logical * ratio, 0.0};
}

QWidget* DrawerPage::createTopBar() {
    // Without a screen the assumed shorter side of 720 leads to icons of 46; followScreen corrects
    // the size once the page is shown.
    const QSize screenSize = screen() ? screen()->size() : QSize(1280, 720);
    auto* bar = new QWidget;
    topBar_ = bar;
    bar->setObjectName(QStringLiteral("topBar"));
    // A plain widget does not paint its palette's window colour unless this is on.
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, lmt_theme::primary);
    bar->setPalette(palette);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    toolBox_ = new DrawingToolBox(models_.drawingSettings, firstIconRow(), secondIconRow(),
                                  iconSizeFor(qMin(screenSize.width(), screenSize.height())));
    installToolCommands(*toolBox_, models_, *documentFlows_, this);
    snapToggle_ = new SnapToggle(models_.snapSetting,
                                 iconSizeFor(qMin(screenSize.width(), screenSize.height())));
    toolBox_->addToFirstRow(snapToggle_);
    row->addWidget(toolBox_, 0, Qt::AlignBottom);
    // The stretch takes up the spare width and so keeps the menu at the far end of the row.
    row->addStretch();
    row->addWidget(createMenuButton(), 0, Qt::AlignTop);
    return bar;
}

// The current tool's settings, or the selection's look, under the toolbox; the dialogs it asks
// for open over the page.
QWidget* DrawerPage::createSettingsBar() {
    auto* bar = new ToolSettingsBar(models_.drawingSettings);
    settingsBar_ = bar;
    // Requests about the tool's own look work on the drawing settings and need no canvas. Those
    // about the selection, further down, need the drawing area and are ignored while there is
    // none.
    connect(bar, &ToolSettingsBar::colorDialogRequested, this,
            [this] { toolBox_->runCommand(QStringLiteral("color_tool.svg")); });
    connect(bar, &ToolSettingsBar::contourDialogRequested, this,
            [this] { showContourSettingsDialog(models_.drawingSettings, this); });
    // This handler and the next differ only in the style field the chosen colour goes into; the
    // bar supplies the colour that the dialog is given.
    connect(bar, &ToolSettingsBar::selectionColorRequested, this, [this](quint32 color) {
        if (drawingArea_)
            object_dialogs::chooseSelectionColor(
                *drawingArea_, color,
                [](StepStyle& style, quint32 chosen) { style.color = chosen; });
    });
    connect(bar, &ToolSettingsBar::selectionContourRequested, this, [this](quint32 color) {
        if (drawingArea_)
            object_dialogs::chooseSelectionColor(
                *drawingArea_, color,
                [](StepStyle& style, quint32 chosen) { style.contourColor = chosen; });
    });
    connect(bar, &ToolSettingsBar::toolDialogRequested, this, [this] {
        openToolSettings(assetNameForDrawingTool(models_.drawingSettings.selectedTool()), models_,
                         this);
    });
    // Hands the keyboard back to the canvas, where the tools' letters work.
    connect(bar, &ToolSettingsBar::finished, this, [this] {
        if (drawingArea_)
            drawingArea_->setFocus();
    });
    return bar;
}

QWidget* DrawerPage::createMenuButton() {
    auto* button = new QToolButton;
    button->setObjectName(QStringLiteral("menuButton"));
    button->setText(QStringLiteral("⋮"));
    button->setAutoRaise(true);
    button->setPopupMode(QToolButton::InstantPopup);
    // The button does not take ownership in setMenu, so the menu gets it as parent to be deleted
    // with it.
    auto* menu = new QMenu(button);
    menu->setObjectName(QStringLiteral("pageMenu"));
    // The visible text is also the key that handleMenuSelection compares, so a changed entry has
    // to be changed in both places; a text it does not know does nothing.
    for (const char* entry : {"Lumatrace Website", "Info area", "Exported photos", "Impressum"}) {
        QAction* action = menu->addAction(QString::fromUtf8(entry));
        connect(action, &QAction::triggered, this,
                [this, text = action->text()] { handleMenuSelection(text); });
    }
    button->setMenu(menu);
    return button;
}

void DrawerPage::handleMenuSelection(const QString& entry) {
    if (entry == QStringLiteral("Lumatrace Website"))
        openWebsite();
    else if (entry == QStringLiteral("Info area"))
        emit pageRequested(Destination::info);
    else if (entry == QStringLiteral("Exported photos"))
        emit pageRequested(Destination::exportedPhotos);
    else if (entry == QStringLiteral("Impressum"))
        emit pageRequested(Destination::impressum);
}

void DrawerPage::openWebsite() {
    const QUrl address = preferences::websiteAddress();
    // An invalid address is not handed to the desktop at all. Either failure is only logged, and
    // the page carries on.
    if (!address.isValid() || !QDesktopServices::openUrl(address))
        qDebug().noquote() << "Could not launch " + address.toString();
}

// Fits the icons to the current screen, on each show, when the window moves to another screen and
// when a screen's geometry changes. The unique connection keeps repeated calls from piling up; it
// works for member functions but not for lambdas.
void DrawerPage::followScreen() {
    QScreen* current = screen();
    if (!current)
        return;
    connect(current, &QScreen::geometryChanged, this, &DrawerPage::followScreen,
            Qt::UniqueConnection);
    const QSize size = current->size();
    toolBox_->setIconSize(iconSizeFor(qMin(size.width(), size.height())));
    snapToggle_->fitIconSize(iconSizeFor(qMin(size.width(), size.height())));
}

void DrawerPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The native window exists only once the window is being shown, so this connection cannot be
    // made in the constructor.
    if (QWindow* handle = window()->windowHandle())
        connect(handle, &QWindow::screenChanged, this, &DrawerPage::followScreen,
                Qt::UniqueConnection);
    followScreen();
    // A page can be shown many times, for example after being hidden, but its start is scheduled
    // once.
    if (startScheduled_)
        return;
    startScheduled_ = true;
    // After the first frame: the window has its final size, which the canvas is fitted to.
    QTimer::singleShot(0, this, &DrawerPage::start);
}

// The order of the steps matters: the document step computes canvasSize_, from which the layer
// step makes the empty canvas, and the guidelines come last because restoring a document can
// change the info their origin is taken from. An exception from any step leaves the page with the
// error text in place of the canvas.
void DrawerPage::start() {
    try {
        const double toolbarHeight = CanvasSizeCalculator::calculateToolbarHeight(windowMetrics());
        topBar_->setFixedHeight(qRound(toolbarHeight));
        initializeDocumentManager(toolbarHeight);
        initializeLayerManager(toolbarHeight);
        initializeGuidelineManager(toolbarHeight);
        body_->setCurrentIndex(body_->addWidget(createCanvasView()));
        // The tools' letters work from the start.
        drawingArea_->setFocus();
    } catch (const std::exception& e) {
        errorLabel_->setText(QStringLiteral("Error: ") + QString::fromUtf8(e.what()));
        body_->setCurrentWidget(errorLabel_);
    }
    // Reached after success and failure alike, so the info dialog and the signal come in both
    // cases.
    started_ = true;
    showInfoDialog();
    emit started();
}

// Runs a second time after a restore, when the document info may describe a different page than
// the one measured first.
void DrawerPage::initializeDocumentManager(double toolbarHeight) {
    const DocumentInfo& info = models_.documentManager.documentInfo();
    canvasSize_ = CanvasSizeCalculator::calculateCanvasSize(windowMetrics(), info, toolbarHeight,
                                                            info.canvasWidth, info.canvasHeight);
}

// The empty canvas comes first; a restored document replaces it, never the other way round. An
// opened document is in place already and stays as it is. Either is sized as its own page
// needs, and told once if pictures of it are missing.
void DrawerPage::initializeLayerManager(double toolbarHeight) {
    if (start_ == PageStart::opened) {
        tellMissingPictures(this, missingPictures(models_.layerManager.layers()));
        return;
    }
    // Starts the layers afresh, which is why an opened document has to return before this point.
    models_.layerManager.clearAndInitialize(canvasSize_.width(), canvasSize_.height());
    // A new document keeps the empty canvas; the last edited one is not brought back over it.
    if (models_.documentManager.isNewDoc())
        return;
    try {
        // False means nothing was restored, and the empty canvas stays.
        if (document_session::restoreLastEdited(models_.session())) {
            initializeDocumentManager(toolbarHeight);
            tellMissingPictures(this, missingPictures(models_.layerManager.layers()));
        }
    } catch (const std::exception& e) {
        // Handled here and not passed on to start(), so a document that cannot be restored costs
        // the user a message but not the canvas.
        const QString reason = QString::fromUtf8(e.what());
        qDebug().noquote() << kErrorPrefix + reason;
        showFailure(this, QStringLiteral("Could not open the last edited document."), reason);
    }
}

void DrawerPage::initializeGuidelineManager(double toolbarHeight) {
    models_.guidelinesProvider.setOriginPoint(CanvasSizeCalculator::getOriginPoint(
        models_.documentManager.documentInfo(), toolbarHeight));
}

// The canvas with its rulers and guideline lines, and the zoom beside the tools.
QWidget* DrawerPage::createCanvasView() {
    drawingArea_ = new DrawingArea(models_.layerManager, models_.drawingSettings);
    object_dialogs::attach(*drawingArea_);
    settingsBar_->followSelection(*drawingArea_);
    auto* view = new CanvasView(drawingArea_, models_.guidelinesProvider, &models_.snapSetting);
    auto* zoom = new ZoomBox(drawingArea_->navigation());
    connect(zoom, &ZoomBox::chosen, drawingArea_, [this] { drawingArea_->setFocus(); });
    // The zoom box joins the toolbar only now, since it needs the navigation of a drawing area
    // that did not exist when the bar was built.
    toolBox_->addToFirstRow(zoom);
    connect(drawingArea_, &DrawingArea::inputWanted, this, &DrawerPage::askThenDraw);
    return view;
}

// The text or picture is asked for where the press was, and placed there once it is given.
void DrawerPage::askThenDraw(QPointF position) {
    const QString icon = assetNameForDrawingTool(models_.drawingSettings.selectedTool());
    QDialog* dialog = openToolSettings(icon, models_, this);
    // Without a dialog there is nothing to wait for, and nothing is drawn.
    if (!dialog)
        return;
    // The drawing area is the connection's context, so if it is destroyed before the dialog ends,
    // the handler does not run on a dangling pointer. The position is copied, because this
    // function returns while the dialog is open.
    connect(dialog, &QDialog::finished, drawingArea_, [area = drawingArea_, position] {
        area->drawAt(position);
        area->setFocus();
    });
}

// Comes up at every page start until "understood" is signalled; following the link, asking to
// learn more or just closing the dialog does not set the preference here.
void DrawerPage::showInfoDialog() {
    if (preferences::hasUnderstoodInfoPage())
        return;
    auto* dialog = new InfoDialog(this);
    connect(dialog, &InfoDialog::learnMore, this,
            [this] { emit pageRequested(Destination::info); });
    connect(dialog, &InfoDialog::understood, this,
            [] { preferences::setHasUnderstoodInfoPage(true); });
    connect(dialog, &InfoDialog::linkActivated, this, &DrawerPage::openWebsite);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->show();
}
