#pragma once

#include <vector>

#include "Tools/LayoutCompiler/Definitions.h"

namespace layouts {

// Unfolds the templates, repeats, conditions and variables among the children of a file's root element.
std::vector<Markup> expandChildren(const Markup& root, const Definitions& definitions);

}  // namespace layouts
