/*
 * Turns one blueprint element into a live node. makeNode() chooses the class by the element's
 * kind, and build() creates the node and applies the attributes in layers: those of all nodes,
 * those of widgets and those of the class itself. Lengths in plain points are applied at once,
 * while those that depend on the parent are handed to the node as a LayoutRule. Children are not
 * made here; attach() joins finished nodes, and showPicture() lets a running timeline change a
 * picture. Captions pass through the one function that textSource() holds.
 */
#include "Platform/Layout/NodeFactory.h"

#include <algorithm>

#include "Platform/Render/Particles.h"
#include "Platform/Render/Sprite.h"
#include "Platform/Widgets/Bars.h"
#include "Platform/Widgets/Button.h"
#include "Platform/Widgets/CheckBox.h"
#include "Platform/Widgets/PageView.h"
#include "Platform/Widgets/Text.h"
#include "Platform/Widgets/TextField.h"

namespace platform::layout {
namespace {

// Only what depends on the parent becomes a rule, so that a later layout pass leaves the rest to the code.
std::optional<Length> ifRelative(Length length) {
    // The rule keeps the whole length, points included: "100%-20" has share 1 and points -20 and
    // becomes a rule, while "30" has share 0 and gives none.
    return length.share != 0 ? std::optional(length) : std::nullopt;
}

// The sides that are given in plain points; the others are 0 until the layout pass.
Size fixedSize(const Blueprint& blueprint) {
    const auto [width, height] = blueprint.get("size", LengthPair{});
    // For "50% 40" this gives 0 by 40, and the rule made in place() carries the 50%.
    return {width.share == 0 ? width.points : 0, height.share == 0 ? height.points : 0};
}

// Sets position, size, anchor, scale and rotation, and collects what depends on the parent in a
// rule. A missing anchor or scale falls back on what the node already has, so the defaults of its
// class survive; a missing rotation is written as 0.
void place(Node& node, const Blueprint& blueprint) {
    LayoutRule rule;
    if (const auto* at = blueprint.get<LengthPair>("at")) {
        // The points count even on an axis with a share: "50%+10" puts the node at 10 for now, and
        // the rule holds the complete length.
        node.setPosition({at->x.points, at->y.points});
        rule.x = ifRelative(at->x);
        rule.y = ifRelative(at->y);
    }
    if (const auto* size = blueprint.get<LengthPair>("size")) {
        // For these two, letter() passes the same fixed size on as the box of the text style, so
        // it is not set as the size of the node as well. Their relative sides still go into the
        // rule below.
        const bool isTextBox = blueprint.element == Element::Text || blueprint.element == Element::Label;
        if (!isTextBox) node.setSize(fixedSize(blueprint));
        rule.width = ifRelative(size->x);
        rule.height = ifRelative(size->y);
    }
    if (rule.x || rule.y || rule.width || rule.height) node.setLayoutRule(rule);
    node.setAnchor(blueprint.get("anchor", node.anchor()));
    node.setScale(blueprint.get("scale", node.scale()));
    node.setRotation(blueprint.get("rotation", 0.f));
}

// ---- Reading attributes

std::string word(const Blueprint& blueprint, std::string_view attribute) {
    // A missing attribute reads as an empty string. That equals none of the words it is compared
    // with, so each comparison ends at its default.
    return blueprint.get(attribute, std::string());
}

Size extent(const Blueprint& blueprint, std::string_view attribute) {
    const Vec2 pair = blueprint.get(attribute, Vec2{});
    return {pair.x, pair.y};
}

// The key wins over the literal text when both are given. The lookup happens once, while the node
// is built, so a text source that is set later does not change captions that are already there.
std::string caption(const Blueprint& blueprint, std::string_view literal = "text",
                    std::string_view byKey = "key") {
    const auto* key = blueprint.get<std::string>(byKey);
    if (!key) return word(blueprint, literal);
    return textSource() ? textSource()(*key) : *key;
}

// Unless it is told otherwise, text leans to the side of its anchor.
HAlign alignment(const Blueprint& blueprint) {
    const float anchor = blueprint.get("anchor", kAnchorCenter).x;
    // An explicit "align" goes first. Otherwise just an anchor exactly on an edge decides: x = 0
    // gives left and x = 1 gives right, but 0.9 gives center.
    const std::string side = blueprint.get<std::string>("align", anchor == 0   ? "left"
                                                                 : anchor == 1 ? "right"
                                                                               : "");
    return side == "left" ? HAlign::Left : side == "right" ? HAlign::Right : HAlign::Center;
}

// Gathers the lettering attributes for texts, button titles and text fields alike. A missing or
// unknown word gives the middle and wrapping. The box is left out, because letter() fills it in
// for the elements that have one.
TextStyle textStyle(const Blueprint& blueprint) {
    const std::string valign = word(blueprint, "valign");
    const std::string overflow = word(blueprint, "overflow");
    TextStyle style;
    style.font = blueprint.get("font", style.font);
    style.size = blueprint.get("fontSize", style.size);
    style.align = alignment(blueprint);
    style.verticalAlign = valign == "top"      ? VAlign::Top
                          : valign == "bottom" ? VAlign::Bottom
                                               : VAlign::Middle;
    style.overflow = overflow == "ellipsis" ? Overflow::Ellipsis
                     : overflow == "shrink" ? Overflow::Shrink
                                            : Overflow::Wrap;
    style.maxWidth = blueprint.get("maxWidth", 0.f);
    style.lineHeight = blueprint.get("lineHeight", 0.f);
    style.outline = blueprint.get("outline", 0.f);
    style.outlineColor = blueprint.get("outlineColor", style.outlineColor);
    return style;
}

// ---- What each kind of element adds

void orient(Sprite& sprite, const Blueprint& blueprint) {
    // Both directions are always written, so a missing "flip" also clears an earlier one. The
    // blend mode is touched only when "additive" is true.
    const std::string flip = word(blueprint, "flip");
    sprite.setFlippedX(flip == "x" || flip == "both");
    sprite.setFlippedY(flip == "y" || flip == "both");
    if (blueprint.get("additive", false)) sprite.setBlend(Blend::Additive);
}

// Plain nodes add nothing, but build() needs an overload to call. A class without its own
// configure() gets the one of its nearest base class, and this one if no other fits.
void configure(Node&, const Blueprint&) {}

void configure(Sprite& sprite, const Blueprint& blueprint) {
    sprite.setPicture(word(blueprint, "picture"));
    orient(sprite, blueprint);
}

// Label and Text offer the same setters, so one template serves both. The style goes in before the
// text and the color.
template <class Lettered>
void letter(Lettered& node, const Blueprint& blueprint) {
    TextStyle style = textStyle(blueprint);
    // A side that depends on the parent is 0 here, as in fixedSize().
    style.box = fixedSize(blueprint);
    node.setStyle(std::move(style));
    node.setText(caption(blueprint));
    node.setColor(blueprint.get("color", kWhite));
}

void configure(Label& label, const Blueprint& blueprint) {
    letter(label, blueprint);
}

void configure(Text& text, const Blueprint& blueprint) {
    letter(text, blueprint);
}

void configure(Button& button, const Blueprint& blueprint) {
    button.setPressedPicture(word(blueprint, "pressed"));
    button.setDisabledPicture(word(blueprint, "disabled"));
    button.setTitleStyle(textStyle(blueprint));
    button.setTitle(caption(blueprint));
    button.setTitleColor(blueprint.get("color", kWhite));
    // Without the attribute the setter is not called, so the button keeps its own default. The
    // icon below is treated the same way.
    if (const auto* color = blueprint.get<Color>("pressedColor")) button.setHighlightedTitleColor(*color);
    if (const auto* icon = blueprint.get<std::string>("icon"))
        button.setIcon(*icon, extent(blueprint, "iconSize"));
    button.setHighlighted(blueprint.get("highlighted", false));
    // Zooming and dimming are on unless the layout turns them off.
    button.setZoomsOnPress(blueprint.get("zoom", true));
    button.setDimsWhenDisabled(blueprint.get("dims", true));
}

void configure(CheckBox& box, const Blueprint& blueprint) {
    box.setSelectedPicture(word(blueprint, "selectedPicture"));
    box.setSelected(blueprint.get("selected", false));
}

void configure(TextField& field, const Blueprint& blueprint) {
    field.setStyle(textStyle(blueprint));
    field.setTextColor(blueprint.get("color", kWhite));
    field.setPlaceholder(caption(blueprint, "placeholder", "placeholderKey"));
    if (const auto* color = blueprint.get<Color>("placeholderColor")) field.setPlaceholderColor(*color);
    field.setPasswordMode(blueprint.get("password", false));
    // Turning a negative float into an unsigned number is undefined, so -5 is raised to 0 first. A
    // missing attribute gives 0 too.
    field.setMaxLength(static_cast<std::size_t>(std::max(blueprint.get("maxLength", 0.f), 0.f)));
    field.setMultiline(blueprint.get("multiline", false));
    field.setPadding(extent(blueprint, "padding"));
    // The text comes last, when the style, the length limit and the modes are already in place.
    field.setText(caption(blueprint));
}

void configure(ProgressBar& bar, const Blueprint& blueprint) {
    bar.setBarPicture(word(blueprint, "bar"));
    bar.setPercent(blueprint.get("percent", 0.f));
}

void configure(Slider& slider, const Blueprint& blueprint) {
    slider.setBarPicture(word(blueprint, "bar"));
    slider.setKnobPicture(word(blueprint, "knob"));
    // A slider takes whole percents, so 49.9 becomes 49; the progress bar above keeps the
    // fraction.
    slider.setPercent(static_cast<int>(blueprint.get("percent", 0.f)));
}

void configure(Panel& panel, const Blueprint& blueprint) {
    // The fallbacks are the panel's own values, so a missing attribute changes nothing.
    panel.setFill(blueprint.get("fill", panel.fill()));
    panel.setClipsChildren(blueprint.get("clip", panel.clipsChildren()));
}

void configure(ScrollView& view, const Blueprint& blueprint) {
    // The cast selects the overload for Panel. Without it this function would call itself without
    // end. ListView goes up to ScrollView in the same way.
    configure(static_cast<Panel&>(view), blueprint);
    if (word(blueprint, "direction") == "horizontal") view.setDirection(Direction::Horizontal);
    if (const auto* divisor = blueprint.get<float>("bounceDivisor")) view.setBounceDivisor(*divisor);
    view.setInnerSize(extent(blueprint, "innerSize"));
}

void configure(ListView& list, const Blueprint& blueprint) {
    configure(static_cast<ScrollView&>(list), blueprint);
    list.setItemGap(blueprint.get("gap", 0.f));
}

// This follows the size, so that a picture of that very size does not leave the widget without one of its
// own.
void configureWidget(Widget& widget, const Blueprint& blueprint) {
    // Touch, sound and touch area are left alone when missing, so that each widget class keeps its
    // own default. Swallowing and being enabled are always written, and are true unless the layout
    // says otherwise.
    if (const auto* touch = blueprint.get<bool>("touch")) widget.setTouchEnabled(*touch);
    if (const auto* sound = blueprint.get<bool>("sound")) widget.setEfectSwitch(*sound);
    if (blueprint.get<Vec2>("touchArea")) widget.setTouchArea(extent(blueprint, "touchArea"));
    widget.setSwallowTouches(blueprint.get("swallow", true));
    widget.setEnabled(blueprint.get("enabled", true));
    if (const auto* picture = blueprint.get<std::string>("picture")) {
        widget.setPicture(*picture);
        // Flipping and blending belong to the sprite that shows the picture, so they follow
        // setPicture(). Without a "picture" they are not applied.
        orient(*widget.face(), blueprint);
    }
}

// The order differs on purpose. A widget gets its size and picture first, and the setters of its
// class come last. For other nodes the shared attributes have the last word: a sprite's size is
// set after its picture, and a label's tint after its color. The second parameter admits a node
// that was made elsewhere, as buildParticles() does.
template <class T>
Ref<Node> build(const Blueprint& blueprint, Ref<T> node = make<T>()) {
    if constexpr (std::is_base_of_v<Widget, T>) {
        configureNode(*node, blueprint);
        configureWidget(*node, blueprint);
        configure(*node, blueprint);
    } else {
        configure(*node, blueprint);
        configureNode(*node, blueprint);
    }
    return node;
}

Ref<Node> buildParticles(const Blueprint& blueprint) {
    const Ref<Node> particles = Particles::create(word(blueprint, "effect"));
    // If the effect gives no particles, a plain node takes its place with the same name, position
    // and other shared attributes, so the tree keeps its shape.
    return particles ? build<Node>(blueprint, particles) : build<Node>(blueprint);
}

}  // namespace

// The function object is created at the first call and never deleted, so it can still be used
// while other static objects are destroyed at exit. Callers set the source by assigning through
// the reference.
std::function<std::string(const std::string& key)>& textSource() {
    static auto& source = *new std::function<std::string(const std::string&)>;
    return source;
}

// Name, tag, z, opacity and tint are written only if given, while visibility and cascading are
// always written. Whole-number attributes lose their fraction: a z of 2.7 becomes 2.
void configureNode(Node& node, const Blueprint& blueprint) {
    if (const auto* name = blueprint.get<std::string>("name")) node.setName(*name);
    if (const auto* tag = blueprint.get<float>("tag")) node.setTag(static_cast<int>(*tag));
    if (const auto* z = blueprint.get<float>("z")) node.setZ(static_cast<int>(*z));
    if (const auto* opacity = blueprint.get<float>("opacity")) node.setOpacity(static_cast<int>(*opacity));
    if (const auto* tint = blueprint.get<Color>("tint")) node.setColor(*tint);
    node.setVisible(blueprint.get("visible", true));
    node.setCascadeOpacity(blueprint.get("cascade", true));
    place(node, blueprint);
}

// A Layout element becomes a plain node here, like Node. The switch has no default, so a compiler
// can warn when a new Element lacks its case.
Ref<Node> makeNode(const Blueprint& blueprint) {
    switch (blueprint.element) {
        case Element::Layout:
        case Element::Node: break;
        case Element::Sprite: return build<Sprite>(blueprint);
        case Element::Label: return build<Label>(blueprint);
        case Element::Particles: return buildParticles(blueprint);
        case Element::Panel: return build<Panel>(blueprint);
        case Element::Image: return build<ImageView>(blueprint);
        case Element::Text: return build<Text>(blueprint);
        case Element::Button: return build<Button>(blueprint);
        case Element::CheckBox: return build<CheckBox>(blueprint);
        case Element::TextField: return build<TextField>(blueprint);
        case Element::ProgressBar: return build<ProgressBar>(blueprint);
        case Element::Slider: return build<Slider>(blueprint);
        case Element::ScrollView: return build<ScrollView>(blueprint);
        case Element::ListView: return build<ListView>(blueprint);
        case Element::PageView: return build<PageView>(blueprint);
    }
    return build<Node>(blueprint);
}

void attach(Node& parent, Node& child) {
    auto* list = dynamic_cast<ListView*>(&parent);
    auto* item = dynamic_cast<Widget*>(&child);
    // Only widgets can be rows. Another node, such as a sprite, becomes an ordinary child even
    // when the parent is a list.
    if (list && item) return list->addItem(item);
    parent.addChild(&child);
}

// A timeline calls this for every frame it shows, so a picture that is already there is not set
// again. Nodes that are neither sprites nor widgets are left as they are.
void showPicture(Node& node, const std::string& picture) {
    if (auto* sprite = dynamic_cast<Sprite*>(&node)) {
        if (sprite->pictureName() != picture) sprite->setPicture(picture);
    } else if (auto* widget = dynamic_cast<Widget*>(&node); widget && widget->picture() != picture) {
        widget->setPicture(picture);
    }
}

}  // namespace platform::layout
