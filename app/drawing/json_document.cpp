#include "json_document.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>
#endif

static_assert(JsonDocument::readAhead >= simdjson::SIMDJSON_PADDING);

namespace {

// Below this, the buffers are too small for huge pages to pay.
constexpr std::size_t kHugePagesFrom = std::size_t{4} << 20;

// The decoder fills its buffers once, front to back. With 4 KB pages every page costs a fault,
// and on virtual machines those faults take longer than the decoding itself; huge pages cut
// their number by 512. Only a hint: where it is not taken, nothing changes but the speed.
void preferHugePages([[maybe_unused]] const void* start, [[maybe_unused]] std::size_t size) {
#ifdef __linux__
    if (size < kHugePagesFrom)
        return;
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(start);
    const std::uintptr_t from = (begin + page - 1) / page * page;
    const std::uintptr_t to = (begin + size) / page * page;
    if (to > from)
        madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#endif
}

// Buffers sized for text, as the parser would size them, prepared for huge pages.
simdjson::error_code allocate(simdjson::dom::parser& parser, simdjson::dom::document& document,
                              std::size_t length) {
    const std::size_t capacity = std::max(length, simdjson::dom::MINIMAL_DOCUMENT_CAPACITY);
    if (const auto error = parser.allocate(capacity); error != simdjson::SUCCESS)
        return error;
    if (const auto error = document.allocate(capacity); error != simdjson::SUCCESS)
        return error;
    // The least each buffer holds for that capacity.
    preferHugePages(parser.implementation->structural_indexes.get(),
                    capacity * sizeof(std::uint32_t));
    preferHugePages(document.tape.get(), (capacity + 3) * sizeof(std::uint64_t));
    preferHugePages(document.string_buf.get(), 5 * capacity / 3);
    return simdjson::SUCCESS;
}

std::unique_ptr<char[]> paddedCopy(std::string_view text) {
    std::unique_ptr<char[]> copy(new char[text.size() + simdjson::SIMDJSON_PADDING]);
    preferHugePages(copy.get(), text.size());
    std::memcpy(copy.get(), text.data(), text.size());
    std::memset(copy.get() + text.size(), 0, simdjson::SIMDJSON_PADDING);
    return copy;
}

// The decoded text, or nothing when simdjson refuses it.
std::unique_ptr<simdjson::dom::document> decodeFast(std::string_view text, std::size_t readable) {
    auto document = std::make_unique<simdjson::dom::document>();
    // The parser's own buffers and the copy are only needed while decoding.
    simdjson::dom::parser parser;
    if (allocate(parser, *document, text.size()) != simdjson::SUCCESS)
        return nullptr;
    // simdjson reads a little past the end of the text, whatever the bytes there hold.
    std::unique_ptr<char[]> copy;
    if (readable < text.size() + JsonDocument::readAhead)
        copy = paddedCopy(text);
    const char* decoded = copy ? copy.get() : text.data();
    if (parser.parse_into_document(*document, decoded, text.size(), false).error() !=
        simdjson::SUCCESS)
        return nullptr;
    return document;
}

} // namespace

JsonDocument JsonDocument::parse(std::string_view text) {
    return parse(text, text.size());
}

JsonDocument JsonDocument::parse(std::string_view text, std::size_t readable) {
    if (auto fast = parseWhole(text, readable))
        return std::move(*fast);
    // simdjson also refuses some texts Json accepts (whole numbers beyond 64 bits, nesting
    // beyond its depth limit); Json decides those, and words the errors as it always has.
    JsonDocument document;
    document.decoded_ = Json::parse(text);
    return document;
}

std::optional<JsonDocument> JsonDocument::parseWhole(std::string_view text, std::size_t readable) {
    JsonDocument document;
    document.fast_ = decodeFast(text, readable);
    if (!document.fast_)
        return std::nullopt;
    return document;
}

JsonView JsonDocument::root() const {
    return fast_ ? JsonView(fast_->root()) : JsonView(decoded_);
}
