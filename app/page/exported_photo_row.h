#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

// One exported file on the exported photos page: its preview, its name, and buttons to share
// or delete it. The preview is decoded in the background; until it arrives a busy indicator
// stands in for it.
class ExportedPhotoRow : public QWidget {
    Q_OBJECT

public:
    explicit ExportedPhotoRow(const QString& path, QWidget* parent = nullptr);

    const QString& path() const { return path_; }

signals:
    void shareRequested(const QString& path);
    void deleteRequested(const QString& path);

private:
    using Request = void (ExportedPhotoRow::*)(const QString& path);

    QWidget* buildPreview();
    QWidget* buildIconButton(const char* objectName, const QIcon& icon, const QString& toolTip,
                             Request request);
    void startLoadingPreview();

    QString path_;
    QLabel* preview_ = nullptr;
    QProgressBar* progress_ = nullptr;
};
