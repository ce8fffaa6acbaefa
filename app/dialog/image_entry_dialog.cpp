#include "image_entry_dialog.h"

#include "dialog/dialog_form.h"
#include "settings/drawing_settings.h"

#include <QFileDialog>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace {

constexpr double longerSide = 100.0;

} // namespace

ImageEntryDialog::ImageEntryDialog(DrawingSettings& settings, QWidget* parent)
    : QWidget(parent), settings_(settings), chooseFile_([this] { return askForImageFile(); }),
      noImage_(new QLabel(QStringLiteral("No image selected"))), preview_(new QLabel) {
    DialogForm form(*this, QStringLiteral("Choose image"), DialogForm::ButtonPlacement::atBothEnds);
    noImage_->setObjectName(QStringLiteral("noImageLabel"));
    preview_->setObjectName(QStringLiteral("imagePreview"));
    preview_->hide();
    form.addWidget(noImage_, Qt::AlignHCenter);
    form.addWidget(preview_, Qt::AlignHCenter);
    auto* choose = new QPushButton(QStringLiteral("Choose image"));
    choose->setObjectName(QStringLiteral("chooseImageButton"));
    choose->setAutoDefault(false);
    form.addWidget(choose, Qt::AlignHCenter);
    form.addCloseButton(QStringLiteral("cancelButton"), QStringLiteral("Cancel"));
    addButton_ = form.addConfirmButton(QStringLiteral("addButton"), QStringLiteral("Add"),
                                       [this] { updateSettings(); });
    addButton_->setEnabled(false);
    connect(choose, &QPushButton::clicked, this, [this] { pickImage(); });
}

QString ImageEntryDialog::askForImageFile() {
    return QFileDialog::getOpenFileName(
        this, QStringLiteral("Choose image"), QString(),
        QStringLiteral("Images (*.png *.jpg *.jpeg *.gif *.bmp *.webp);;All files (*)"));
}

void ImageEntryDialog::pickImage() {
    const QString path = chooseFile_();
    if (path.isEmpty())
        return;
    imagePath_ = path;
    noImage_->hide();
    preview_->show();
    addButton_->setEnabled(true);
    loadImage();
}

// A picture that cannot be read keeps the path and the previous size, and shows nothing.
void ImageEntryDialog::loadImage() {
    QImageReader reader(imagePath_);
    const QImage image = reader.read();
    if (image.isNull()) {
        preview_->clear();
        return;
    }
    setImageSize(image.size());
    preview_->setPixmap(QPixmap::fromImage(image).scaled(
        qRound(width_), qRound(height_), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void ImageEntryDialog::setImageSize(QSize pixels) {
    const double aspect = double(pixels.width()) / pixels.height();
    if (aspect > 1) {
        width_ = longerSide;
        height_ = longerSide / aspect;
    } else {
        height_ = longerSide;
        width_ = longerSide * aspect;
    }
}

void ImageEntryDialog::updateSettings() {
    settings_.setImagePath(imagePath_);
    settings_.setImageWidth(width_);
    settings_.setImageHeight(height_);
}
