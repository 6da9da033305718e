#pragma once

#include <map>
#include <string>

#include "Platform/Layout/Layout.h"
#include "Platform/Storage/Files.h"
#include "Tools/LayoutCompiler/LayoutCompiler.h"

namespace test {

inline void writeSource(const std::string& name, const std::string& xml) {
    platform::files::createFolder("sources/Styles");
    platform::files::write("sources/" + name, xml);
}

// Compiles the sources written so far. Every picture, file and key exists unless its name begins with "No".
inline std::map<std::string, std::string> compileSources() {
    return layouts::compileLayouts("sources",
                                   [](auto, const std::string& name) { return !name.starts_with("No"); });
}

inline platform::Ref<platform::Layout> loadSource(const std::string& xml) {
    writeSource("Test.xml", xml);
    const std::string path = platform::files::writablePath() + "Test.csb";
    platform::files::write(path, compileSources().at("Test.csb"));
    return platform::loadLayout(path);
}

}  // namespace test
