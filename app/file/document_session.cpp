#include "document_session.h"

#include "canvas/layer_manager.h"
#include "document_folder.h"
#include "document_rebuild.h"
#include "document_writer.h"
#include "file/document_manager.h"
#include "settings/drawing_settings.h"

#include <QDir>
#include <QFileInfo>

namespace document_session {
namespace {

// The name under which a file lives in the document folder; empty for a file elsewhere, which
// has no name there yet.
QString nameInDocumentFolder(const QString& path) {
    const QFileInfo file(path);
    const QString folder = QFileInfo(document_folder::path()).canonicalFilePath();
    if (folder.isEmpty() || file.canonicalPath() != folder ||
        !file.fileName().endsWith(QStringLiteral(".lmt")))
        return {};
    return file.fileName().chopped(4);
}

// Undo and redo act on what the user did to this document; steps and commands of the previous
// one would bring its objects into this one.
void install(document_rebuild::LoadedDocument document, const QString& name, const Models& models) {
    document_rebuild::install(std::move(document), models.documents, models.layers);
    models.layers.forgetUndoHistory();
    models.documents.setFileName(name);
    models.settings.markSaved();
}

} // namespace

void startNew(const DocumentInfo& info, const Models& models) {
    models.layers.forgetUndoHistory();
    models.documents.setFileName({});
    models.documents.setDocumentInfo(info);
    models.documents.setIsNewDoc(true);
    models.settings.markSaved();
}

void openPath(const QString& path, const Models& models) {
    if (QFileInfo(path).isDir())
        throw std::runtime_error(path.toStdString() + " is a folder, not a document");
    install(document_rebuild::loadPath(path), nameInDocumentFolder(path), models);
}

void open(const QString& name, const Models& models) {
    install(document_rebuild::load(DocumentParser::parseFile(name)), name, models);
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

bool replacesAnotherDocument(const QString& name, const DocumentManager& documents) {
    return name != documents.fileName() && document_folder::isSafeName(name) &&
           QFileInfo(document_folder::documentPath(name)).isFile();
}

void save(const QString& name, const Models& models) {
    const PendingSave pending = prepareSave(name, models);
    writeSave(pending);
    finishSave(pending, models);
}

PendingSave prepareSave(const QString& name, const Models& models) {
    DocumentInfo info = models.documents.documentInfo();
    info.title = name;
    return {name, document_folder::documentPath(name), std::move(info), models.layers.layers()};
}

void writeSave(const PendingSave& pending) {
    document_writer::writeFile(pending.path,
                               document_writer::documentText(pending.info, pending.layers));
}

void finishSave(const PendingSave& pending, const Models& models) {
    models.documents.setTitle(pending.name);
    models.documents.setFileName(pending.name);
    models.settings.markSaved();
    models.documents.setIsNewDoc(false);
}

QString exportDrawing(ExportFormat format, const Models& models) {
    const QString path = exporter::defaultPath(format, models.documents.documentInfo().title);
    exporter::exportTo(format, models.layers.layers(), path);
    return path;
}

} // namespace document_session
