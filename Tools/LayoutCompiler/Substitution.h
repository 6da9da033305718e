#pragma once

#include <map>
#include <string>

#include "Tools/LayoutCompiler/Markup.h"

namespace layouts {

using Variables = std::map<std::string, std::string, std::less<>>;

// Replaces each "{variable}", "{arithmetic}" and "{arithmetic:02}" in an attribute value of `where`.
std::string substitute(std::string_view text, const Variables& variables, const Markup& where);

}  // namespace layouts
