/*
 * Reads XML files into trees of Markup and prints them back through tinyxml2. readMarkup() copies
 * the parsed document, so a tree owns its text and keeps the file and line of its elements, which
 * fail() puts in front of its message. Attributes are a list in the order of writing, which the
 * accessors search by name.
 */
#include "Tools/LayoutCompiler/Markup.h"

#include <tinyxml2.h>

#include <algorithm>
#include <stdexcept>

namespace layouts {
namespace {

[[noreturn]] void failAt(const std::string& file, int line, const std::string& why) {
    throw std::runtime_error(file + ":" + std::to_string(line) + ": " + why);
}

Markup copyOf(const tinyxml2::XMLElement& xml, const std::string& file) {
    Markup markup{xml.Name(), {}, {}, file, xml.GetLineNum()};
    for (const auto* attribute = xml.FirstAttribute(); attribute; attribute = attribute->Next()) {
        markup.attributes.emplace_back(attribute->Name(), attribute->Value());
    }
    for (const auto* child = xml.FirstChild(); child; child = child->NextSibling()) {
        // Text and CDATA are refused, comments skipped. Blank text between elements does not get
        // this far, as tinyxml2 drops it by default.
        if (child->ToText()) failAt(file, child->GetLineNum(), "text outside an attribute");
        if (child->ToElement()) markup.children.push_back(copyOf(*child->ToElement(), file));
    }
    return markup;
}

void print(const Markup& markup, tinyxml2::XMLPrinter& printer) {
    printer.OpenElement(markup.tag.c_str());
    for (const auto& [name, value] : markup.attributes) printer.PushAttribute(name.c_str(), value.c_str());
    for (const Markup& child : markup.children) print(child, printer);
    printer.CloseElement();
}

}  // namespace

// The result points into the list, so it must not be used after set() or take().
const std::string* Markup::find(std::string_view attribute) const {
    for (const auto& [name, value] : attributes) {
        if (name == attribute) return &value;
    }
    return nullptr;
}

const std::string& Markup::required(std::string_view attribute) const {
    const std::string* value = find(attribute);
    if (!value) fail("<" + tag + "> needs the attribute \"" + std::string(attribute) + "\"");
    return *value;
}

std::string Markup::valueOr(std::string_view attribute, std::string fallback) const {
    const std::string* value = find(attribute);
    return value ? *value : std::move(fallback);
}

void Markup::set(const std::string& attribute, std::string value) {
    // Removing first keeps one entry per name but moves it to the end: a=1 b=2 with a set to 3
    // becomes b=2 a=3.
    take(attribute);
    attributes.emplace_back(attribute, std::move(value));
}

std::string Markup::take(std::string_view attribute) {
    std::string value = valueOr(attribute);
    std::erase_if(attributes, [attribute](const auto& entry) { return entry.first == attribute; });
    return value;
}

void Markup::fail(const std::string& why) const {
    failAt(file, line, why);
}

// Looks for unknown names alone; a missing attribute is left to required().
void Markup::allowOnly(std::initializer_list<std::string_view> names) const {
    for (const auto& [name, value] : attributes) {
        if (std::ranges::count(names, name) == 0) fail("<" + tag + "> has no attribute \"" + name + "\"");
    }
}

Markup readMarkup(const std::string& file) {
    tinyxml2::XMLDocument document;
    if (document.LoadFile(file.c_str()) != tinyxml2::XML_SUCCESS) {
        failAt(file, document.ErrorLineNum(), document.ErrorStr());
    }
    // A file of nothing but comments parses well and still has no root.
    if (!document.RootElement()) failAt(file, 1, "no element");
    return copyOf(*document.RootElement(), file);
}

std::string toXml(const Markup& markup) {
    tinyxml2::XMLPrinter printer;
    print(markup, printer);
    // CStr() belongs to the printer, so it is copied into the returned string before the printer
    // goes.
    return printer.CStr();
}

}  // namespace layouts
