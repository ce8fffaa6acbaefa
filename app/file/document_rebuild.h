#pragma once

#include "document_parser.h"
#include "drawing/doc_info.h"
#include "layers/layer.h"

#include <QList>
#include <QString>

#include <optional>

class DocumentManager;
class LayerManager;

// Turns a read document into drawable layers. In a file every edit carries its own copy of
// the object it acts on; re-linking binds each edit to the equal object of its layer again.
namespace document_rebuild {

// Same kind, centre, colour, stroke width and painting style. Texts and pictures are stored
// without a centre, so they compare by what identifies them instead: a text by its position,
// text, font family, font size, colour and alignment; a picture by its position, path and size.
bool areDrawStepsEqual(const DrawStep& a, const DrawStep& b);

struct LoadedDocument {
    DocumentInfo info;
    QList<LayerPtr> layers; // re-linked, every step drawable
};

// Builds the objects of a parsed document; throws on any malformed part, changing nothing.
// Every step is drawable; every edit is bound to an equal object (or left
// its own copy when none matches) and every rotation is applied again. Of several equal
// objects the edit takes the one stored exactly as its copy, else the first of its own layer,
// else the first of the other layers, bottom first. Texts and pictures get back the centre
// they are scaled about: the one the last edit of them left them with, else their position.
LoadedDocument load(const ParsedDocument& parsed);
LoadedDocument loadPath(const QString& path);

// Makes the loaded document the current one: its info first, then its layers.
void install(LoadedDocument document, DocumentManager& documents, LayerManager& layers);

// The name of the most recently modified document file of folder: regular files only (no
// links, no folders), ending exactly in ".lmt".
std::optional<QString> lastEditedFileName(const QString& folder);

} // namespace document_rebuild
