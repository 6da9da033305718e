#pragma once

#include "Platform/Layout/Layout.h"

// Loads a layout, sizes it to the visible area and lays it out. Null when the file is missing.
platform::Ref<platform::Layout> loadScreenLayout(const std::string& file);

// The same, added to the parent.
platform::Layout* addScreenLayout(platform::Node* parent, const std::string& file, int z = 0,
                                  std::string name = {});

// Sets the text of the Text, Label, TextField or Button at that path (see Node::find); one that is not there
// is reported.
void setCaption(const platform::Node* root, std::string_view path, std::string text);
