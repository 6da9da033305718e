#include "Classes/Engine/Json/Json.h"

#include <json/reader.h>
#include <json/writer.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace json {
namespace {

constexpr int kDeepestNesting = 64;

}  // namespace

std::optional<Json::Value> parse(std::string_view text) {
    Json::CharReaderBuilder builder;
    builder["stackLimit"] = kDeepestNesting;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    try {
        Json::Value value;
        if (reader->parse(text.data(), text.data() + text.size(), &value, nullptr)) return value;
    } catch (const Json::Exception&) {
        // The reader throws at the nesting limit.
    }
    return std::nullopt;
}

namespace {

// Where a comment that starts at `at` ends, as the reader takes it: a block at its "*/", a line at its line
// feed or carriage return. A lone slash is no comment, and the reader fails there.
std::size_t endOfComment(std::string_view text, std::size_t at) {
    const char kind = at + 1 < text.size() ? text[at + 1] : '\0';
    if (kind == '*') {
        const std::size_t end = text.find("*/", at + 2);
        return end == text.npos ? text.size() : end + 2;
    }
    if (kind == '/') {
        const std::size_t end = text.find_first_of("\n\r", at + 2);
        return end == text.npos ? text.size() : end + 1;
    }
    return at + 1;
}

bool isNumberStart(char character) {
    return (character >= '0' && character <= '9') || character == '-';
}

bool goesOnANumber(char character) {
    return isNumberStart(character) || character == '.' || character == 'e' || character == 'E' ||
           character == '+';
}

}  // namespace

// Every value but the first follows a comma or opens an array or object, or is an array or object itself.
// What a comment holds the reader passes over, and so does the count.
Weight weigh(std::string_view text) {
    Weight weight{.values = 1};
    bool inString = false;
    std::size_t number = 0;  // the length of the number that the text is in
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char character = text[at];
        if (inString) {
            if (character == '\\') ++at;
            inString = character != '"';
            continue;
        }
        if (number > 0 ? goesOnANumber(character) : isNumberStart(character)) {
            weight.longestNumber = std::max(weight.longestNumber, ++number);
            continue;
        }
        number = 0;
        if (character == '"') {
            inString = true;
        } else if (character == '/') {
            at = endOfComment(text, at) - 1;
        } else if (character == ',' || character == '[' || character == '{') {
            ++weight.values;
        }
    }
    return weight;
}

std::string compact(const Json::Value& value) {
    return Json::FastWriter().write(value);
}

const Json::Value& member(const Json::Value& parent, const char* key) {
    return parent.isObject() ? parent[key] : Json::Value::nullSingleton();
}

bool has(const Json::Value& parent, const char* key) {
    return parent.isObject() && parent.isMember(key);
}

std::int64_t toInt64(const Json::Value& value) {
    if (value.isInt64() || value.isBool()) return value.asInt64();
    const Json::Value whole = value.isDouble() ? std::trunc(value.asDouble()) : 0.0;
    return whole.isInt64() ? whole.asInt64() : 0;
}

int toInt(const Json::Value& value) {
    const std::int64_t wide = toInt64(value);
    return std::in_range<int>(wide) ? static_cast<int>(wide) : 0;
}

std::int64_t readInt64(const Json::Value& parent, const char* key) {
    return toInt64(member(parent, key));
}

int readInt(const Json::Value& parent, const char* key) {
    return toInt(member(parent, key));
}

double readReal(const Json::Value& parent, const char* key) {
    const Json::Value& value = member(parent, key);
    return value.isDouble() || value.isBool() ? value.asDouble() : 0;
}

bool readBool(const Json::Value& parent, const char* key) {
    return readReal(parent, key) != 0;
}

std::string readText(const Json::Value& parent, const char* key) {
    const Json::Value& value = member(parent, key);
    return value.isString() ? value.asString() : std::string();
}

const Json::Value& readArray(const Json::Value& parent, const char* key) {
    static const Json::Value empty(Json::arrayValue);
    const Json::Value& value = member(parent, key);
    return value.isArray() ? value : empty;
}

}  // namespace json
