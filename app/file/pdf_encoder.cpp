/*
 * Writes the layers as a one-page PDF held in memory. encode chooses the page layout from the
 * format, starts a painter on the writer, fits that painter to the page and hands it to
 * paintAsVectors. Two units meet here: the layout is set in points, 72 to the inch, while painting
 * is done in pixels, 96 to the inch.
 */
#include "pdf_encoder.h"

#include "render/vector_painting.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace pdf_encoder {
namespace {

constexpr double pixelsPerInch = 96.0;
constexpr double pointsPerInch = 72.0;

// No value sends layoutFor to a page cut to the drawing, where the landscape flag plays no part.
std::optional<QPageSize::PageSizeId> sheetOf(Format format) {
    switch (format) {
    case Format::a5:
        return QPageSize::A5;
    case Format::a4:
        return QPageSize::A4;
    case Format::a3:
        return QPageSize::A3;
    default:
        return std::nullopt;
    }
}

QPageLayout layoutFor(QSizeF drawingSize, Page page) {
    const QMarginsF noMargins(0, 0, 0, 0);
    if (const auto sheet = sheetOf(page.format))
        return QPageLayout(QPageSize(*sheet),
                           page.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                           noMargins, QPageLayout::Point);
    // A drawing of 960 by 480 pixels becomes 720 by 360 points. The page stays portrait even when
    // it is wide, since landscape would swap its sides.
    const QSizeF points = drawingSize * (pointsPerInch / pixelsPerInch);
    return QPageLayout(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch),
                       QPageLayout::Portrait, noMargins, QPageLayout::Point);
}

// Places the drawing on the page, whose painter units are pixels at the writer's resolution.
void place(QPainter& painter, const QPdfWriter& writer, QSizeF drawingSize) {
    const QSizeF page =
        writer.pageLayout().fullRect(QPageLayout::Point).size() * (pixelsPerInch / pointsPerInch);
    // The smaller ratio keeps the whole drawing on the page. Upright A4 is about 793 by 1123
    // pixels, so a 400 by 400 drawing grows by about 1.98 and starts about 165 pixels down.
    const double scale =
        std::min(page.width() / drawingSize.width(), page.height() / drawingSize.height());
    painter.translate((page.width() - drawingSize.width() * scale) / 2,
                      (page.height() - drawingSize.height() * scale) / 2);
    // Scaling after the move leaves the offset in page pixels.
    painter.scale(scale, scale);
}

} // namespace

Page pageOf(const DocumentInfo& info) {
    return {info.selectedFormat, info.isLandscape};
}

QByteArray encode(const QList<LayerPtr>& layers, QSizeF drawingSize, Page page) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("Lumatrace"));
        writer.setResolution(int(pixelsPerInch));
        if (!writer.setPageLayout(layoutFor(drawingSize, page)))
            throw std::runtime_error("Cannot set up a PDF page of this size");
        // Declared after the writer, the painter is destroyed before it, also when an exception
        // leaves the block.
        QPainter painter;
        if (!painter.begin(&writer))
            throw std::runtime_error("Cannot start writing the PDF file");
        place(painter, writer, drawingSize);
        paintAsVectors(painter, layers, QRectF(QPointF(0, 0), drawingSize));
        if (!painter.end())
            throw std::runtime_error("Cannot finish writing the PDF file");
    }
    return bytes;
}

} // namespace pdf_encoder
