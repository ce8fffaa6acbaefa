/*
 * Lists the files in the export folders and turns a file into a small preview image. loadPreview
 * picks the loader by file extension alone: an SVG is rendered, a PDF only has its page size read,
 * and everything else goes to the image reader. All three loaders take their dimensions from
 * previewSize, so previews share one width. The functions keep no changing state between calls,
 * which lets several previews load at once on worker threads.
 */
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

// Where a PDF of ours names its page size, and more.
constexpr qint64 maxPdfHeadBytes = 1 << 20;

// A 400 by 300 picture becomes 175 by 131. One of 10000 by 10 would round to height 0 and is
// raised to 1, since an image without height is null. An empty size gives a square and avoids
// dividing by zero.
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
    // The rounded height can differ slightly from the drawing's proportions; this keeps the
    // renderer from stretching it to fit.
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    QImage image(previewSize(renderer.viewBoxF().size()), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it must be filled before painting.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return {image, false};
}

// The toolkit draws no PDF; the preview is a blank sheet of the page's proportions, named.
Preview loadPdfPreview(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, true};
    const QString head = QString::fromLatin1(file.read(maxPdfHeadBytes));
    // Only a box that starts at 0 0 matches: "/MediaBox [0 0 595 842]" gives a sheet of 175 by
    // 248.
    const QRegularExpression mediaBox(
        QStringLiteral(R"(/MediaBox\s*\[\s*0\s+0\s+([0-9.]+)\s+([0-9.]+)\s*\])"));
    const QRegularExpressionMatch box = mediaBox.match(head);
    if (!head.startsWith(QStringLiteral("%PDF")) || !box.hasMatch())
        return {{}, true};
    QImage image(previewSize(QSizeF(box.captured(1).toDouble(), box.captured(2).toDouble())),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QColor(0xBD, 0xBD, 0xBD));
    // drawRect's outline reaches one pixel past the given width and height, so the rectangle
    // shrinks by one to keep its right and bottom edges visible.
    painter.drawRect(image.rect().adjusted(0, 0, -1, -1));
    painter.setPen(Qt::darkGray);
    painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("PDF"));
    return {image, false};
}

Preview loadRasterPreview(const QString& path) {
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize natural = reader.size();
    // Set before reading, so the reader delivers the picture already scaled.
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
    for (ExportFormat format :
         {ExportFormat::PNG, ExportFormat::JPG, ExportFormat::SVG, ExportFormat::PDF})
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
    // The lazy match ends at the first closing tag, so shapes between two blocks on one line
    // survive.
    return QString(svgText).remove(styleBlock);
}

bool isPdf(const QString& path) {
    return path.mid(path.lastIndexOf(u'.') + 1).compare(u"pdf", Qt::CaseInsensitive) == 0;
}

Preview loadPreview(const QString& path) {
    if (isPdf(path))
        return loadPdfPreview(path);
    return isSvg(path) ? loadSvgPreview(path) : loadRasterPreview(path);
}

} // namespace exported_files
