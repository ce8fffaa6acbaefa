#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <simdjson.h>
#include <string>
#include <string_view>

using Json = nlohmann::ordered_json;

// A read-only look at one JSON value, either in a document decoded by simdjson or in a Json
// value. Reading answers alike for both, so the readers of stored steps keep their rules in one
// place whichever decoder produced the value. The viewed value must outlive the view.
class JsonView {
public:
    JsonView(const Json& json) : json_(&json) {} // NOLINT(google-explicit-constructor)
    explicit JsonView(simdjson::dom::element element) : element_(element) {}

    bool isNull() const;
    bool isObject() const;
    bool isArray() const;
    bool isString() const;
    bool isBool() const;
    bool isNumber() const;
    // Written with a fraction or an exponent.
    bool isFloat() const;
    // A whole number without a fraction or an exponent, of either sign.
    bool isInteger() const;
    // A whole number too large for a signed 64-bit integer.
    bool isLargeUnsigned() const;

    // Each only for a value of its type.
    double toDouble() const;
    std::int64_t toInteger() const;
    std::uint64_t toUnsigned() const;
    bool toBool() const;
    std::string_view toString() const;

    // The member of an object named key, null included; nothing when there is none. When a
    // key repeats, the last one counts, as in a decoded Json object.
    std::optional<JsonView> member(std::string_view key) const;

    // The elements of an array.
    std::size_t size() const;
    JsonView operator[](std::size_t index) const;

    class Iterator {
    public:
        JsonView operator*() const;
        Iterator& operator++();
        bool operator==(const Iterator& other) const;

    private:
        friend class JsonView;
        Json::const_iterator json_;
        simdjson::dom::array::iterator element_;
        bool isJson_ = false;
    };
    Iterator begin() const;
    Iterator end() const;

    // The value written out without spaces; two views of one decoder that hold equal values
    // give equal texts.
    std::string minified() const;

private:
    friend class JsonMembers;
    using Type = simdjson::dom::element_type;

    // The tape keeps an array's length in 24 bits; a longer array is counted.
    static constexpr std::size_t kSaturatedCount = 0xFFFFFF;

    const Json* json_ = nullptr;
    simdjson::dom::element element_;
};

inline bool JsonView::isNull() const {
    return json_ ? json_->is_null() : element_.type() == Type::NULL_VALUE;
}

inline bool JsonView::isObject() const {
    return json_ ? json_->is_object() : element_.type() == Type::OBJECT;
}

inline bool JsonView::isArray() const {
    return json_ ? json_->is_array() : element_.type() == Type::ARRAY;
}

inline bool JsonView::isString() const {
    return json_ ? json_->is_string() : element_.type() == Type::STRING;
}

inline bool JsonView::isBool() const {
    return json_ ? json_->is_boolean() : element_.type() == Type::BOOL;
}

inline bool JsonView::isNumber() const {
    return isFloat() || isInteger();
}

inline bool JsonView::isFloat() const {
    return json_ ? json_->is_number_float() : element_.type() == Type::DOUBLE;
}

inline bool JsonView::isInteger() const {
    if (json_)
        return json_->is_number_integer();
    const Type type = element_.type();
    return type == Type::INT64 || type == Type::UINT64;
}

inline bool JsonView::isLargeUnsigned() const {
    constexpr auto kLargestSigned =
        static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (json_)
        return json_->is_number_unsigned() && json_->get<std::uint64_t>() > kLargestSigned;
    // simdjson keeps every whole number that fits as a signed one.
    return element_.type() == Type::UINT64;
}

inline double JsonView::toDouble() const {
    return json_ ? json_->get<double>() : element_.get_double().value_unsafe();
}

inline std::int64_t JsonView::toInteger() const {
    return json_ ? json_->get<std::int64_t>() : element_.get_int64().value_unsafe();
}

inline std::uint64_t JsonView::toUnsigned() const {
    if (json_)
        return json_->get<std::uint64_t>();
    if (element_.type() == Type::UINT64)
        return element_.get_uint64().value_unsafe();
    return static_cast<std::uint64_t>(element_.get_int64().value_unsafe());
}

inline bool JsonView::toBool() const {
    return json_ ? json_->get<bool>() : element_.get_bool().value_unsafe();
}

inline std::string_view JsonView::toString() const {
    return json_ ? std::string_view(json_->get_ref<const std::string&>())
                 : element_.get_string().value_unsafe();
}

inline std::optional<JsonView> JsonView::member(std::string_view key) const {
    if (json_) {
        const auto it = json_->find(std::string(key));
        if (it == json_->end())
            return std::nullopt;
        return JsonView(*it);
    }
    simdjson::dom::object object;
    if (element_.get(object) != simdjson::SUCCESS)
        return std::nullopt;
    std::optional<JsonView> found;
    for (const simdjson::dom::key_value_pair field : object) {
        if (field.key == key)
            found = JsonView(field.value);
    }
    return found;
}

inline std::size_t JsonView::size() const {
    if (json_)
        return json_->size();
    const simdjson::dom::array array = element_.get_array().value_unsafe();
    const std::size_t count = array.size();
    if (count < kSaturatedCount)
        return count;
    return static_cast<std::size_t>(std::distance(array.begin(), array.end()));
}

inline JsonView JsonView::operator[](std::size_t index) const {
    if (json_)
        return JsonView((*json_)[index]);
    return JsonView(element_.get_array().value_unsafe().at(index).value_unsafe());
}

inline std::string JsonView::minified() const {
    return json_ ? json_->dump() : simdjson::to_string(element_);
}

inline JsonView::Iterator JsonView::begin() const {
    Iterator it;
    if (json_) {
        it.isJson_ = true;
        it.json_ = json_->begin();
    } else {
        it.element_ = element_.get_array().value_unsafe().begin();
    }
    return it;
}

inline JsonView::Iterator JsonView::end() const {
    Iterator it;
    if (json_) {
        it.isJson_ = true;
        it.json_ = json_->end();
    } else {
        it.element_ = element_.get_array().value_unsafe().end();
    }
    return it;
}

inline JsonView JsonView::Iterator::operator*() const {
    return isJson_ ? JsonView(*json_) : JsonView(*element_);
}

inline JsonView::Iterator& JsonView::Iterator::operator++() {
    if (isJson_)
        ++json_;
    else
        ++element_;
    return *this;
}

inline bool JsonView::Iterator::operator==(const Iterator& other) const {
    return isJson_ ? json_ == other.json_ : element_ == other.element_;
}
