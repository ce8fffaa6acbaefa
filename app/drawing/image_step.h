#pragma once

#include "step.h"

#include <QImage>

#include <memory>

// A picture placed with its top-left corner at position and drawn imageWidth x imageHeight,
// turned about its own middle. The file at imagePath starts loading when the step is made;
// until it has loaded, or when it cannot be read or is too large (see ImageLoader), the step
// stays in place and paints nothing.
class ImageStep : public DrawStep {
public:
    ImageStep(QPointF center, quint32 color, PaintingStyle paintingStyle, double strokeWidth,
              QString imagePath, QPointF position, double imageWidth, double imageHeight);

    const QString& imagePath() const { return imagePath_; }
    QPointF position() const { return position_; }
    void setPosition(QPointF position) { position_ = position; }
    double imageWidth() const { return imageWidth_; }
    void setImageWidth(double width) { imageWidth_ = width; }
    double imageHeight() const { return imageHeight_; }
    void setImageHeight(double height) { imageHeight_ = height; }

    // The decoded first frame; a null image until loaded, and for ever if loading failed.
    const QImage& image() const { return *image_; }

    void updatePath() override {}
    StepPtr clone() const override;
    Json toJson() const override;
    static std::shared_ptr<ImageStep> fromJson(JsonView json, int depth = 0);
    void moveBy(QPointF delta, QPointF newPosition) override;
    bool scaleBy(double sx, double sy) override;

private:
    QString imagePath_;
    QPointF position_;
    double imageWidth_;
    double imageHeight_;
    std::shared_ptr<QImage> image_;
};
