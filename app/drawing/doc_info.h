#pragma once

#include <QString>

#include <nlohmann/json.hpp>

enum class Format { a5, a4, a3, sixteenTen, sixteenNine, fourThree, threeTwo, custom, max };

// "Format." followed by the value's name, for log lines.
QString formatText(Format format);

// The bare name ("sixteenNine") as stored in documents.
QString formatToString(Format format);

// Exact, case-sensitive match of a stored name; anything else reads as sixteenNine, so a
// document with an unknown format still opens.
Format formatFromString(const QString& name);

struct DocumentInfo {
    QString title;
    Format selectedFormat = Format::max;
    double canvasWidth = 533.33;
    double canvasHeight = 300.0;
    QString unit = QStringLiteral("px");
    bool isLandscape = false;

    QString formatToString() const { return ::formatToString(selectedFormat); }

    nlohmann::ordered_json toJson() const;

    // Missing or null keys take neutral defaults; a present key of the wrong type throws
    // std::invalid_argument, as does anything but an object.
    static DocumentInfo fromJson(const nlohmann::ordered_json& json);

    bool operator==(const DocumentInfo&) const = default;
};

// The document a run starts with, before any document is restored or created.
DocumentInfo initialDocumentInfo();
