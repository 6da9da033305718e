#pragma once

#include <map>
#include <string>

#include "Tools/LayoutCompiler/Resolution.h"

namespace layouts {

// Compiles every source under the folder. Gives the bytes of each file by its name, such as "UI/X.csb".
// A broken source throws an error that begins with its file and line.
std::map<std::string, std::string> compileLayouts(const std::string& sourceFolder,
                                                  const ReferenceCheck& exists);

}  // namespace layouts
