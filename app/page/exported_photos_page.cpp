#include "exported_photos_page.h"

#include "exported_files.h"
#include "exported_photo_row.h"
#include "page_title_bar.h"
#include "platform/share.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>

ExportedPhotosPage::ExportedPhotosPage(QWidget* parent)
    : QWidget(parent), emptyLabel_(new QLabel(tr("No photos found."), this)),
      list_(new QScrollArea(this)) {
    setObjectName(QStringLiteral("exportedPhotosPage"));
    auto* titleBar = new PageTitleBar(tr("Exported Photos"), PageTitleBar::kDefaultTitleSize, this);
    connect(titleBar, &PageTitleBar::backRequested, this, &ExportedPhotosPage::backRequested);

    emptyLabel_->setObjectName(QStringLiteral("emptyLabel"));
    emptyLabel_->setAlignment(Qt::AlignCenter);

    auto* content = new QWidget(list_);
    content->setObjectName(QStringLiteral("photoListContent"));
    rows_ = new QVBoxLayout(content);
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(0);
    rows_->addStretch();
    list_->setObjectName(QStringLiteral("photoList"));
    list_->setWidget(content);
    list_->setWidgetResizable(true);
    list_->setFrameShape(QFrame::NoFrame);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(titleBar);
    layout->addWidget(emptyLabel_, 1);
    layout->addWidget(list_, 1);

    loadExportedPhotos();
}

void ExportedPhotosPage::loadExportedPhotos() {
    files_ = exported_files::list();
    clearRows();
    for (const QString& path : files_) {
        auto* row = new ExportedPhotoRow(path);
        connect(row, &ExportedPhotoRow::shareRequested, this, &ExportedPhotosPage::sharePhoto);
        connect(row, &ExportedPhotoRow::deleteRequested, this, &ExportedPhotosPage::deletePhoto);
        rows_->insertWidget(rows_->count() - 1, row);
    }
    emptyLabel_->setVisible(files_.isEmpty());
    list_->setVisible(!files_.isEmpty());
}

void ExportedPhotosPage::clearRows() {
    // A row may be the one whose delete button is still dispatching its click.
    while (rows_->count() > 1) {
        // The layout hands over its item for the row, which is ours to delete.
        const std::unique_ptr<QLayoutItem> item(rows_->takeAt(0));
        QWidget* row = item->widget();
        row->setParent(nullptr);
        row->deleteLater();
    }
}

void ExportedPhotosPage::sharePhoto(const QString& path) {
    shareFile(path);
}

// The delete button deletes at once; the preview beside it shows what goes.
void ExportedPhotosPage::deletePhoto(const QString& path) {
    // A file that cannot be removed stays listed, so the list keeps telling the truth.
    if (QFile::remove(path))
        loadExportedPhotos();
}
