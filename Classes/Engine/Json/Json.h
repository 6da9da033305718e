#pragma once

#include <json/value.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// JSON from outside is read through these. None throws: a parent that is no object, a missing key or a value
// of the wrong type or range reads as null, 0, false, "" or an empty array.
namespace json {

// Nothing for text that does not parse or is nested too deeply. Comments are allowed.
std::optional<Json::Value> parse(std::string_view text);

// What the reader would take on, found in one pass without parsing. It passes over comments as the reader
// does.
struct Weight {
    std::size_t values = 0;         // at least the number of values in the text, and at most twice it
    std::size_t longestNumber = 0;  // in characters
};
Weight weigh(std::string_view text);

// No white space, keys in ascending order, one line feed at the end.
std::string compact(const Json::Value& value);

const Json::Value& member(const Json::Value& parent, const char* key);
bool has(const Json::Value& parent, const char* key);

// Booleans count as 0 and 1, and fractions are cut off.
std::int64_t toInt64(const Json::Value& value);
int toInt(const Json::Value& value);

std::int64_t readInt64(const Json::Value& parent, const char* key);
int readInt(const Json::Value& parent, const char* key);
double readReal(const Json::Value& parent, const char* key);
bool readBool(const Json::Value& parent, const char* key);  // a number is true unless it is 0
std::string readText(const Json::Value& parent, const char* key);
const Json::Value& readArray(const Json::Value& parent, const char* key);

}  // namespace json
