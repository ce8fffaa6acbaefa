/*
 * Turns layers into one transparent picture, and a picture into a table of colours that can be
 * looked up by position. Each render takes its size from the layers, gets a cleared image of that
 * size and hands it to paintInBands. A size that is empty, too large or cannot be allocated
 * travels back as a null image instead of an error. PixelColors renders once in preload and
 * afterwards answers colorAt from its own copy, so later changes to the layers show only after
 * another preload.
 */
#include "layer_rendering.h"

#include "band_painting.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace {

// Cut to whole pixels; sizes below one pixel, and unreadable ones, render nothing.
int wholePixels(double size) {
    // Written as a negation so that NaN, which fails every comparison, also gives 0.
    if (!(size >= 1.0))
        return 0;
    // Converting a double beyond int's range is undefined, so large sizes stop here first.
    if (size >= std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    return static_cast<int>(size);
}

// One 32-bit raster must stay addressable with the toolkit's int offsets.
bool fitsInOneImage(QSize size) {
    constexpr qint64 bytesPerPixel = 4;
    // 23170 x 23170 takes 2147395600 bytes and fits; 23171 x 23171 takes 2147580964 and does not.
    return qint64(size.width()) * size.height() * bytesPerPixel <= std::numeric_limits<int>::max();
}

constexpr quint32 outsideColor = 0xFF000000;

QImage blankPicture(QSize size) {
    if (size.isEmpty() || !fitsInOneImage(size))
        return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    // A new QImage holds uninitialised memory, and the steps are blended over whatever is there.
    image.fill(Qt::transparent);
    return image;
}

QImage render(QSize size, const QList<LayerPtr>& layers) {
    QImage image = blankPicture(size);
    if (!image.isNull())
        paintInBands(image, layers);
    return image;
}

QImage renderScaled(QSize size, int scale, const QList<LayerPtr>& layers) {
    // Multiplied in 64 bits, so the range check sees the true product before it is narrowed to
    // int.
    const qint64 width = qint64(size.width()) * scale;
    const qint64 height = qint64(size.height()) * scale;
    if (width > std::numeric_limits<int>::max() || height > std::numeric_limits<int>::max())
        return {};
    QImage image = blankPicture(QSize(int(width), int(height)));
    if (image.isNull())
        return {};
    // One list across all layers keeps their order, so an eraser step still acts on the layers
    // before its own.
    StepList steps;
    for (const LayerPtr& layer : layers)
        steps.append(layer->steps().value());
    paintInBands(image, QPointF(0, 0), scale, steps, nullptr);
    return image;
}

} // namespace

QSizeF drawingSize(const QList<LayerPtr>& layers) {
    QSizeF size(0, 0);
    // Width and height grow separately: layers of 300 x 100 and 200 x 400 give 300 x 400.
    for (const LayerPtr& layer : layers)
        size = size.expandedTo(QSizeF(layer->width(), layer->height()));
    return size;
}

QSize renderedSize(const QList<LayerPtr>& layers) {
    const QSizeF size = drawingSize(layers);
    return QSize(wholePixels(size.width()), wholePixels(size.height()));
}

QList<LayerPtr> visibleLayers(const QList<LayerPtr>& layers) {
    QList<LayerPtr> visible;
    std::copy_if(layers.begin(), layers.end(), std::back_inserter(visible),
                 [](const LayerPtr& layer) { return layer->isVisible(); });
    return visible;
}

QImage renderLayers(const QList<LayerPtr>& layers) {
    return render(renderedSize(layers), layers);
}

QImage renderVisibleLayers(const QList<LayerPtr>& layers, int scale) {
    const QList<LayerPtr> visible = visibleLayers(layers);
    // The size comes from all layers, so hiding the largest one does not shrink the picture.
    if (scale == 1)
        return render(renderedSize(layers), visible);
    if (scale < 1)
        return {};
    return renderScaled(renderedSize(layers), scale, visible);
}

int PixelColors::calculateBytesPerPixel(qsizetype byteCount, int width, int height) {
    const qint64 pixels = qint64(width) * height;
    if (pixels <= 0)
        return 0;
    return static_cast<int>(byteCount / pixels);
}

void PixelColors::preload(const QList<LayerPtr>& layers) {
    const QImage rendered = renderLayers(layers);
    if (rendered.isNull())
        return;
    // Straight alpha, bytes in the order red, green, blue, alpha, rows without padding.
    const QImage rgba = rendered.convertToFormat(QImage::Format_RGBA8888);
    readRgbaBytes(rgba.constBits(), rgba.sizeInBytes(), rgba.width(), rgba.height());
}

void PixelColors::readRgbaBytes(const uchar* bytes, qsizetype byteCount, int width, int height) {
    const int bpp = calculateBytesPerPixel(byteCount, width, height);
    pixelWidth_ = width;
    pixelHeight_ = height;
    colors_.assign(std::size_t(width) * std::size_t(height), 0x00000000);
    for (std::size_t pixel = 0; pixel < colors_.size(); ++pixel) {
        const uchar* p = bytes + pixel * bpp;
        // Without a fourth byte per pixel there is no alpha to read, and the pixel counts as
        // opaque.
        const quint32 alpha = bpp == 4 ? p[3] : 0xFF;
        // Bytes 10 20 30 FF (hex) become 0xFF102030.
        colors_[pixel] = alpha << 24 | quint32(p[0]) << 16 | quint32(p[1]) << 8 | p[2];
    }
}

quint32 PixelColors::colorAt(QPointF position) const {
    const double x = std::trunc(position.x());
    const double y = std::trunc(position.y());
    // Before the first successful preload both sides are 0, so every position is outside; NaN
    // fails the comparisons too. A position of -0.5 is cut to zero and still picks the first
    // column or row.
    if (!(x >= 0 && x < pixelWidth_ && y >= 0 && y < pixelHeight_))
        return outsideColor;
    return colors_[std::size_t(y) * std::size_t(pixelWidth_) + std::size_t(x)];
}
