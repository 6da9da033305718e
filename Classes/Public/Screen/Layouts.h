#pragma once

#include "Platform/Layout/Layout.h"

// Loads a designed layout and adds it above the parent's other children of that z. Null when the file is
// missing.
inline platform::Layout* addLayout(platform::Node* parent, const std::string& file, std::string name = {},
                                   int z = 0) {
    const auto layout = platform::loadLayout(file);
    if (layout) parent->addChild(layout, z, std::move(name));
    return layout;
}
