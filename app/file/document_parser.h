#pragma once

#include "drawing/json_document.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The two JSON texts of a document file, decoded but not yet turned into objects.
struct ParsedDocument {
    Json documentInfo;   // an object
    JsonDocument layers; // an array
};

// Reads document files. Every failure throws: std::runtime_error for a missing file or a
// file without its sections, std::invalid_argument for JSON that cannot be decoded or has
// the wrong shape.
class DocumentParser {
public:
    // The document of that name in the document folder.
    static ParsedDocument parseFile(const QString& fileName);
    static ParsedDocument parsePath(const QString& path);
    static ParsedDocument parseText(const QByteArray& text);
    // The same, always finding the sections by the structure of the whole text, where
    // parseText first tries the layout this program writes; for checking one against the other.
    static ParsedDocument parseTextByStructure(const QByteArray& text);

    // The text after the first start tag, trimmed: the JSON value that follows the tag, taken
    // by its own structure, when the end tag follows it; otherwise (a malformed section) the
    // text up to the first end tag. Nothing when either tag is missing. Throws
    // std::runtime_error when the first end tag comes before the start.
    static std::optional<QByteArray> extractData(const QByteArray& text, const QByteArray& startTag,
                                                 const QByteArray& endTag);
};
