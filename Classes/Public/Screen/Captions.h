#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {
class Node;
}

// Like setCaption(), for a text whose width may differ from that of the layout's sample: what follows it on
// its line moves right by the width that it gains. Gives that gain.
float setCaptionAndShift(const platform::Node* root, std::string_view caption, std::string text,
                         std::initializer_list<std::string_view> followers);
