#pragma once

#include "json_view.h"

#include <memory>
#include <optional>
#include <string_view>

// A decoded JSON text, owning what it decoded: decoded by simdjson, which is several times
// faster and lighter than Json, except for the texts simdjson refuses.
class JsonDocument {
public:
    // Accepts and refuses exactly the texts Json::parse does, with its values; throws its
    // Json::exception for a text it refuses.
    static JsonDocument parse(std::string_view text);
    // The same for a text whose bytes from its start up to readable may be read, whatever
    // they hold: with readAhead of them past its end it is decoded where it lies, not copied.
    static JsonDocument parse(std::string_view text, std::size_t readable);
    static constexpr std::size_t readAhead = 64;
    // Decoded by simdjson alone, which takes a text only when the whole of it is one JSON
    // value (Json stops at a zero byte, and would take "1\0junk"); nothing for any other text.
    static std::optional<JsonDocument> parseWhole(std::string_view text, std::size_t readable);

    JsonView root() const;

private:
    // Held apart so that views into it stay valid when the document moves.
    std::unique_ptr<simdjson::dom::document> fast_;
    Json decoded_;
};
