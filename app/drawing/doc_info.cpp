/*
 * Converts DocumentInfo to and from JSON, and Format to and from its stored names through one
 * table. The typed read helpers share findValue(), which reports missing and null alike as no
 * value; they then return a default, or throw when a present value has the wrong type. fromJson()
 * looks up the same keys that toJson() writes.
 */
#include "drawing/doc_info.h"

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace {

// The position of a name is the numeric value of its Format, so both must keep the same order.
// Documents store these names: renaming one makes existing documents with the old name read as
// sixteenNine.
constexpr std::array formatNames{
    "a5", "a4", "a3", "sixteenTen", "sixteenNine", "fourThree", "threeTwo", "custom", "max",
};
// Relies on max being the last enumerator: its value 8 calls for 9 names. A missing name fails
// here, two swapped ones do not.
static_assert(formatNames.size() == static_cast<std::size_t>(Format::max) + 1);

using Json = nlohmann::ordered_json;

// Gives texts such as: Invalid JSON for DocumentInfo: "title" is not a string.
[[noreturn]] void throwWrongType(const char* key, const char* expected) {
    throw std::invalid_argument(std::string("Invalid JSON for DocumentInfo: \"") + key +
                                "\" is not a " + expected);
}

// Stored documents may hold null for a field; it reads like a missing key.
const Json* findValue(const Json& json, const char* key) {
    const auto it = json.find(key);
    return it == json.end() || it->is_null() ? nullptr : &*it;
}

QString readString(const Json& json, const char* key) {
    const Json* value = findValue(json, key);
    if (value == nullptr) {
        return {};
    }
    if (!value->is_string()) {
        throwWrongType(key, "string");
    }
    return QString::fromStdString(value->get<std::string>());
}

double readNumber(const Json& json, const char* key) {
    const Json* value = findValue(json, key);
    if (value == nullptr) {
        return 0.0;
    }
    // Integers count as numbers too, so 300 and 300.0 read alike.
    if (!value->is_number()) {
        throwWrongType(key, "number");
    }
    return value->get<double>();
}

bool readBool(const Json& json, const char* key) {
    const Json* value = findValue(json, key);
    if (value == nullptr) {
        return false;
    }
    if (!value->is_boolean()) {
        throwWrongType(key, "boolean");
    }
    return value->get<bool>();
}

// A missing or unknown format becomes sixteenNine, but one that is no string still throws through
// readString().
Format readFormat(const Json& json) {
    if (findValue(json, "selectedFormat") == nullptr) {
        return Format::sixteenNine;
    }
    return formatFromString(readString(json, "selectedFormat"));
}

} // namespace

QString formatText(Format format) {
    return QStringLiteral("Format.") + formatToString(format);
}

QString formatToString(Format format) {
    // There is no range check, so format must be one of the enumerators.
    return QLatin1String(formatNames[static_cast<std::size_t>(format)]);
}

Format formatFromString(const QString& name) {
    for (std::size_t i = 0; i < formatNames.size(); ++i) {
        if (name == QLatin1String(formatNames[i])) {
            return static_cast<Format>(i);
        }
    }
    return Format::sixteenNine;
}

nlohmann::ordered_json DocumentInfo::toJson() const {
    Json json;
    json["title"] = title.toStdString();
    json["selectedFormat"] = formatToString().toStdString();
    json["canvasWidth"] = canvasWidth;
    json["canvasHeight"] = canvasHeight;
    json["unit"] = unit.toStdString();
    json["isLandscape"] = isLandscape;
    return json;
}

// Sets every member explicitly, so the defaults in the struct do not apply: an empty object gives
// a 0 by 0 canvas, an empty unit and sixteenNine, not 533.33 by 300 px and max.
DocumentInfo DocumentInfo::fromJson(const nlohmann::ordered_json& json) {
    if (!json.is_object()) {
        throw std::invalid_argument("Invalid JSON for DocumentInfo: not an object");
    }
    return DocumentInfo{
        .title = readString(json, "title"),
        .selectedFormat = readFormat(json),
        .canvasWidth = readNumber(json, "canvasWidth"),
        .canvasHeight = readNumber(json, "canvasHeight"),
        .unit = readString(json, "unit"),
        .isLandscape = readBool(json, "isLandscape"),
    };
}

// Apart from the title, these values equal the struct's member defaults.
DocumentInfo initialDocumentInfo() {
    return DocumentInfo{
        .title = QStringLiteral("LumatraceInitialArtWork"),
        .selectedFormat = Format::max,
        .canvasWidth = 533.33,
        .canvasHeight = 300.0,
        .unit = QStringLiteral("px"),
        .isLandscape = false,
    };
}
