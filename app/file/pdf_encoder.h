#pragma once

#include "drawing/doc_info.h"
#include "layers/layer.h"

#include <QByteArray>
#include <QList>
#include <QSizeF>

// A PDF file of one page that shows the layers as the exported picture does, in vectors: shapes
// and strokes as paths, texts as text in embedded fonts, pictures at their own resolution.
namespace pdf_encoder {

// The page: a document made on A5, A4 or A3 gets that sheet, turned when it is landscape;
// any other gets the drawing's size, at 96 pixels per inch. The drawing fills the sheet as far
// as it can without changing its proportions, centred on it.
struct Page {
    Format format = Format::custom;
    bool landscape = false;
};

Page pageOf(const DocumentInfo& info);

// drawingSize is the size of the drawing in logical pixels, at least one each way. Throws
// std::runtime_error when the page cannot be written.
QByteArray encode(const QList<LayerPtr>& layers, QSizeF drawingSize, Page page);

} // namespace pdf_encoder
