#include "document_parser.h"

#include "document_folder.h"

#include <QFile>
#include <QFileInfo>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

[[noreturn]] void failDecoding(const char* section, const Json::exception& e) {
    throw std::invalid_argument(std::string("Invalid JSON in ") + section + ": " + e.what());
}

Json decode(QByteArrayView text, const char* section) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        failDecoding(section, e);
    }
}

// How many bytes from the start of text may be read: text lies within whole, whose bytes up to
// its capacity may be read.
std::size_t readableFrom(QByteArrayView text, const QByteArray& whole) {
    const char* end = whole.constData() + whole.capacity();
    const bool inWhole = text.data() >= whole.constData() && text.data() <= end;
    return static_cast<std::size_t>(inWhole ? end - text.data() : text.size());
}

std::string_view stringView(QByteArrayView text) {
    return {text.data(), static_cast<std::size_t>(text.size())};
}

JsonDocument decodeDocument(QByteArrayView text, const QByteArray& whole, const char* section) {
    try {
        return JsonDocument::parse(stringView(text), readableFrom(text, whole));
    } catch (const Json::exception& e) {
        failDecoding(section, e);
    }
}

// The blanks that may surround a section's JSON text: those QByteArray::trimmed() removes.
bool isBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Numbers, true, false and null are made of these.
bool isScalarCharacter(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '+' ||
           c == '-' || c == '.';
}

const char* skipBlanks(const char* p, const char* end) {
    while (p != end && isBlank(*p))
        ++p;
    return p;
}

// Just past the quote that closes the string whose first character is at p; nothing when the
// text ends first. A quote preceded by an odd number of backslashes is escaped.
const char* stringEnd(const char* p, const char* end) {
    while (p != end) {
        const auto* quote = static_cast<const char*>(std::memchr(p, '"', end - p));
        if (!quote)
            return nullptr;
        const char* escapes = quote;
        while (escapes != p && escapes[-1] == '\\')
            --escapes;
        p = quote + 1;
        if ((quote - escapes) % 2 == 0)
            return p;
    }
    return nullptr;
}

// Inside a value only what opens or closes a string or a nesting matters.
constexpr auto kStructural = [] {
    std::array<bool, 256> table{};
    for (const unsigned char c : {'"', '[', ']', '{', '}'})
        table[c] = true;
    return table;
}();

constexpr std::uint64_t kEveryByte = 0x0101010101010101;

// Whether any of the eight bytes of word is zero.
constexpr bool hasZeroByte(std::uint64_t word) {
    return ((word - kEveryByte) & ~word & (kEveryByte * 0x80)) != 0;
}

// Whether any of the eight bytes of word is structural. Setting bit 5 turns '[' into '{' and
// ']' into '}', and no other byte into either.
constexpr bool hasStructural(std::uint64_t word) {
    const std::uint64_t folded = word | (kEveryByte * 0x20);
    return hasZeroByte(folded ^ (kEveryByte * '{')) || hasZeroByte(folded ^ (kEveryByte * '}')) ||
           hasZeroByte(word ^ (kEveryByte * '"'));
}

// Documents are mostly numbers between the brackets, so the text is skipped eight bytes at a time.
const char* nextStructural(const char* p, const char* end) {
    std::uint64_t word;
    while (end - p >= static_cast<std::ptrdiff_t>(sizeof word)) {
        std::memcpy(&word, p, sizeof word);
        if (hasStructural(word))
            break;
        p += sizeof word;
    }
    while (p != end && !kStructural[static_cast<unsigned char>(*p)])
        ++p;
    return p;
}

// Just past the JSON value that starts at p, found by its structure alone (strings with their
// escapes, the nesting of [] and {}); whether the value is valid JSON is left to the decoder.
// Nothing when no value starts at p or the text ends inside it.
const char* valueEnd(const char* p, const char* end) {
    if (p != end && isScalarCharacter(*p)) {
        while (p != end && isScalarCharacter(*p))
            ++p;
        return p;
    }
    std::size_t depth = 0;
    do {
        if (p == end)
            return nullptr;
        switch (*p) {
        case '"':
            p = stringEnd(p + 1, end);
            if (!p)
                return nullptr;
            break;
        case '[':
        case '{':
            ++depth;
            ++p;
            break;
        case ']':
        case '}':
            if (depth == 0)
                return nullptr;
            --depth;
            ++p;
            break;
        default:
            return nullptr;
        }
        if (depth > 0)
            p = nextStructural(p, end);
    } while (depth > 0);
    return p;
}

struct Tags {
    QByteArrayView start;
    QByteArrayView end;
};

// A section taken by the structure of its JSON text: the text itself, within the file's, and
// where the text after its end tag begins.
struct Section {
    QByteArrayView json;
    qsizetype next;
};

// The section whose start tag lies at startAt, when one whole JSON value follows the tag and
// the end tag follows the value, with nothing but blanks between them.
std::optional<Section> sectionAt(const QByteArray& text, qsizetype startAt, const Tags& tags) {
    const char* const begin = text.constData();
    const char* const end = begin + text.size();
    const char* const value = skipBlanks(begin + startAt + tags.start.size(), end);
    const char* const valueStop = valueEnd(value, end);
    if (!valueStop)
        return std::nullopt;
    const char* const endTag = skipBlanks(valueStop, end);
    if (!QByteArrayView(endTag, end - endTag).startsWith(tags.end))
        return std::nullopt;
    return Section{QByteArrayView(value, valueStop - value), endTag - begin + tags.end.size()};
}

// The text between the first start tag and the first end tag, trimmed: how sections that are
// not whole JSON values are cut, so that a malformed file fails on its JSON.
std::optional<QByteArray> firstOccurrences(const QByteArray& text, qsizetype startAt,
                                           const Tags& tags) {
    const qsizetype endAt = text.indexOf(tags.end);
    if (endAt < 0)
        return std::nullopt;
    const qsizetype from = startAt + tags.start.size();
    if (endAt < from)
        throw std::runtime_error("Invalid file format. \"" + tags.end.toByteArray().toStdString() +
                                 "\" comes before \"" + tags.start.toByteArray().toStdString() +
                                 "\".");
    return text.mid(from, endAt - from).trimmed();
}

const Tags kInfoTags{"<documentInfo>", "</documentInfo>"};
const Tags kLayersTags{"<layers>", "</layers>"};

// Where the next start tag of one section lies at or after a position; -1 for none.
class TagFinder {
public:
    TagFinder(const QByteArray& text, const Tags& tags) : text_(text), tags_(tags) {}

    qsizetype nextFrom(qsizetype position) {
        if (at_ != -1 && at_ < position)
            at_ = text_.indexOf(tags_.start, position);
        return at_;
    }

private:
    const QByteArray& text_;
    const Tags& tags_;
    qsizetype at_ = -2;
};

struct Sections {
    std::optional<QByteArrayView> info;
    std::optional<QByteArrayView> layers;
};

// Visits the start tags in the order they appear and takes each section whole, so that a tag
// inside a string of a section taken (a title "a</documentInfo>b", a text "<layers>") neither
// ends nor starts a section. The first tag not followed by a whole JSON value and its end tag
// ends the search; a later duplicate of a section is skipped whole.
Sections structuredSections(const QByteArray& text) {
    Sections sections;
    TagFinder infoTag(text, kInfoTags);
    TagFinder layersTag(text, kLayersTags);
    qsizetype position = 0;
    while (!sections.info || !sections.layers) {
        const qsizetype infoAt = infoTag.nextFrom(position);
        const qsizetype layersAt = layersTag.nextFrom(position);
        if (infoAt < 0 && layersAt < 0)
            break;
        const bool isInfo = layersAt < 0 || (infoAt >= 0 && infoAt < layersAt);
        auto section =
            sectionAt(text, isInfo ? infoAt : layersAt, isInfo ? kInfoTags : kLayersTags);
        if (!section)
            break;
        std::optional<QByteArrayView>& taken = isInfo ? sections.info : sections.layers;
        if (!taken)
            taken = section->json;
        position = section->next;
    }
    return sections;
}

// The sections of a file laid out as this program writes it: the document info first, and the
// layers ending at the file's last end tag of layers. The layers are decoded up to that tag
// without walking their structure first; a text that is one whole JSON value there also ends
// there by its structure, so structuredSections would find the same sections. Nothing for any
// other file, which is left to structuredSections.
struct WrittenSections {
    QByteArrayView info;
    JsonDocument layers;
};

std::optional<WrittenSections> writtenSections(const QByteArray& text) {
    const qsizetype infoAt = text.indexOf(kInfoTags.start);
    const qsizetype firstLayersAt = text.indexOf(kLayersTags.start);
    if (infoAt < 0 || firstLayersAt < infoAt)
        return std::nullopt;
    const auto info = sectionAt(text, infoAt, kInfoTags);
    if (!info)
        return std::nullopt;
    const qsizetype layersAt = text.indexOf(kLayersTags.start, info->next);
    if (layersAt < 0)
        return std::nullopt;
    // A second document info before the layers would be visited first.
    const QByteArrayView beforeLayers =
        QByteArrayView(text).sliced(info->next, layersAt - info->next);
    const qsizetype layersEndAt = text.lastIndexOf(kLayersTags.end);
    if (beforeLayers.contains(kInfoTags.start) || layersEndAt < layersAt)
        return std::nullopt;
    const char* const value =
        skipBlanks(text.constData() + layersAt + kLayersTags.start.size(), text.constEnd());
    const char* valueStop = text.constData() + layersEndAt;
    while (valueStop > value && isBlank(valueStop[-1]))
        --valueStop;
    if (valueStop <= value)
        return std::nullopt;
    const QByteArrayView layers(value, valueStop - value);
    auto decoded = JsonDocument::parseWhole(stringView(layers), readableFrom(layers, text));
    if (!decoded)
        return std::nullopt;
    return WrittenSections{info->json, std::move(*decoded)};
}

// Checks what each section holds.
ParsedDocument checkedDocument(Json info, JsonDocument layers) {
    ParsedDocument document{std::move(info), std::move(layers)};
    if (!document.documentInfo.is_object())
        throw std::invalid_argument("Invalid file format. The document info is not an object.");
    if (!document.layers.root().isArray())
        throw std::invalid_argument("Invalid file format. The layers are not a list.");
    return document;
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
    // Room past the end lets the layers be decoded where they lie.
    QByteArray text(file.size() + qsizetype(JsonDocument::readAhead), Qt::Uninitialized);
    const qint64 read = file.read(text.data(), file.size());
    if (read < 0)
        throw std::runtime_error("Cannot read " + path.toStdString() + ": " +
                                 file.errorString().toStdString());
    text.resize(read);
    text.append(file.readAll());
    return parseText(text);
}

ParsedDocument DocumentParser::parseText(const QByteArray& text) {
    if (auto written = writtenSections(text))
        return checkedDocument(decode(written->info, "documentInfo"), std::move(written->layers));
    return parseTextByStructure(text);
}

ParsedDocument DocumentParser::parseTextByStructure(const QByteArray& text) {
    Sections sections = structuredSections(text);
    // A section that is not one whole JSON value is cut by its first tags instead.
    std::optional<QByteArray> infoCut;
    if (!sections.info) {
        infoCut = extractData(text, "<documentInfo>", "</documentInfo>");
        if (infoCut)
            sections.info = *infoCut;
    }
    std::optional<QByteArray> layersCut;
    if (!sections.layers) {
        layersCut = extractData(text, "<layers>", "</layers>");
        if (layersCut)
            sections.layers = *layersCut;
    }
    if (!sections.info || !sections.layers)
        throw std::runtime_error("Invalid file format. Missing required tags.");
    // A broken document info is told first.
    Json info = decode(*sections.info, "documentInfo");
    return checkedDocument(std::move(info), decodeDocument(*sections.layers, text, "layers"));
}

std::optional<QByteArray> DocumentParser::extractData(const QByteArray& text,
                                                      const QByteArray& startTag,
                                                      const QByteArray& endTag) {
    const qsizetype startAt = text.indexOf(startTag);
    if (startAt < 0)
        return std::nullopt;
    const Tags tags{startTag, endTag};
    if (const auto section = sectionAt(text, startAt, tags))
        return section->json.toByteArray();
    return firstOccurrences(text, startAt, tags);
}
