#include "document_parser.h"

#include "document_folder.h"

#include <QFile>
#include <QFileInfo>

#include <stdexcept>
#include <string>

namespace {

Json decode(const QByteArray& text, const char* section) {
    try {
        return Json::parse(text.constBegin(), text.constEnd());
    } catch (const Json::exception& e) {
        throw std::invalid_argument(std::string("Invalid JSON in ") + section + ": " + e.what());
    }
}

} // namespace

ParsedDocument DocumentParser::parseFile(const QString& fileName) {
    return parsePath(document_folder::documentPath(fileName));
}

ParsedDocument DocumentParser::parsePath(const QString& path) {
    if (!QFileInfo(path).isFile())
        throw std::runtime_error("File not found: " + path.toStdString());
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("Cannot read " + path.toStdString() + ": " +
                                 file.errorString().toStdString());
    return parseText(file.readAll());
}

ParsedDocument DocumentParser::parseText(const QByteArray& text) {
    const auto info = extractData(text, "<documentInfo>", "</documentInfo>");
    const auto layers = extractData(text, "<layers>", "</layers>");
    if (!info || !layers)
        throw std::runtime_error("Invalid file format. Missing required tags.");
    ParsedDocument document{decode(*info, "documentInfo"), decode(*layers, "layers")};
    if (!document.documentInfo.is_object())
        throw std::invalid_argument("Invalid file format. The document info is not an object.");
    if (!document.layers.is_array())
        throw std::invalid_argument("Invalid file format. The layers are not a list.");
    return document;
}

std::optional<QByteArray> DocumentParser::extractData(const QByteArray& text,
                                                      const QByteArray& startTag,
                                                      const QByteArray& endTag) {
    const qsizetype start = text.indexOf(startTag);
    const qsizetype end = text.indexOf(endTag);
    if (start < 0 || end < 0)
        return std::nullopt;
    const qsizetype from = start + startTag.size();
    if (end < from)
        throw std::runtime_error("Invalid file format. \"" + endTag.toStdString() +
                                 "\" comes before \"" + startTag.toStdString() + "\".");
    return text.mid(from, end - from).trimmed();
}
