#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace layouts {

// An XML element that remembers where it was written, so that it can be copied between files.
struct Markup {
    std::string tag;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<Markup> children;
    std::string file;
    int line = 0;

    const std::string* find(std::string_view attribute) const;
    const std::string& required(std::string_view attribute) const;
    std::string valueOr(std::string_view attribute, std::string fallback = {}) const;
    void set(const std::string& attribute, std::string value);
    std::string take(std::string_view attribute);  // removes it; empty when it is not there

    // Fails the build, naming the element's file and line.
    [[noreturn]] void fail(const std::string& why) const;
    void allowOnly(std::initializer_list<std::string_view> names) const;
};

Markup readMarkup(const std::string& file);
std::string toXml(const Markup& markup);

}  // namespace layouts
