// Paints whatever the document reader accepts as the PNG export does, bands and all, on a
// picture small enough that each input is cheap: the cover mask, step extents, long strokes,
// text layout and placed pictures all meet arbitrary geometry. Any crash, hang, leak or
// undefined behaviour is a finding, and so is a picture painted in bands that differs from
// the one a single painter going through the layers paints; thrown errors are the expected
// answer to bad input.
#include "drawing/image_loader.h"
#include "file/document_parser.h"
#include "file/document_rebuild.h"
#include "file/exporter.h"
#include "render/band_painting.h"
#include "render/layer_rendering.h"
#include "render/painter.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

// Layers larger than this many pixels each way are painted only up to it.
constexpr double kLargestSide = 64;

// Even bands, so that steps meet band borders whatever the cores make of the export.
constexpr int kBands = 3;

// Seeds place this picture, made when the fuzzer starts, so that pictures are painted too.
QString picturePath() {
    return QDir::tempPath() + QStringLiteral("/lumatrace-fuzz-picture.png");
}

// Half transparent at one side, so that smoothing and blending show in its pixels.
void makePicture() {
    QImage picture(12, 8, QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgba(x * 20, y * 30, 180, 40 + x * 19));
    }
    // Several fuzzers may start at once: each replaces the file whole.
    QSaveFile file(picturePath());
    if (!file.open(QIODevice::WriteOnly) || !picture.save(&file, "png") || !file.commit())
        std::fprintf(stderr, "Cannot write %s\n", qPrintable(picturePath()));
}

// The same layers, sharing their steps, with their sizes cut to the largest side.
QList<LayerPtr> cutDown(const QList<LayerPtr>& layers) {
    QList<LayerPtr> small;
    for (const LayerPtr& layer : layers)
        small.append(std::make_shared<Layer>(
            layer->steps().value(), std::min(layer->width(), kLargestSide),
            std::min(layer->height(), kLargestSide), layer->isVisible(), layer->isLocked()));
    return small;
}

QImage transparentPicture(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// As the window paints the layers: one canvas, one thread, no clip and no bands.
QImage paintedByOnePainter(const QList<LayerPtr>& layers, QSize size) {
    QImage image = transparentPicture(size);
    QPainter canvas(&image);
    for (const LayerPtr& layer : layers)
        Painter(layer->steps(), nullptr).paint(canvas, QSizeF(layer->width(), layer->height()));
    return image;
}

void abortAtFirstDifference(const QImage& inBands, const QImage& expected) {
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            if (inBands.pixel(x, y) != expected.pixel(x, y)) {
                std::fprintf(stderr, "Bands painted (%d, %d) %08x instead of %08x\n", x, y,
                             inBands.pixel(x, y), expected.pixel(x, y));
                std::abort();
            }
        }
    }
}

void compareBandsWithOnePainter(const QList<LayerPtr>& layers) {
    const QSize size = renderedSize(layers);
    if (size.isEmpty())
        return;
    const QList<LayerPtr> visible = visibleLayers(layers);
    QImage inBands = transparentPicture(size);
    paintInBands(inBands, visible, kBands);
    const QImage expected = paintedByOnePainter(visible, size);
    if (inBands != expected)
        abortAtFirstDifference(inBands, expected);
}

void readAndPaint(const QByteArray& text) {
    const ParsedDocument parsed = DocumentParser::parseText(text);
    const QList<LayerPtr> layers = cutDown(document_rebuild::load(parsed).layers);
    ImageLoader::instance().waitForPending();
    try {
        exporter::encode(ExportFormat::PNG, layers);
    } catch (const exporter::Failure&) {
    }
    compareBandsWithOnePainter(layers);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    makePicture();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        readAndPaint(text);
    } catch (const std::exception&) {
    }
    ImageLoader::instance().waitForPending();
    return 0;
}
