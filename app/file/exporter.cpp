#include "exporter.h"

#include "document_folder.h"
#include "document_name.h"
#include "document_writer.h"
#include "drawing/image_loader.h"
#include "png_encoder.h"
#include "render/layer_rendering.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>
#include <stdexcept>

namespace exporter {
namespace {

constexpr int kJpegQuality = 90;

// JPEG has no alpha channel: what is transparent in the drawing comes out white, as on paper.
QImage flattenedOnWhite(const QImage& image) {
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    return flat;
}

void requireAPage(const QList<LayerPtr>& layers) {
    const QSize size = renderedSize(layers);
    if (size.isEmpty())
        throw Failure("Nothing to export: the drawing is " + std::to_string(size.width()) + " x " +
                          std::to_string(size.height()) + " pixels",
                      QStringLiteral("Start a new document with a page of at least one pixel "
                                     "each way, or export it as SVG."));
}

QByteArray encodeRaster(const ExportSettings& settings, const QList<LayerPtr>& layers) {
    requireAPage(layers);
    if (settings.scale < 1 || settings.scale > maxScale)
        throw Failure("The scale " + std::to_string(settings.scale) + " is not one of 1 to " +
                          std::to_string(maxScale),
                      QStringLiteral("Choose a scale from 1 to %1.").arg(maxScale));
    ImageLoader::instance().waitForPending();
    QImage image = renderVisibleLayers(layers, settings.scale);
    if (image.isNull())
        throw Failure("The drawing is too large to export as a picture at this scale",
                      QStringLiteral("Export it at a smaller scale, or as PDF or SVG instead."));
    if (settings.format == ExportFormat::PNG) {
        if (settings.background == Background::white)
            image = flattenedOnWhite(image);
        return png_encoder::encode(image);
    }
    image = flattenedOnWhite(image);

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(kJpegQuality);
    if (!writer.write(image))
        throw Failure("Cannot encode the picture: " + writer.errorString().toStdString(),
                      QStringLiteral("Export it as PNG instead."));
    return bytes;
}

QByteArray encodeSvg(const QList<LayerPtr>& layers) {
    double width = 0;
    double height = 0;
    StepList steps;
    for (const LayerPtr& layer : layers) {
        width = std::max(width, layer->width());
        height = std::max(height, layer->height());
        if (layer->isVisible())
            steps.append(layer->steps().value());
    }
    return DrawStep::exportToSvg(steps, width, height).toUtf8();
}

QByteArray encodePdf(const ExportSettings& settings, const QList<LayerPtr>& layers) {
    requireAPage(layers);
    ImageLoader::instance().waitForPending();
    try {
        return pdf_encoder::encode(visibleLayers(layers), drawingSize(layers), settings.page);
    } catch (const std::runtime_error& e) {
        throw Failure(e.what(), QStringLiteral("Export it as PNG instead."));
    }
}

ExportSettings defaultsFor(ExportFormat format) {
    ExportSettings settings;
    settings.format = format;
    return settings;
}

} // namespace

std::optional<ExportFormat> formatFromName(const QString& name) {
    for (const ExportFormat format :
         {ExportFormat::PNG, ExportFormat::JPG, ExportFormat::SVG, ExportFormat::PDF}) {
        if (name == extension(format))
            return format;
    }
    return std::nullopt;
}

QString extension(ExportFormat format) {
    switch (format) {
    case ExportFormat::PNG:
        return QStringLiteral("png");
    case ExportFormat::JPG:
        return QStringLiteral("jpg");
    case ExportFormat::SVG:
        return QStringLiteral("svg");
    case ExportFormat::PDF:
        return QStringLiteral("pdf");
    }
    return {};
}

QString folder(ExportFormat format) {
    return document_folder::path() + '/' + extension(format);
}

QString defaultPath(ExportFormat format, const QString& name) {
    return folder(format) + '/' + document_name::safeFileName(name) + '.' + extension(format);
}

QByteArray encode(const ExportSettings& settings, const QList<LayerPtr>& layers) {
    if (layers.isEmpty())
        throw Failure("Nothing to export: the document has no layers",
                      QStringLiteral("Add a layer in the layer manager and draw on it, then "
                                     "export again."));
    switch (settings.format) {
    case ExportFormat::SVG:
        return encodeSvg(layers);
    case ExportFormat::PDF:
        return encodePdf(settings, layers);
    default:
        return encodeRaster(settings, layers);
    }
}

QByteArray encode(ExportFormat format, const QList<LayerPtr>& layers) {
    return encode(defaultsFor(format), layers);
}

void exportTo(ExportFormat format, const QList<LayerPtr>& layers, const QString& path) {
    exportTo(defaultsFor(format), layers, path);
}

void exportTo(const ExportSettings& settings, const QList<LayerPtr>& layers, const QString& path) {
    const QByteArray bytes = encode(settings, layers);
    try {
        document_writer::writeFile(path, bytes);
    } catch (const std::runtime_error& e) {
        throw Failure(e.what(), QStringLiteral("Check that the folder %1 can be written to and "
                                               "that the disk has room, then export again.")
                                    .arg(QDir::toNativeSeparators(QFileInfo(path).absolutePath())));
    }
}

} // namespace exporter
