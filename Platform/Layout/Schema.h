#pragma once

#include <optional>
#include <string_view>

#include "Platform/Layout/Values.h"

// The elements and attributes of layout files, shared by the loader and the resource builder.
namespace platform::layout {

enum class Element {
    Layout,
    Node,
    Sprite,
    Label,
    Particles,
    // Widgets, from here on.
    Panel,
    Image,
    Text,
    Button,
    CheckBox,
    TextField,
    ProgressBar,
    Slider,
    ScrollView,
    ListView,
    PageView,
};

inline constexpr std::string_view kAnimateTag = "Animate";
inline constexpr std::string_view kEventTag = "Event";

struct Attribute {
    std::string_view name;
    ValueType type;
    unsigned elements;              // one bit for each Element that has it
    std::string_view choices = {};  // the words of a ValueType::Choice
};

enum class Animated { Position, Scale, Rotation, Opacity, Visibility, Picture };

// An attribute of <Animate>.
struct TrackKind {
    std::string_view name;
    ValueType type;
    Animated property;
};

std::optional<Element> findElement(std::string_view tag);
const Attribute* findAttribute(std::string_view name, Element element);
bool isAttribute(std::string_view name);  // of any element
const TrackKind* findTrackKind(std::string_view name);

}  // namespace platform::layout
