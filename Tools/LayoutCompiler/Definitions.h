#pragma once

#include <map>
#include <string>

#include "Tools/LayoutCompiler/Markup.h"

namespace layouts {

// The styles and templates that one source file can use.
class Definitions {
public:
    // What is defined here hides what `shared` has under the same id.
    explicit Definitions(const Definitions* shared = nullptr) : shared_(shared) {}

    // Takes the <Style> and <Template> children of a root element, and those of the files that it includes.
    void collect(const Markup& root, const std::string& sourceFolder);
    static bool isDefinition(const Markup& element);

    const Markup* findStyle(const std::string& id) const { return find("Style", id); }
    const Markup* findTemplate(const std::string& id) const { return find("Template", id); }

private:
    const Markup* find(const std::string& tag, const std::string& id) const;
    void define(Markup definition);

    const Definitions* shared_;
    std::map<std::pair<std::string, std::string>, Markup> byTagAndId_;
    std::vector<std::string> collectedFiles_;
};

}  // namespace layouts
