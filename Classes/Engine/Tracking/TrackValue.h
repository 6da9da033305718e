#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

// A value that a caller passes with a tracking record: a whole number, an enumerator, a truth value or a
// text. Each can be read as any other.
class TrackValue {
public:
    TrackValue() = default;  // 0, false and the empty text
    TrackValue(bool flag) : number_(flag), text_(flag ? "true" : "false") {}
    TrackValue(std::string text);
    TrackValue(const char* text) : TrackValue(std::string(text)) {}

    template <class Number>
    requires std::is_integral_v<Number> || std::is_enum_v<Number> TrackValue(Number number)
        : number_(static_cast<std::int64_t>(number)), text_(std::to_string(number_)) {}

    // A fraction would silently become a truth value: round it, or pass its text.
    TrackValue(double) = delete;

    std::int64_t asInt() const { return number_; }
    bool asBool() const { return number_ != 0; }
    const std::string& asString() const { return text_; }

private:
    std::int64_t number_ = 0;
    std::string text_;
};
