#pragma once

#include <functional>
#include <string>

#include "Platform/Layout/Values.h"
#include "Tools/LayoutCompiler/Definitions.h"

namespace layouts {

// Says whether a picture, file or text key that a layout names exists.
using ReferenceCheck = std::function<bool(platform::layout::ValueType kind, const std::string& name)>;

// Replaces the styles in an expanded <Layout> by their attributes, and checks every element and value.
void resolve(Markup& layout, const Definitions& definitions, const ReferenceCheck& exists);

}  // namespace layouts
