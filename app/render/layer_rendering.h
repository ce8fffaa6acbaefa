#pragma once

#include "layers/layer.h"

#include <QImage>
#include <QList>
#include <QPointF>
#include <QSize>
#include <QSizeF>

#include <vector>

// The size that holds every layer: the greatest width and the greatest height. (0, 0) without
// layers.
QSizeF drawingSize(const QList<LayerPtr>& layers);
// The same, each cut to whole pixels. Empty without layers.
QSize renderedSize(const QList<LayerPtr>& layers);

// The layers that are shown, in their order.
QList<LayerPtr> visibleLayers(const QList<LayerPtr>& layers);

// Every layer, hidden and locked ones too, painted in order onto one transparent picture
// of renderedSize() without a selection, so an eraser also clears the layers beneath it.
// A null image when there is nothing to render or the picture would be too large to hold.
QImage renderLayers(const QList<LayerPtr>& layers);

// The drawing without its hidden layers, as an export shows it: renderLayers' picture, of the
// same size, but hidden layers leave nothing and erase nothing beneath them. At a scale above
// one the picture is scale times as wide and high, painted from the steps at that size.
QImage renderVisibleLayers(const QList<LayerPtr>& layers, int scale = 1);

// The colour of every pixel of the rendered drawing, for picking a colour off the canvas.
// Colours are straight (not premultiplied) ARGB; a pixel nothing covers is 0x00000000.
class PixelColors {
public:
    // byteCount / (width * height) rounded towards zero; 0 when there are no pixels.
    static int calculateBytesPerPixel(qsizetype byteCount, int width, int height);

    // Renders every layer and keeps its colours; keeps the previous colours when there is
    // nothing to render.
    void preload(const QList<LayerPtr>& layers);

    // The colour under position, cut towards zero to whole pixels; opaque black outside.
    quint32 colorAt(QPointF position) const;

    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }

private:
    void readRgbaBytes(const uchar* bytes, qsizetype byteCount, int width, int height);

    std::vector<quint32> colors_;
    int pixelWidth_ = 0;
    int pixelHeight_ = 0;
};
