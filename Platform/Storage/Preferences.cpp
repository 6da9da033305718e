/*
 * Holds the store as a map of strings in memory and rewrites the whole file on each change. The
 * typed setters turn their value into text for setString(), and the typed getters parse what
 * getString() finds. Access to the map goes through values(), which first makes sure that it
 * belongs to the current writable path.
 */
#include "Platform/Storage/Preferences.h"

#include <charconv>
#include <map>
#include <optional>

#include "Platform/Base/Log.h"
#include "Platform/Storage/Files.h"

// The file holds one "key=value" a line, with "%", "=" and every byte that is not printable ASCII as "%XX".
namespace platform::preferences {
namespace {

constexpr const char* kFileName = "preferences.txt";

using Values = std::map<std::string, std::string>;

std::string escape(std::string_view bytes) {
    std::string text;
    // Unsigned, so that a byte such as 0xE9 is written as "%E9" and not as a negative number.
    for (const unsigned char byte : bytes) {
        // The key "a=b%" becomes "a%3Db%25", so the first "=" in a line is always the separator
        // and a newline always ends an entry.
        const bool plain = byte >= ' ' && byte <= '~' && byte != '%' && byte != '=';
        text += plain ? std::string(1, static_cast<char>(byte)) : format("%%%02X", byte);
    }
    return text;
}

std::string unescape(std::string_view text) {
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto byte = static_cast<unsigned char>(text[i]);
        // Two characters must follow: "%41" gives "A", while a "%" nearer to the end is copied as
        // it is.
        if (byte == '%' && i + 2 < text.size()) {
            std::from_chars(text.data() + i + 1, text.data() + i + 3, byte, 16);
            i += 2;
        }
        bytes += static_cast<char>(byte);
    }
    return bytes;
}

Values parse(std::string_view text) {
    Values values;
    // A last line without its newline is not read, and of two lines with the same key the later
    // one wins.
    for (std::size_t end; (end = text.find('\n')) != text.npos; text.remove_prefix(end + 1)) {
        const std::string_view line = text.substr(0, end);
        const std::size_t equals = line.find('=');
        if (equals != line.npos) values[unescape(line.substr(0, equals))] = unescape(line.substr(equals + 1));
    }
    return values;
}

std::string filePath() {
    return files::writablePath() + kFileName;
}

// Read on first use, and again when the writable path has changed.
Values& values() {
    static auto& loaded = *new Values;
    static auto& loadedFrom = *new std::string;
    // The empty start value differs from a path ending in "/", so the first call loads. A file
    // that cannot be read gives an empty store.
    if (loadedFrom != files::writablePath()) {
        loadedFrom = files::writablePath();
        loaded = parse(files::read(filePath()).value_or(""));
    }
    return loaded;
}

template <class Number>
Number getNumber(const std::string& key, Number fallback) {
    const std::string text = getString(key);
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be the number: "12px" gives the fallback, and so do an absent key, whose
    // text is empty, and a number too large for the type.
    return error == std::errc() && end == text.data() + text.size() ? value : fallback;
}

}  // namespace

int getInt(const std::string& key, int fallback) {
    return getNumber(key, fallback);
}

// Any number but 0 is true; a word such as "true" is not a number and gives the fallback.
bool getBool(const std::string& key, bool fallback) {
    return getInt(key, fallback) != 0;
}

float getFloat(const std::string& key, float fallback) {
    return getNumber(key, fallback);
}

std::string getString(const std::string& key, const std::string& fallback) {
    const auto found = values().find(key);
    return found == values().end() ? fallback : found->second;
}

void setInt(const std::string& key, int value) {
    setString(key, std::to_string(value));
}

void setBool(const std::string& key, bool value) {
    setInt(key, value);
}

void setFloat(const std::string& key, float value) {
    // Nine significant digits are enough to read the same float back.
    setString(key, format("%.9g", value));
}

void setString(const std::string& key, const std::string& value) {
    // The map changes first, so after a failed write the new value still holds for this run, and
    // the next change writes it along with the rest.
    values()[key] = value;
    std::string text;
    for (const auto& [name, bytes] : values()) text += escape(name) + '=' + escape(bytes) + '\n';
    if (!files::write(filePath(), text)) log("could not write %s", kFileName);
}

}  // namespace platform::preferences
