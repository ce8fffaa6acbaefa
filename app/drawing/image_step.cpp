#include "image_step.h"

#include "image_loader.h"
#include "json_fields.h"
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

// The decoded picture is not stored: the file is read again when the document is opened.
Json ImageStep::toJson() const {
    Json json;
    json["imagePath"] = json_fields::stringJson(imagePath_);
    json["position"] = json_fields::offsetJson(position_);
    json["imageWidth"] = imageWidth_;
    json["imageHeight"] = imageHeight_;
    json["objectType"] = json_fields::stringJson(objectType());
    json["contour"] = contour() ? contour()->toJson() : Json();
    // Its rotate steps cannot always give its rotation back: undoing its deletion after
    // reopening brings it back without them, and steps on several layers replay out of order.
    json["rotation"] = rotation();
    return json;
}

std::shared_ptr<ImageStep> ImageStep::fromJson(JsonView json, int depth) {
    namespace jf = json_fields;
    checkNesting(json, depth);
    const JsonMembers fields(json);
    auto step = std::make_shared<ImageStep>(QPointF(0, 0), 0x00000000, PaintingStyle::fill, 1.0,
                                            jf::readOptionalString(fields, "imagePath", QString()),
                                            jf::readLenientOffset(fields, "position"),
                                            jf::readOptionalDouble(fields, "imageWidth", 100.0),
                                            jf::readOptionalDouble(fields, "imageHeight", 100.0));
    readContour<ImageStep>(*step, fields, depth);
    return step;
}
