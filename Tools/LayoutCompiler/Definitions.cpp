/*
 * Gathers the styles and templates of source files and their includes in a map, checks them on
 * entry and looks them up by tag and id. collect() follows the includes recursively and must run
 * before a lookup can find them. What is not found here is asked of the shared set, which must
 * outlive this one.
 */
#include "Tools/LayoutCompiler/Definitions.h"

#include <algorithm>
#include <filesystem>

#include "Platform/Layout/Schema.h"

namespace layouts {

void Definitions::collect(const Markup& root, const std::string& sourceFolder) {
    if (std::ranges::count(collectedFiles_, root.file) > 0) return;
    // Noted before the children are read, so that files which include each other come to an end
    // and a file included twice is not defined twice.
    collectedFiles_.push_back(root.file);
    for (const Markup& child : root.children) {
        if (child.tag == "Include") {
            child.allowOnly({"file"});
            const std::string file = sourceFolder + "/" + child.required("file");
            if (!std::filesystem::exists(file)) child.fail("no such file: " + child.required("file"));
            collect(readMarkup(file), sourceFolder);
        } else if (isDefinition(child)) {
            define(child);
        }
    }
}

bool Definitions::isDefinition(const Markup& element) {
    return element.tag == "Style" || element.tag == "Template" || element.tag == "Include";
}

const Markup* Definitions::find(const std::string& tag, const std::string& id) const {
    const auto found = byTagAndId_.find({tag, id});
    if (found != byTagAndId_.end()) return &found->second;
    return shared_ ? shared_->find(tag, id) : nullptr;
}

void Definitions::define(Markup definition) {
    const std::string id = definition.required("id");
    // Taken off, so that what remains is the style's values or the template's parameters.
    definition.take("id");
    if (definition.tag == "Style") {
        if (!definition.children.empty()) definition.fail("a style holds no elements");
        for (const auto& [name, value] : definition.attributes) {
            if (name != "style" && !platform::layout::isAttribute(name)) {
                definition.fail("unknown attribute \"" + name + "\"");
            }
        }
    } else if (platform::layout::findElement(id)) {
        definition.fail("\"" + id + "\" is the name of an element");
    }
    // The key holds the tag too, so a style and a template may share an id.
    const auto [entry, isNew] = byTagAndId_.try_emplace({definition.tag, id}, definition);
    if (!isNew) definition.fail("\"" + id + "\" is already defined in " + entry->second.file);
}

}  // namespace layouts
