/*
 * Shows one exported file as a row whose picture arrives later. The constructor builds the widgets
 * first and starts loading last, because startLoadingPreview needs the label and the busy bar that
 * buildPreview creates. Decoding runs on a worker thread, and a watcher brings the result back to
 * the interface thread. The buttons only emit a signal with the row's path; sharing or deleting is
 * left to the receiver.
 */
#include "exported_photo_row.h"

#include "exported_files.h"
#include "page_icons.h"

#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>
#include <QtConcurrent/QtConcurrentRun>

namespace {

constexpr int kIconSize = 16;
constexpr int kBrokenImageSize = 48;

} // namespace

ExportedPhotoRow::ExportedPhotoRow(const QString& path, QWidget* parent)
    : QWidget(parent), path_(path) {
    setObjectName(QStringLiteral("photoRow"));

    auto* name = new QLabel(path.section(u'/', -1), this);
    name->setObjectName(QStringLiteral("fileName"));
    name->setWordWrap(true);
    name->setStyleSheet(QStringLiteral("color: black; font-size: 14px;"));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 8, 16, 8);
    layout->setSpacing(16);
    layout->addWidget(buildPreview());
    layout->addWidget(name, 1);
    layout->addWidget(buildIconButton("shareButton", page_icons::share(), tr("Share"),
                                      &ExportedPhotoRow::shareRequested));
    layout->addWidget(buildIconButton("deleteButton", page_icons::trash(), tr("Delete"),
                                      &ExportedPhotoRow::deleteRequested));

    startLoadingPreview();
}

QWidget* ExportedPhotoRow::buildPreview() {
    auto* box = new QWidget(this);
    // The fixed width keeps the file name in place when the picture replaces the busy bar.
    box->setFixedWidth(exported_files::kPreviewWidth);
    preview_ = new QLabel(box);
    preview_->setObjectName(QStringLiteral("preview"));
    preview_->setAlignment(Qt::AlignCenter);
    progress_ = new QProgressBar(box);
    progress_->setObjectName(QStringLiteral("previewProgress"));
    // An equal minimum and maximum make Qt show a moving bar without a percentage.
    progress_->setRange(0, 0);
    progress_->setTextVisible(false);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(preview_);
    layout->addWidget(progress_);
    return box;
}

QWidget* ExportedPhotoRow::buildIconButton(const char* objectName, const QIcon& icon,
                                           const QString& toolTip, Request request) {
    auto* button = new QToolButton(this);
    button->setObjectName(QLatin1String(objectName));
    button->setIcon(icon);
    button->setIconSize(QSize(kIconSize, kIconSize));
    button->setAutoRaise(true);
    button->setToolTip(toolTip);
    button->setAccessibleName(toolTip);
    // request points to one of the row's signals, so one builder serves both buttons.
    connect(button, &QToolButton::clicked, this, [this, request] { emit(this->*request)(path_); });
    return button;
}

void ExportedPhotoRow::startLoadingPreview() {
    preview_->hide();
    // The watcher belongs to the row, so a row closed before its preview arrives drops it.
    auto* watcher = new QFutureWatcher<exported_files::Preview>(this);
    // Connected before setFuture, so that a preview which finishes quickly is not missed.
    connect(watcher, &QFutureWatcher<exported_files::Preview>::finished, this, [this, watcher] {
        const exported_files::Preview preview = watcher->result();
        if (preview.unreadable) {
            preview_->setPixmap(page_icons::brokenImage(kBrokenImageSize));
            preview_->setToolTip(tr("This file cannot be read."));
        } else {
            // The worker delivers a QImage, and the pixmap is made here because QPixmap belongs to
            // the interface thread.
            preview_->setPixmap(QPixmap::fromImage(preview.image));
        }
        progress_->hide();
        preview_->show();
        // Deleted later, as the watcher is still emitting the signal that runs this code.
        watcher->deleteLater();
    });
    // The task gets its own copy of the path, so it never touches the row and may outlive it.
    watcher->setFuture(QtConcurrent::run(exported_files::loadPreview, path_));
}
