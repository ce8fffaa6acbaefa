#pragma once

#include "json_view.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

// The members of one JSON object, gathered in one walk so that reading several of them does
// not walk the object once per member. Looks up as JsonView::member does: null included, the
// last of repeated keys. The viewed object must outlive this.
class JsonMembers {
public:
    JsonMembers(JsonView object); // NOLINT(google-explicit-constructor)

    std::optional<JsonView> member(std::string_view key) const;

private:
    struct Member {
        std::string_view key;
        simdjson::dom::element value;
    };
    // Stored objects have a dozen members at most; a larger one is looked up in place.
    static constexpr std::size_t kGathered = 16;

    JsonView object_;
    std::array<Member, kGathered> members_;
    std::size_t count_ = 0;
    bool gathered_ = false;
};

// Only decoded objects are gathered: a Json object finds its members directly.
inline JsonMembers::JsonMembers(JsonView object) : object_(object) {
    simdjson::dom::object decoded;
    if (object.json_ || object.element_.get(decoded) != simdjson::SUCCESS)
        return;
    for (const simdjson::dom::key_value_pair field : decoded) {
        if (count_ == kGathered)
            return;
        members_[count_++] = {field.key, field.value};
    }
    gathered_ = true;
}

inline std::optional<JsonView> JsonMembers::member(std::string_view key) const {
    if (!gathered_)
        return object_.member(key);
    for (std::size_t i = count_; i-- > 0;)
        if (members_[i].key == key)
            return JsonView(members_[i].value);
    return std::nullopt;
}
