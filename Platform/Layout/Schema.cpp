/*
 * Holds the vocabulary of layout files as constant tables: the element tags, the attributes with
 * their types and owners, and the properties that can be animated. The functions at the end search
 * these tables from the top and answer with nothing or null for an unknown name. Sets of elements
 * are bit masks, with one bit for each Element at the position of its enum value. A new attribute
 * needs a row here and also code that reads it under exactly the same name, as the node factory
 * does.
 */
#include "Platform/Layout/Schema.h"

#include <algorithm>

namespace platform::layout {
namespace {

using enum Element;
using Type = ValueType;

constexpr std::pair<std::string_view, Element> kElements[] = {
    {"Layout", Layout},       {"Node", Node},
    {"Sprite", Sprite},       {"Label", Label},
    {"Particles", Particles}, {"Panel", Panel},
    {"Image", Image},         {"Text", Text},
    {"Button", Button},       {"CheckBox", CheckBox},
    {"TextField", TextField}, {"ProgressBar", ProgressBar},
    {"Slider", Slider},       {"ScrollView", ScrollView},
    {"ListView", ListView},   {"PageView", PageView},
};

// Builds a mask: of(Node, Sprite) sets bits 1 and 2, which is 6. Each enum value must stay below
// the number of bits in an unsigned, and at least one element is needed, since the fold has no
// value for an empty list.
template <class... Elements>
constexpr unsigned of(Elements... elements) {
    return ((1u << static_cast<unsigned>(elements)) | ...);
}

// Bits that no element uses yet are set too, so a new Element gets the common attributes without a
// change here.
constexpr unsigned kAll = ~0u;
// Defined by what is left out: a new Element counts as a widget unless it is added to this list.
constexpr unsigned kWidgets = ~of(Layout, Node, Sprite, Label, Particles);
constexpr unsigned kPanels = of(Panel, ScrollView, ListView, PageView);
constexpr unsigned kLettered = of(Label, Text, Button, TextField);

// A row applies to the elements in its mask, so "align" is found for a Text but not for a Button.
// Masks can be combined: "picture" belongs to all widgets except Text, and to Sprite as well. The
// words of a Choice are separated by spaces.
constexpr Attribute kAttributes[] = {
    {"name", Type::Text, kAll},
    {"tag", Type::Number, kAll},
    {"z", Type::Number, kAll},
    {"at", Type::Lengths, kAll},
    {"size", Type::Lengths, kAll},
    {"anchor", Type::Anchor, kAll},
    {"scale", Type::Pair, kAll},
    {"rotation", Type::Number, kAll},
    {"opacity", Type::Number, kAll},
    {"tint", Type::Colour, kAll},
    {"visible", Type::Flag, kAll},
    {"cascade", Type::Flag, kAll},
    {"frames", Type::Number, of(Layout)},

    {"touch", Type::Flag, kWidgets},
    {"swallow", Type::Flag, kWidgets},
    {"enabled", Type::Flag, kWidgets},
    {"touchArea", Type::Pair, kWidgets},
    {"sound", Type::Flag, kWidgets},

    {"picture", Type::Picture, (kWidgets & ~of(Text)) | of(Sprite)},
    {"flip", Type::Choice, of(Sprite, Image, Button), "x y both"},
    {"additive", Type::Flag, of(Sprite, Image)},
    {"effect", Type::File, of(Particles)},
    {"fill", Type::Colour, kPanels},
    {"clip", Type::Flag, kPanels},

    {"text", Type::Text, kLettered},
    {"key", Type::TextKey, kLettered},
    {"font", Type::File, kLettered},
    {"fontSize", Type::Number, kLettered},
    {"color", Type::Colour, kLettered},
    {"outline", Type::Number, kLettered},
    {"outlineColor", Type::Colour, kLettered},
    {"align", Type::Choice, of(Label, Text, TextField), "left center right"},
    {"valign", Type::Choice, of(Label, Text, TextField), "top middle bottom"},
    {"overflow", Type::Choice, of(Label, Text), "wrap ellipsis shrink"},
    {"maxWidth", Type::Number, of(Label, Text)},
    {"lineHeight", Type::Number, of(Label, Text)},

    {"pressed", Type::Picture, of(Button)},
    {"disabled", Type::Picture, of(Button)},
    {"pressedColor", Type::Colour, of(Button)},
    {"icon", Type::Picture, of(Button)},
    {"iconSize", Type::Pair, of(Button)},
    {"highlighted", Type::Flag, of(Button)},
    {"zoom", Type::Flag, of(Button)},
    {"dims", Type::Flag, of(Button)},

    {"selectedPicture", Type::Picture, of(CheckBox)},
    {"selected", Type::Flag, of(CheckBox)},

    {"placeholder", Type::Text, of(TextField)},
    {"placeholderKey", Type::TextKey, of(TextField)},
    {"placeholderColor", Type::Colour, of(TextField)},
    {"password", Type::Flag, of(TextField)},
    {"maxLength", Type::Number, of(TextField)},
    {"multiline", Type::Flag, of(TextField)},
    {"padding", Type::Pair, of(TextField)},

    {"bar", Type::Picture, of(ProgressBar, Slider)},
    {"percent", Type::Number, of(ProgressBar, Slider)},
    {"knob", Type::Picture, of(Slider)},

    {"direction", Type::Choice, of(ScrollView, ListView), "vertical horizontal"},
    {"innerSize", Type::Pair, of(ScrollView)},
    {"bounceDivisor", Type::Number, of(ScrollView, ListView, PageView)},
    {"gap", Type::Number, of(ListView)},
};

// The type decides which alternative of Value a keyframe holds, and showTrack() reads exactly that
// one, so the two must change together. Here "at" is a Pair, not Lengths as in the attribute: a
// keyframe takes "50 10" but refuses "50% 10".
constexpr TrackKind kTrackKinds[] = {
    {"at", Type::Pair, Animated::Position},         {"scale", Type::Pair, Animated::Scale},
    {"rotation", Type::Number, Animated::Rotation}, {"opacity", Type::Number, Animated::Opacity},
    {"visible", Type::Flag, Animated::Visibility},  {"picture", Type::Picture, Animated::Picture},
};

}  // namespace

// The comparison is exact, so "sprite" is not found while "Sprite" is.
std::optional<Element> findElement(std::string_view tag) {
    for (const auto& [name, element] : kElements) {
        if (name == tag) return element;
    }
    return {};
}

// Null can mean that the name is unknown or that it belongs to other elements; isAttribute() tells
// the two apart. Since the mask is checked along with the name, a name may have several rows for
// different elements.
const Attribute* findAttribute(std::string_view name, Element element) {
    for (const Attribute& attribute : kAttributes) {
        if (attribute.name == name && (attribute.elements & of(element))) return &attribute;
    }
    return nullptr;
}

bool isAttribute(std::string_view name) {
    return std::ranges::count(kAttributes, name, &Attribute::name) > 0;
}

// The pointer leads into a constant table and stays valid for the whole run.
const TrackKind* findTrackKind(std::string_view name) {
    const auto* kind = std::ranges::find(kTrackKinds, name, &TrackKind::name);
    // A failed search ends one past the last row, which must not be handed out as a result.
    return kind == std::end(kTrackKinds) ? nullptr : kind;
}

}  // namespace platform::layout
