#include "document_session.h"

#include "document_folder.h"
#include "document_name.h"
#include "document_rebuild.h"
#include "document_writer.h"
#include "file/document_manager.h"
#include "layers/layer_manager.h"
#include "settings/drawing_settings.h"

#include <QDir>
#include <QFileInfo>

namespace document_session {
namespace {

// The name of the document's own file: saving under it writes back to that file, wherever it
// lies.
bool isOwnName(const QString& name, const DocumentManager& documents) {
    return !documents.filePath().isEmpty() && name == document_name::ofFile(documents.filePath());
}

// The document folder may be reached through a link, or lie on a file system that ignores case.
bool isSameFile(const QString& a, const QString& b) {
    const QString canonical = QFileInfo(a).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

// Undo and redo act on what the user did to this document; steps and commands of the previous
// one would bring its objects into this one.
void install(document_rebuild::LoadedDocument document, const QString& path, const Models& models) {
    models.documents.setFilePath(QFileInfo(path).absoluteFilePath());
    document_rebuild::install(std::move(document), models.documents, models.layers);
    models.layers.forgetUndoHistory();
    models.settings.markSaved();
}

} // namespace

void startNew(const DocumentInfo& info, const Models& models) {
    models.layers.forgetUndoHistory();
    models.documents.setFilePath({});
    models.documents.setDocumentInfo(info);
    models.documents.setIsNewDoc(true);
    models.settings.markSaved();
}

void openPath(const QString& path, const Models& models) {
    if (QFileInfo(path).isDir())
        throw std::runtime_error(path.toStdString() + " is a folder, not a document");
    install(document_rebuild::loadPath(path), path, models);
}

void open(const QString& name, const Models& models) {
    install(document_rebuild::load(DocumentParser::parseFile(name)),
            document_folder::documentPath(name), models);
}

void recover(const ParsedDocument& parsed, const QString& file, const QString& title,
             const Models& models) {
    document_rebuild::LoadedDocument document = document_rebuild::load(parsed);
    models.documents.setFilePath(file.isEmpty() ? QString() : QFileInfo(file).absoluteFilePath());
    document_rebuild::install(std::move(document), models.documents, models.layers);
    if (file.isEmpty())
        models.documents.setTitle(title);
    models.layers.forgetUndoHistory();
    models.settings.markUnsaved();
}

std::optional<QString> restoreLastEdited(const Models& models) {
    const QString folder = document_folder::path();
    document_folder::ensureExists(folder);
    const auto name = document_rebuild::lastEditedFileName(folder);
    // By its path: a file named outside the program may hold a name that Save would refuse.
    if (name)
        openPath(folder + '/' + *name + QStringLiteral(".lmt"), models);
    return name;
}

QString savePath(const QString& name, const DocumentManager& documents) {
    return isOwnName(name, documents) ? documents.filePath() : document_folder::documentPath(name);
}

bool replacesAnotherDocument(const QString& name, const DocumentManager& documents) {
    if (isOwnName(name, documents) || !document_folder::isSafeName(name))
        return false;
    const QString path = document_folder::documentPath(name);
    return QFileInfo(path).isFile() && !isSameFile(path, documents.filePath());
}

void save(const QString& name, const Models& models) {
    const PendingSave pending = prepareSave(name, models);
    writeSave(pending);
    finishSave(pending, models);
}

PendingSave prepareSave(const QString& name, const Models& models) {
    DocumentInfo info = models.documents.documentInfo();
    info.title = name;
    return {name, savePath(name, models.documents), std::move(info), models.layers.layers()};
}

void writeSave(const PendingSave& pending) {
    document_writer::writeFile(pending.path,
                               document_writer::documentText(pending.info, pending.layers));
}

void finishSave(const PendingSave& pending, const Models& models) {
    models.documents.setTitle(pending.name);
    models.documents.setFilePath(QFileInfo(pending.path).absoluteFilePath());
    models.settings.markSaved();
    models.documents.setIsNewDoc(false);
}

QString exportDrawing(ExportFormat format, const Models& models) {
    const QString path = exporter::defaultPath(format, models.documents.documentName());
    exporter::exportTo(format, models.layers.layers(), path);
    return path;
}

} // namespace document_session
