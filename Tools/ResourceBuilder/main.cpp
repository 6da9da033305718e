// Makes the files that the client reads from the text sources in Resources/.

#include <cstdio>

#include "Tools/LayoutCompiler/LayoutCompiler.h"
#include "Tools/ResourceBuilder/Output.h"
#include "Tools/ResourceBuilder/Steps.h"

namespace fs = std::filesystem;

namespace {

// Output names and the installed fonts copied to them. readFile() throws if one is not installed,
// which ends the build.
constexpr std::pair<const char*, const char*> kFonts[] = {
    {"Fonts/arial.ttf", "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf"},
    {"Fonts/bold.ttf", "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Bold.ttf"},
    {"Fonts/fangtinglanhei.ttf", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"},
    {"Fonts/thai.ttf", "/usr/share/fonts/truetype/tlwg/Loma.ttf"},
    {"Fonts/emoji.ttf", "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"},
};

void build(const fs::path& sources, Output& output) {
    for (const auto& [name, installed] : kFonts) output.write(name, readFile(installed));
    for (const fs::path& file : filesUnder(sources / "Files")) {
        // Names are relative to the folder: `Files/A/b.png` is written as `A/b.png`.
        output.write(file.lexically_relative(sources / "Files"), readFile(file));
    }
    // These steps come before the layouts, because the check below needs their pictures, keys and
    // registered names.
    buildSounds(sources / "Sounds", output);
    const auto pictures = buildArt(sources / "Art", output);
    const auto textKeys = buildTexts(sources / "Texts", output);

    using platform::layout::ValueType;
    // Tells the layout compiler whether a name it refers to exists. Kinds other than text keys and
    // pictures are looked up among the output files, where a sound counts once it is registered,
    // though its job has not run yet.
    const auto exists = [&](ValueType kind, const std::string& name) {
        if (kind == ValueType::TextKey) return textKeys.contains(name);
        return kind == ValueType::Picture ? pictures.contains(name) : output.has(name);
    };
    for (const auto& [name, bytes] : layouts::compileLayouts(sources / "Layouts", exists))
        output.write(name, bytes);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: resource-builder SOURCE_FOLDER OUTPUT_FOLDER\n", stderr);
        return 2;
    }
    try {
        Output output(argv[2]);
        build(argv[1], output);
        // Reached only if build() did not throw. Otherwise no job runs, and the old files and
        // their list stay as they were.
        output.finish();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
