#pragma once

#include "app_models.h"
#include "file/recovery_store.h"
#include "page_start.h"

#include <QMainWindow>

#include <memory>

class Autosave;
class DrawerPage;
class QStackedWidget;
class RecoveryOffer;

// The root of the user interface: the application's four models, and a navigator of pages
// whose home is the drawing page. Pages are pushed over it and popped by their back control;
// every page change is reported as a screen view. The title names the document and shows
// unsaved work; closing with unsaved work asks first. Unsaved work is kept in a recovery copy
// while the window runs, and copies that runs which did not end normally left behind are
// offered once the first drawing page has started.
class MyDrawingApp : public QMainWindow {
    Q_OBJECT

public:
    explicit MyDrawingApp(QWidget* parent = nullptr);
    ~MyDrawingApp() override;

    AppModels& models() { return models_; }
    QWidget* currentPage() const;
    void push(QWidget* page);
    // Replaces the drawing page by a fresh one, as New and Open do.
    void showNewDrawerPage(PageStart start = PageStart::usual);
    DrawerPage* drawerPage() const;
    // Opens the document file at path as Open does; a file that cannot be read leaves the
    // window as it is and tells the user why.
    void openFile(const QString& path);

    Autosave& autosave() { return *autosave_; }
    RecoveryStore& recoveryStore() { return recoveryStore_; }

public slots:
    void pop();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void reportCurrentPage();
    void showDocumentInTitle();
    void keepRecoveryCopies();
    void offerRecovery();

    AppModels models_;
    QStackedWidget* navigator_;
    bool closeConfirmed_ = false;
    RecoveryStore recoveryStore_;
    std::unique_ptr<Autosave> autosave_;
    RecoveryOffer* recoveryOffer_ = nullptr;
    bool toldAutosaveFailure_ = false;
};
