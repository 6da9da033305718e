/*
 * Merges the styles of a layout tree into plain attributes and checks the result in one downward
 * walk. For each element the styles come first, then the merged attributes are parsed and checked,
 * then the children follow. Animation tracks and events have checks of their own and are not
 * descended into. The first problem ends the build through fail().
 */
#include "Tools/LayoutCompiler/Resolution.h"

#include <algorithm>

#include "Platform/Layout/Schema.h"

namespace layouts {
namespace {

using namespace platform::layout;

// Styles at depths 0 to 15 pass; reaching depth 16 is taken for a cycle, which would otherwise
// recurse without end.
constexpr int kDeepestStyle = 16;

std::string quoted(std::string_view text) {
    return '"' + std::string(text) + '"';
}

class Resolver {
public:
    Resolver(const Definitions& definitions, const ReferenceCheck& exists)
        : definitions_(definitions), exists_(exists) {}

    void resolveElement(Markup& markup, Element element) const {
        // Must precede the checks, so that values brought in by styles are checked like those
        // written on the element itself.
        applyStyles(markup, element);
        for (const auto& [name, value] : markup.attributes) checkAttribute(markup, element, name, value);
        for (Markup& child : markup.children) {
            if (child.tag == kAnimateTag) {
                checkTracks(child, element);
            } else if (child.tag == kEventTag) {
                // A layout is accepted as the root alone, so a nested one falls through to the
                // failure below.
                checkEvent(child);
            } else if (const auto kind = findElement(child.tag); kind && kind != Element::Layout) {
                resolveElement(child, *kind);
            } else {
                child.fail("unknown element <" + child.tag + ">");
            }
        }
    }

private:
    // Later wins: the style named like the element, the listed styles, the element's own attributes.
    void applyStyles(Markup& markup, Element element) const {
        // Taking the list out keeps "style" from being put back with the element's own attributes
        // and then checked as one of them.
        const std::string styles = markup.take("style");
        const auto own = std::exchange(markup.attributes, {});
        // This style is optional, whereas an unknown name in the element's list fails.
        if (definitions_.findStyle(markup.tag)) addStyles(markup, element, markup.tag, 0);
        addStyles(markup, element, styles, 0);
        for (const auto& [name, value] : own) markup.set(name, value);
        // Runs after the merge, because an empty value cancels one from a style: with size="20"
        // color="red" in the style and color="" on the element, just size="20" remains.
        std::erase_if(markup.attributes, [](const auto& attribute) { return attribute.second.empty(); });
    }

    // A style may serve several kinds of element; each takes the attributes that it has.
    void addStyles(Markup& markup, Element element, std::string_view ids, int depth) const {
        for (const std::string_view id : split(ids)) {
            const Markup* style = definitions_.findStyle(std::string(id));
            if (!style) markup.fail("unknown style " + quoted(id));
            if (depth == kDeepestStyle) style->fail("the style " + quoted(id) + " inherits from itself");
            // Inherited styles are applied first, so that this style's own attributes overwrite
            // them.
            addStyles(markup, element, style->valueOr("style"), depth + 1);
            for (const auto& [name, value] : style->attributes) {
                if (findAttribute(name, element)) markup.set(name, value);
            }
        }
    }

    // Failures name the element even when the value came from a style, since the merge keeps no
    // trace of the source.
    void checkAttribute(const Markup& markup, Element element, const std::string& name,
                        const std::string& text) const {
        const Attribute* attribute = findAttribute(name, element);
        if (!attribute) markup.fail("<" + markup.tag + "> has no attribute " + quoted(name));
        const auto value = parseValue(attribute->type, text);
        if (!value) markup.fail(quoted(text) + " is no value for " + quoted(name));
        if (attribute->type == ValueType::Choice &&
            std::ranges::count(split(attribute->choices), text) == 0) {
            markup.fail(quoted(name) + " must be one of: " + std::string(attribute->choices));
        }
        checkReference(markup, attribute->type, *value);
    }

    void checkTracks(const Markup& animate, Element element) const {
        for (const auto& [name, text] : animate.attributes) {
            const TrackKind* kind = findTrackKind(name);
            const bool showsPicture = element == Element::Sprite || element == Element::Image;
            // A picture track needs an element that shows a picture, so it is refused on other
            // kinds although the track name is known.
            if (!kind || (kind->property == Animated::Picture && !showsPicture)) {
                animate.fail(quoted(name) + " cannot be animated here");
            }
            const auto keyframes = parseKeyframes(kind->type, text);
            if (!keyframes)
                animate.fail(quoted(name) + " must be \"frame: value easing; ...\" with rising frames");
            // Keyframes can each name a different picture, so one lookup per track would not be
            // enough.
            for (const Keyframe& keyframe : *keyframes) checkReference(animate, kind->type, keyframe.value);
        }
    }

    static void checkEvent(const Markup& event) {
        event.allowOnly({"frame", "name"});
        // Called for its check alone; the name is not used here.
        event.required("name");
        // Unreadable text becomes -1 and so fails together with negative numbers, while frame 0
        // passes.
        if (parseNumber(event.required("frame")).value_or(-1) < 0)
            event.fail("\"frame\" must be a frame number");
    }

    void checkReference(const Markup& markup, ValueType type, const Value& value) const {
        const char* kind = type == ValueType::Picture   ? "picture"
                           : type == ValueType::File    ? "file"
                           : type == ValueType::TextKey ? "text key"
                                                        : nullptr;
        // The types named above must hold a string, or std::get throws. Other types leave `kind`
        // null and need no lookup.
        if (kind && !exists_(type, std::get<std::string>(value))) {
            markup.fail(std::string("unknown ") + kind + " " + quoted(std::get<std::string>(value)));
        }
    }

    const Definitions& definitions_;
    const ReferenceCheck& exists_;
};

}  // namespace

void resolve(Markup& layout, const Definitions& definitions, const ReferenceCheck& exists) {
    Resolver(definitions, exists).resolveElement(layout, Element::Layout);
}

}  // namespace layouts
