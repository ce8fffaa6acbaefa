#pragma once

#include "drawing/doc_info.h"
#include "layers/layer.h"

#include <QByteArray>
#include <QList>
#include <QString>

class DocumentManager;

// The document file: four lines, the document info and the layers as compact JSON between
// tags, no line feed after the last line.
namespace document_writer {

// Throws std::runtime_error when a number of the drawing is not finite: JSON cannot hold it,
// and a file holding it in another form could not be read again.
QByteArray documentText(const DocumentInfo& info, const QList<LayerPtr>& layers);

// Replaces the file at path as a whole: a failed write leaves the previous file intact.
// Throws std::runtime_error when the file cannot be written.
void writeFile(const QString& path, const QByteArray& content);

// Saves the layers as the document name in the document folder. Only once the file is
// written does the held document info take name as its title (without notifying). Throws on
// an unsafe name, a number that is not finite or a failed write, and then changes nothing:
// neither the title nor the previous file.
void saveDocument(const QString& name, const QList<LayerPtr>& layers, DocumentManager& documents);

} // namespace document_writer
