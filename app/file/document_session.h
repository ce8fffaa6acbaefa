#pragma once

#include "document_parser.h"
#include "drawing/doc_info.h"
#include "exporter.h"

#include <QString>

#include <optional>

class DocumentManager;
class DrawingSettings;
class LayerManager;
struct DocumentInfo;

// What New, Open, Save, Export and the start do to the application's models, apart from any
// window. Each operation either completes or throws and changes nothing, so that a failure
// never passes for success nor costs the document being worked on.
namespace document_session {

// The models a document lives in.
struct Models {
    LayerManager& layers;
    DocumentManager& documents;
    DrawingSettings& settings;
};

// Starts a new document: its info becomes the current one, not yet saved anywhere. Blank, it
// holds nothing to lose: it counts as saved until the first edit.
void startNew(const DocumentInfo& info, const Models& models);

// Reads the document file at path and makes it the current document, saved. Throws when it
// cannot be read; the current document stays.
void openPath(const QString& path, const Models& models);
// The same for a document name of the document folder.
void open(const QString& name, const Models& models);

// Makes a drawing read from a recovery copy the current document, unsaved: its work is not in
// any file yet. Save writes back to file, the document's own file the copy came from, when it
// had one; without one, the document goes by title, the name it went by when the copy was
// written. Throws when the drawing cannot be rebuilt; the current document stays.
void recover(const ParsedDocument& parsed, const QString& file, const QString& title,
             const Models& models);

// Restores the most recently modified document of the document folder, creating the folder
// when it is missing. Returns the name restored, nothing when there is none; throws when the
// newest document cannot be read, leaving the current document.
std::optional<QString> restoreLastEdited(const Models& models);

// The file saving under name writes: the document's own file, wherever it lies, when name is
// the name of that file; otherwise name in the document folder. Throws std::invalid_argument
// for a name that cannot be a file of that folder.
QString savePath(const QString& name, const DocumentManager& documents);

// Whether saving under name would replace a document other than the one being worked on.
bool replacesAnotherDocument(const QString& name, const DocumentManager& documents);

// Saves the layers under name (see savePath). Only a written file makes name the document's
// title and that file its own, and marks it saved and no longer new; a failure throws and
// leaves the previous file, the title and the flags as they were.
void save(const QString& name, const Models& models);

// The same save in three parts, so that the writing can run away from the window's thread:
// prepareSave (window's thread) checks the name and takes what is to be written; writeSave
// (any thread, while nothing changes the drawing) writes the file; finishSave (window's
// thread, after a written file only) makes name the document's title and file.
struct PendingSave {
    QString name;
    QString path;
    DocumentInfo info;
    QList<LayerPtr> layers;
};
PendingSave prepareSave(const QString& name, const Models& models);
void writeSave(const PendingSave& pending);
void finishSave(const PendingSave& pending, const Models& models);

// Writes the drawing into the export folder of format, named after the document as the user
// knows it (a safe file name of it), and returns the file's path. Throws exporter::Failure
// when nothing can be written; no partial file is left.
QString exportDrawing(ExportFormat format, const Models& models);

} // namespace document_session
