#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <variant>

// The localized texts, as screens use them.

// "" for a key that is missing, which is also reported and fails tests.
std::string textOf(const std::string& key);

// For keys that are made from what a server sends.
bool hasText(const std::string& key);

struct FormatArgument {
    template <class Integer, class = std::enable_if_t<std::is_integral_v<Integer>>>
    FormatArgument(Integer number) : value(static_cast<std::int64_t>(number)) {}
    FormatArgument(double number) : value(number) {}
    FormatArgument(std::string text) : value(std::move(text)) {}
    FormatArgument(const char* text) : value(std::string(text)) {}

    std::variant<std::int64_t, double, std::string> value;
};

// printf for formats that come from outside the code. It knows %d, %i and %u of any length, %f, %s and %%.
// %'d groups the digits in threes. A placeholder without an argument of its kind is reported like a missing
// text and stays as it is written. Arguments that are left over do no harm.
std::string formatChecked(const std::string& pattern, std::initializer_list<FormatArgument> arguments);

template <class... Arguments>
std::string formatText(const std::string& key, const Arguments&... arguments) {
    return formatChecked(textOf(key), {FormatArgument(arguments)...});
}
