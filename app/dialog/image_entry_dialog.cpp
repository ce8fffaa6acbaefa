#include "image_entry_dialog.h"

#include "dialog/dialog_form.h"
#include "drawing/image_loader.h"
#include "settings/drawing_settings.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace {

constexpr double longerSide = 100.0;
constexpr double largestPreviewSide = 400.0;

// The file dialog runs an event loop of its own, in which the frame around the image dialog
// may be closed and deleted, so it has no parent there and uses nothing of the dialog.
QString askForImageFile() {
    return QFileDialog::getOpenFileName(
        nullptr, QStringLiteral("Choose image"), QString(),
        QStringLiteral("Images (*.png *.jpg *.jpeg *.gif *.bmp *.webp);;All files (*)"));
}

// The placing size, kept within the dialog's box and whole pixels whatever size is in use.
QSize previewSize(double width, double height) {
    const auto finite = [](double side) { return std::isfinite(side) ? side : longerSide; };
    QSizeF size(finite(width), finite(height));
    const double larger = std::max(size.width(), size.height());
    if (larger > largestPreviewSide)
        size *= largestPreviewSide / larger;
    return {qRound(std::clamp(size.width(), 1.0, largestPreviewSide)),
            qRound(std::clamp(size.height(), 1.0, largestPreviewSide))};
}

} // namespace

ImageEntryDialog::ImageEntryDialog(DrawingSettings& settings, QWidget* parent)
    : QWidget(parent), settings_(settings), chooseFile_(askForImageFile),
      noImage_(new QLabel(QStringLiteral("No image selected"))), preview_(new QLabel),
      notPicture_(new QLabel) {
    DialogForm form(*this, QStringLiteral("Choose image"), DialogForm::ButtonPlacement::atBothEnds);
    noImage_->setObjectName(QStringLiteral("noImageLabel"));
    preview_->setObjectName(QStringLiteral("imagePreview"));
    preview_->hide();
    notPicture_->setObjectName(QStringLiteral("notPictureLabel"));
    notPicture_->setWordWrap(true);
    notPicture_->setAlignment(Qt::AlignHCenter);
    notPicture_->hide();
    form.addWidget(noImage_, Qt::AlignHCenter);
    form.addWidget(preview_, Qt::AlignHCenter);
    form.addWidget(notPicture_);
    auto* choose = new QPushButton(QStringLiteral("Choose image"));
    choose->setObjectName(QStringLiteral("chooseImageButton"));
    choose->setAutoDefault(false);
    form.addWidget(choose, Qt::AlignHCenter);
    form.addCloseButton(QStringLiteral("cancelButton"), QStringLiteral("Cancel"));
    addButton_ = form.addConfirmButton(QStringLiteral("addButton"), QStringLiteral("Add"),
                                       [this] { updateSettings(); });
    addButton_->setEnabled(false);
    connect(choose, &QPushButton::clicked, this, [this] { pickImage(); });
    showPictureInUse();
}

void ImageEntryDialog::showPictureInUse() {
    if (settings_.imagePath().isEmpty())
        return;
    const QImage image = decodePicture(settings_.imagePath());
    if (image.isNull())
        return;
    imagePath_ = settings_.imagePath();
    width_ = settings_.imageWidth();
    height_ = settings_.imageHeight();
    showPicture(image);
}

// A file that is no readable picture would be placed as an object nobody sees: it is refused,
// and the picture chosen before, if any, stays.
void ImageEntryDialog::pickImage() {
    const QPointer<ImageEntryDialog> alive(this);
    const FileChooser choose = chooseFile_;
    const QString path = choose();
    if (alive.isNull() || path.isEmpty())
        return;
    const QImage image = decodePicture(path);
    if (image.isNull()) {
        notPicture_->setText(QStringLiteral("“%1” is not a picture that can be placed. "
                                            "Choose a PNG, JPG, GIF, BMP or WebP file.")
                                 .arg(QFileInfo(path).fileName()));
        notPicture_->show();
        return;
    }
    notPicture_->hide();
    imagePath_ = path;
    setImageSize(image.size());
    showPicture(image);
    // Return then adds the picture instead of asking for another one.
    addButton_->setFocus();
}

void ImageEntryDialog::showPicture(const QImage& image) {
    noImage_->hide();
    preview_->setPixmap(QPixmap::fromImage(image).scaled(
        previewSize(width_, height_), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    preview_->show();
    addButton_->setEnabled(true);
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

// The size goes in first, so that the one notification of the new path finds it in place.
void ImageEntryDialog::updateSettings() {
    settings_.setImageWidth(width_);
    settings_.setImageHeight(height_);
    settings_.setImagePath(imagePath_);
}
