#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Platform/Layout/Schema.h"

namespace platform::layout {

struct Track {
    Animated property;
    std::vector<Keyframe> keyframes;
};

struct FrameEvent {
    int frame = 0;
    std::string name;
};

// One element of a compiled layout with its values read, from which any number of nodes can be made.
struct Blueprint {
    Element element = Element::Node;
    std::vector<std::pair<std::string_view, Value>> attributes;
    std::vector<Track> tracks;
    std::vector<FrameEvent> events;
    std::vector<Blueprint> children;

    // Null when the element does not have the attribute.
    template <class T>
    const T* get(std::string_view attribute) const {
        for (const auto& [name, value] : attributes) {
            if (name == attribute) return &std::get<T>(value);
        }
        return nullptr;
    }
    template <class T>
    T get(std::string_view attribute, T fallback) const {
        const T* value = get<T>(attribute);
        return value ? *value : fallback;
    }
};

// Reads the bytes of a compiled layout; nothing when they are damaged.
std::optional<Blueprint> readBlueprint(const std::string& bytes);

}  // namespace platform::layout
