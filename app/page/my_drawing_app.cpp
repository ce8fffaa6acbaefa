#include "my_drawing_app.h"

#include "drawer_page.h"
#include "exported_photos_page.h"
#include "impressum_page.h"
#include "info_page.h"
#include "platform/telemetry.h"

#include <QStackedWidget>

namespace {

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
    setWindowTitle(QStringLiteral("lumatrace"));
    setCentralWidget(navigator_);
    connect(navigator_, &QStackedWidget::currentChanged, this, &MyDrawingApp::reportCurrentPage);
    showNewDrawerPage();
}

MyDrawingApp::~MyDrawingApp() {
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
    navigator_->setCurrentIndex(navigator_->addWidget(page));
}

void MyDrawingApp::pop() {
    if (navigator_->count() <= 1)
        return;
    QWidget* top = navigator_->widget(navigator_->count() - 1);
    navigator_->removeWidget(top);
    top->deleteLater();
}

void MyDrawingApp::showNewDrawerPage() {
    while (navigator_->count() > 0) {
        QWidget* page = navigator_->widget(0);
        navigator_->removeWidget(page);
        page->deleteLater();
    }
    auto* page = new DrawerPage(models_);
    connect(page, &DrawerPage::pageRequested, this,
            [this](DrawerPage::Destination destination) { push(createPage(destination)); });
    push(page);
}

void MyDrawingApp::openFile(const QString& path) {
    Q_UNUSED(path);
}

void MyDrawingApp::reportCurrentPage() {
    if (const QWidget* page = currentPage())
        telemetry::reportScreenView(page->objectName());
}
