/*
 * Runs the main window around a stack of pages: the drawing page lies at index 0 and the page on
 * top at the last index. push and pop work at the top, while showNewDrawerPage empties the stack
 * and starts again over the same models. Changes in the models update the title, and changes of
 * the current page go to telemetry. Closing with unsaved work goes through the drawing page's
 * question and then enters closeEvent a second time.
 */
#include "my_drawing_app.h"

#include "autosave.h"
#include "dialog/transient_message.h"
#include "document_flows.h"
#include "drawer_page.h"
#include "exported_photos_page.h"
#include "failure_message.h"
#include "file/document_session.h"
#include "impressum_page.h"
#include "info_page.h"
#include "platform/telemetry.h"
#include "recovery_offer.h"

#include <QCloseEvent>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>

#include <exception>
#include <utility>

namespace {

// The new page has no parent; push hands it to the navigator, which owns it from then on.
QWidget* createPage(DrawerPage::Destination destination) {
    switch (destination) {
    case DrawerPage::Destination::info:
        return new InfoPage;
    case DrawerPage::Destination::exportedPhotos:
        return new ExportedPhotosPage;
    case DrawerPage::Destination::impressum:
        return new ImpressumPage;
    }
    return nullptr;
}

} // namespace

MyDrawingApp::MyDrawingApp(QWidget* parent)
    : QMainWindow(parent), navigator_(new QStackedWidget(this)) {
    setObjectName(QStringLiteral("myDrawingApp"));
    setCentralWidget(navigator_);
    // Connected before the first page goes in, so that page is reported too.
    connect(navigator_, &QStackedWidget::currentChanged, this, &MyDrawingApp::reportCurrentPage);
    connect(&models_.documentManager, &Observable::changed, this,
            &MyDrawingApp::showDocumentInTitle);
    connect(&models_.drawingSettings, &Observable::changed, this,
            &MyDrawingApp::showDocumentInTitle);
    showDocumentInTitle();
    // Quitting closes the window, which asks about unsaved work first.
    connect(new QShortcut(QKeySequence::Quit, this), &QShortcut::activated, this, &QWidget::close);
    keepRecoveryCopies();
    showNewDrawerPage();
    connect(drawerPage(), &DrawerPage::started, this, &MyDrawingApp::offerRecovery);
}

// LUMATRACE_AUTOSAVE_SECONDS, when set, stands in for the usual interval in scripted runs.
void MyDrawingApp::keepRecoveryCopies() {
    bool given = false;
    const int seconds = qEnvironmentVariableIntValue("LUMATRACE_AUTOSAVE_SECONDS", &given);
    // A value that is unset, not a number, zero or negative gives the default; 5 gives 5000
    // milliseconds. The cast comes before the multiplication, which could overflow an int.
    const qint64 interval =
        given && seconds > 0 ? qint64(seconds) * 1000 : AutosaveSchedule::defaultInterval;
    autosave_ = std::make_unique<Autosave>(models_, recoveryStore_, *this, interval);
    // Said once while the copies keep failing, without a question in the way: the work goes
    // on, and a save tells of its own failures.
    connect(autosave_.get(), &Autosave::failed, this, [this](const QString& reason) {
        // exchange sets the flag and returns its old value, so only the first failure gets past
        // this line. A copy that is written clears the flag, and a later failure is told again.
        if (std::exchange(toldAutosaveFailure_, true))
            return;
        showTransientMessage(
            this,
            QStringLiteral("Could not keep a recovery copy of your unsaved work: %1").arg(reason));
    });
    connect(autosave_.get(), &Autosave::written, this, [this] { toldAutosaveFailure_ = false; });
}

void MyDrawingApp::offerRecovery() {
    // The pointer is never reset, so a window makes its offer once.
    if (recoveryOffer_)
        return;
    recoveryOffer_ = new RecoveryOffer(
        recoveryStore_, *this,
        [this](const recovery_copy::Read& copy) {
            // The session must hold the recovered document before the new page is built over the
            // models.
            document_session::recover(copy.document, copy.origin.documentFile, copy.origin.title,
                                      models_.session());
            showNewDrawerPage(PageStart::opened);
        },
        this);
    recoveryOffer_->start();
}

MyDrawingApp::~MyDrawingApp() {
    // The autosave was built with the models, the store and this window, so it ends while all
    // three are still whole.
    autosave_.reset();
    // Pages refer to the models: they go first.
    while (navigator_->count() > 0)
        delete navigator_->widget(0);
}

QWidget* MyDrawingApp::currentPage() const {
    return navigator_->currentWidget();
}

void MyDrawingApp::push(QWidget* page) {
    // Pages say they want to go back; any page with that signal can be pushed.
    if (page->metaObject()->indexOfSignal("backRequested()") >= 0)
        connect(page, SIGNAL(backRequested()), this, SLOT(pop()));
    // addWidget makes the navigator the page's owner and returns its index, which is then made
    // current.
    navigator_->setCurrentIndex(navigator_->addWidget(page));
}

void MyDrawingApp::pop() {
    // The drawing page is the last one left and cannot be popped.
    if (navigator_->count() <= 1)
        return;
    QWidget* top = navigator_->widget(navigator_->count() - 1);
    navigator_->removeWidget(top);
    // The request usually comes from a signal of this very page, so it must live until its handler
    // has returned.
    top->deleteLater();
}

void MyDrawingApp::showNewDrawerPage(PageStart start) {
    // The old pages leave the stack at once but are deleted later, since the drawing page's own
    // signal can lead here.
    while (navigator_->count() > 0) {
        QWidget* page = navigator_->widget(0);
        navigator_->removeWidget(page);
        page->deleteLater();
    }
    auto* page = new DrawerPage(models_, start);
    connect(page, &DrawerPage::pageRequested, this,
            [this](DrawerPage::Destination destination) { push(createPage(destination)); });
    connect(page, &DrawerPage::replacementRequested, this, &MyDrawingApp::showNewDrawerPage);
    push(page);
}

// Null while the stack is empty; closeEvent allows for that.
DrawerPage* MyDrawingApp::drawerPage() const {
    return navigator_->count() > 0 ? qobject_cast<DrawerPage*>(navigator_->widget(0)) : nullptr;
}

void MyDrawingApp::openFile(const QString& path) {
    try {
        document_session::openPath(path, models_.session());
    } catch (const std::exception& e) {
        // Told once the window is up, over the drawing it shows instead.
        QTimer::singleShot(0, this, [this, path, reason = QString::fromUtf8(e.what())] {
            showFailure(this, QStringLiteral("Could not open %1.").arg(path), reason);
        });
        return;
    }
    showNewDrawerPage(PageStart::opened);
}

void MyDrawingApp::closeEvent(QCloseEvent* event) {
    DrawerPage* page = drawerPage();
    // Closes directly when the user has answered, nothing is unsaved or there is no page to ask
    // through. Otherwise this close is refused, and the callback sets closeConfirmed_ before it
    // closes again, so the second pass does not ask anew.
    if (closeConfirmed_ || models_.drawingSettings.isSaved() || !page) {
        QMainWindow::closeEvent(event);
        return;
    }
    event->ignore();
    page->documentFlows().askToSaveChanges([this] {
        closeConfirmed_ = true;
        close();
    });
}

void MyDrawingApp::showDocumentInTitle() {
    // "[*]" marks where the window shows unsaved work; doubled, it is the name's own text.
    QString name = models_.documentManager.documentName();
    // A document named "a[*]b" gives the title "a[*][*]b[*] - lumatrace", of which only the last
    // mark stands for unsaved work.
    name.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    setWindowTitle(name + QStringLiteral("[*] - lumatrace"));
    setWindowModified(!models_.drawingSettings.isSaved());
}

void MyDrawingApp::reportCurrentPage() {
    // There is no current page once showNewDrawerPage has emptied the stack, and nothing is
    // reported then.
    if (const QWidget* page = currentPage())
        telemetry::reportScreenView(page->objectName());
}
