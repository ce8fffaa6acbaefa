#include "document_writer.h"

#include "document_folder.h"
#include "file/document_manager.h"

#include <QFileInfo>
#include <QSaveFile>

#include <stdexcept>

namespace document_writer {
namespace {

// "<" occurs in JSON text only inside strings, where \u003c reads back as the same character.
// Escaping it keeps a title or text that holds a tag from cutting a section short.
QByteArray compactJson(const Json& json) {
    const std::string text = json.dump();
    QByteArray escaped;
    escaped.reserve(static_cast<qsizetype>(text.size()));
    std::size_t from = 0;
    for (std::size_t at = text.find('<'); at != std::string::npos; at = text.find('<', from)) {
        escaped.append(text.data() + from, static_cast<qsizetype>(at - from)).append("\\u003c");
        from = at + 1;
    }
    return escaped.append(text.data() + from, static_cast<qsizetype>(text.size() - from));
}

} // namespace

QByteArray documentText(const DocumentInfo& info, const QList<LayerPtr>& layers) {
    Json layerArray = Json::array();
    for (const LayerPtr& layer : layers)
        layerArray.push_back(layer->toJson());
    return "<document>\n<documentInfo>" + compactJson(info.toJson()) + "</documentInfo>\n<layers>" +
           compactJson(layerArray) + "</layers>\n</document>";
}

void writeFile(const QString& path, const QByteArray& content) {
    document_folder::ensureExists(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        throw std::runtime_error("Cannot write " + path.toStdString() + ": " +
                                 file.errorString().toStdString());
}

void saveDocument(const QString& name, const QList<LayerPtr>& layers, DocumentManager& documents) {
    const QString path = document_folder::documentPath(name);
    documents.setTitle(name);
    writeFile(path, documentText(documents.documentInfo(), layers));
}

} // namespace document_writer
