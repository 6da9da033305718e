/*
 * Compiles a folder of XML sources in two passes: the first gathers the definitions under the
 * shared folder, the second unfolds each source, resolves its layouts and prints them into a map
 * by file name. The shared set must be complete before the second pass, because sources look up in
 * it what they do not define.
 */
#include "Tools/LayoutCompiler/LayoutCompiler.h"

#include <filesystem>
#include <set>

#include "Tools/LayoutCompiler/Expansion.h"

namespace layouts {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSharedFolder = "Styles";
constexpr const char* kExtension = ".csb";

std::set<fs::path> sourcesUnder(const fs::path& folder) {
    // Sorted, so that the order of work and the first error reported do not depend on the file
    // system.
    std::set<fs::path> sources;
    if (!fs::exists(folder)) return sources;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.path().extension() == ".xml") sources.insert(entry.path());
    }
    return sources;
}

// The layouts of one source, each with a "file" attribute.
std::vector<Markup> layoutsIn(Markup root, const fs::path& relativePath, const Definitions& definitions) {
    root.children = expandChildren(root, definitions);
    // A library gives one file per child, each naming its own; any other root is named after its
    // source, so UI/X.xml gives UI/X.csb.
    if (root.tag == "Library") return root.children;
    root.set("file", fs::path(relativePath).replace_extension(kExtension));
    return {root};
}

}  // namespace

std::map<std::string, std::string> compileLayouts(const std::string& sourceFolder,
                                                  const ReferenceCheck& exists) {
    Definitions shared;
    for (const fs::path& source : sourcesUnder(fs::path(sourceFolder) / kSharedFolder)) {
        shared.collect(readMarkup(source), sourceFolder);
    }

    std::map<std::string, std::string> files;
    // This walks the shared folder again; the definitions there are left out by expandChildren()
    // and make no file.
    for (const fs::path& source : sourcesUnder(sourceFolder)) {
        const Markup root = readMarkup(source);
        Definitions definitions(&shared);
        definitions.collect(root, sourceFolder);
        for (Markup& layout : layoutsIn(root, source.lexically_relative(sourceFolder), definitions)) {
            if (layout.tag != "Layout") layout.fail("<" + layout.tag + "> must be inside a <Layout>");
            const std::string name = layout.required("file");
            layout.take("file");
            if (!name.ends_with(kExtension)) layout.fail("\"" + name + "\" must end in " + kExtension);
            resolve(layout, definitions, exists);
            if (!files.emplace(name, toXml(layout)).second) layout.fail("\"" + name + "\" is made twice");
        }
    }
    return files;
}

}  // namespace layouts
