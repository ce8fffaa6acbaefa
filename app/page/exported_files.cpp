#include "exported_files.h"

#include "file/exporter.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>

#include <cmath>

namespace exported_files {

namespace {

QSize previewSize(QSizeF natural) {
    if (natural.width() <= 0 || natural.height() <= 0)
        return {kPreviewWidth, kPreviewWidth};
    const double height = kPreviewWidth * natural.height() / natural.width();
    return {kPreviewWidth, std::max(1, int(std::lround(height)))};
}

Preview loadSvgPreview(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, true};
    const QString text = withoutStyleBlocks(QString::fromUtf8(file.readAll()));
    QSvgRenderer renderer(text.toUtf8());
    if (!renderer.isValid())
        return {{}, true};
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    QImage image(previewSize(renderer.viewBoxF().size()), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return {image, false};
}

Preview loadRasterPreview(const QString& path) {
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize natural = reader.size();
    if (natural.isValid())
        reader.setScaledSize(previewSize(natural));
    QImage image = reader.read();
    // Some formats only know their size once decoded.
    if (!image.isNull() && !natural.isValid())
        image = image.scaled(previewSize(image.size()), Qt::IgnoreAspectRatio,
                             Qt::SmoothTransformation);
    return {image, false};
}

} // namespace

QStringList list() {
    QStringList files;
    for (ExportFormat format : {ExportFormat::PNG, ExportFormat::JPG, ExportFormat::SVG})
        files += filesIn(exporter::folder(format));
    return files;
}

QStringList filesIn(const QString& folder) {
    const QDir dir(folder);
    if (!dir.exists())
        return {};
    QStringList files;
    for (const QFileInfo& entry : dir.entryInfoList(QDir::Files | QDir::Hidden, QDir::Unsorted))
        files.append(entry.filePath());
    return files;
}

bool isSvg(const QString& path) {
    return path.mid(path.lastIndexOf(u'.') + 1).compare(u"svg", Qt::CaseInsensitive) == 0;
}

QString withoutStyleBlocks(const QString& svgText) {
    // One expression per call: previews are cleaned on several worker threads at once.
    const QRegularExpression styleBlock(QStringLiteral("<style.*?>.*?</style>"));
    return QString(svgText).remove(styleBlock);
}

Preview loadPreview(const QString& path) {
    return isSvg(path) ? loadSvgPreview(path) : loadRasterPreview(path);
}

} // namespace exported_files
