/*
 * Joins a drawing and its origin into one text and takes them apart again. encode writes a JSON
 * object between two markers on the first line, then the ordinary document text; decode cuts at
 * the first line break, checks the markers and the three fields, and leaves the rest to
 * DocumentParser. Both directions share the markers and key names, so they must change together.
 */
#include "file/recovery_copy.h"

#include "file/document_writer.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace recovery_copy {
namespace {

using Json = nlohmann::ordered_json;

const QByteArray kStart = QByteArrayLiteral("<recovery>");
const QByteArray kEnd = QByteArrayLiteral("</recovery>");

QString stringOf(const Json& json, const char* key) {
    const auto found = json.find(key);
    if (found == json.end() || !found->is_string())
        throw std::invalid_argument(std::string("The recovery copy has no ") + key);
    return QString::fromStdString(found->get<std::string>());
}

} // namespace

QByteArray encode(const Origin& origin, const DocumentInfo& info, const QList<LayerPtr>& layers) {
    Json json;
    json["documentFile"] = origin.documentFile.toStdString();
    json["title"] = origin.title.toStdString();
    json["writtenAt"] = origin.writtenAt.toUTC().toString(Qt::ISODateWithMs).toStdString();
    // dump without an indent stays on one line and escapes line breaks inside strings, so a title
    // that holds one cannot end the first line early.
    return kStart + QByteArray::fromStdString(json.dump()) + kEnd + '\n' +
           document_writer::documentText(info, layers);
}

Read decode(const QByteArray& text) {
    const qsizetype lineEnd = text.indexOf('\n');
    if (!text.startsWith(kStart) || lineEnd < 0 || !text.left(lineEnd).endsWith(kEnd))
        throw std::runtime_error("The file is no recovery copy");
    const QByteArray head = text.mid(kStart.size(), lineEnd - kStart.size() - kEnd.size());
    // With exceptions turned off, broken JSON gives a discarded value, which fails the object
    // check just as a valid array or number does.
    const Json json = Json::parse(head.constData(), head.constData() + head.size(), nullptr, false);
    if (!json.is_object())
        throw std::invalid_argument("The recovery copy's first line is damaged");
    Read read;
    read.origin.documentFile = stringOf(json, "documentFile");
    read.origin.title = stringOf(json, "title");
    read.origin.writtenAt = QDateTime::fromString(stringOf(json, "writtenAt"), Qt::ISODateWithMs);
    if (!read.origin.writtenAt.isValid())
        throw std::invalid_argument("The recovery copy does not say when it was written");
    read.document = DocumentParser::parseText(text.mid(lineEnd + 1));
    return read;
}

} // namespace recovery_copy
