#include "document_writer.h"

#include "document_folder.h"
#include "file/document_manager.h"

#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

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

// JSON has no form for NaN or infinity: the library would write null, which no reader takes
// for a number, and the document could never be opened again.
bool holdsOnlyFiniteNumbers(const Json& json) {
    switch (json.type()) {
    case Json::value_t::number_float:
        return std::isfinite(json.get_ref<const Json::number_float_t&>());
    case Json::value_t::array:
        return std::ranges::all_of(json.get_ref<const Json::array_t&>(), holdsOnlyFiniteNumbers);
    case Json::value_t::object:
        return std::ranges::all_of(json.get_ref<const Json::object_t&>(), [](const auto& entry) {
            return holdsOnlyFiniteNumbers(entry.second);
        });
    default:
        return true;
    }
}

[[noreturn]] void refuseNonFinite(const std::string& where) {
    throw std::runtime_error("Cannot save: " + where +
                             " holds a number that is not finite (not a number or infinite)");
}

void requireFinite(const Json& info, const Json& layers) {
    if (!holdsOnlyFiniteNumbers(info))
        refuseNonFinite("the document info");
    for (std::size_t layer = 0; layer < layers.size(); ++layer) {
        if (holdsOnlyFiniteNumbers(layers[layer]))
            continue;
        const std::string ofLayer = " of layer " + std::to_string(layer + 1);
        const Json& steps = layers[layer].at("steps");
        for (std::size_t step = 0; step < steps.size(); ++step) {
            if (!holdsOnlyFiniteNumbers(steps[step]))
                refuseNonFinite("object " + std::to_string(step + 1) + ofLayer);
        }
        refuseNonFinite("the size" + ofLayer);
    }
}

} // namespace

QByteArray documentText(const DocumentInfo& info, const QList<LayerPtr>& layers) {
    const Json infoJson = info.toJson();
    Json layerArray = Json::array();
    for (const LayerPtr& layer : layers)
        layerArray.push_back(layer->toJson());
    requireFinite(infoJson, layerArray);
    return "<document>\n<documentInfo>" + compactJson(infoJson) + "</documentInfo>\n<layers>" +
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
    DocumentInfo info = documents.documentInfo();
    info.title = name;
    writeFile(path, documentText(info, layers));
    documents.setTitle(name);
}

} // namespace document_writer
