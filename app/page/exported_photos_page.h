#pragma once

#include <QStringList>
#include <QWidget>

class QLabel;
class QScrollArea;
class QVBoxLayout;

// Lists every file in the png, jpg and svg export folders with a preview, and lets the user
// share or delete each one. The folders are read when the page opens and after every deletion;
// files exported meanwhile show up only then.
class ExportedPhotosPage : public QWidget {
    Q_OBJECT

public:
    explicit ExportedPhotosPage(QWidget* parent = nullptr);

    const QStringList& files() const { return files_; }

signals:
    void backRequested();

private:
    void loadExportedPhotos();
    void sharePhoto(const QString& path);
    void deletePhoto(const QString& path);
    void clearRows();

    QStringList files_;
    QLabel* emptyLabel_;
    QScrollArea* list_;
    QVBoxLayout* rows_;
};
