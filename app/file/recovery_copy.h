#pragma once

#include "drawing/doc_info.h"
#include "file/document_parser.h"
#include "layers/layer.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

// A recovery copy: the drawing in the program's own document form, after a first line that
// tells which document it belongs to and when it was written. It is read back by the same
// reader as a document.
namespace recovery_copy {

struct Origin {
    // The document's own file; empty for one never saved.
    QString documentFile;
    QString title;
    QDateTime writtenAt;
};

// Throws std::runtime_error when a number of the drawing is not finite, as saving does.
QByteArray encode(const Origin& origin, const DocumentInfo& info, const QList<LayerPtr>& layers);

struct Read {
    Origin origin;
    ParsedDocument document;
};

// Throws std::runtime_error or std::invalid_argument for a copy that cannot be read as a
// whole: a missing or broken first line, or a document the reader refuses.
Read decode(const QByteArray& text);

} // namespace recovery_copy
