#include "image_step.h"

#include "image_loader.h"
#include "scaling.h"

ImageStep::ImageStep(QPointF center, quint32 color, PaintingStyle paintingStyle, double strokeWidth,
                     QString imagePath, QPointF position, double imageWidth, double imageHeight)
    : DrawStep(StepKind::image, center, color, paintingStyle, strokeWidth),
      imagePath_(std::move(imagePath)), position_(position), imageWidth_(imageWidth),
      imageHeight_(imageHeight), image_(std::make_shared<QImage>()) {
    ImageLoader::instance().load(imagePath_, image_);
}

// The copy loads its picture again, as every new image step does.
StepPtr ImageStep::clone() const {
    return std::make_shared<ImageStep>(center(), color(), paintingStyle(), strokeWidth(),
                                       imagePath_, position_, imageWidth_, imageHeight_);
}

void ImageStep::moveBy(QPointF delta, QPointF newPosition) {
    setCenter(center() + delta);
    position_ = newPosition;
}

bool ImageStep::scaleBy(double sx, double sy) {
    const auto width = scaling::scaled(imageWidth_, sx);
    const auto height = scaling::scaled(imageHeight_, sy);
    const QPointF position = scaling::scalePoint(position_, center(), sx, sy);
    if (!width || !height || !scaling::isFinite(position))
        return false;
    imageWidth_ = *width;
    imageHeight_ = *height;
    position_ = position;
    return true;
}
