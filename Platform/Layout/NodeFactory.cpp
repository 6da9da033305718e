#include "Platform/Layout/NodeFactory.h"

namespace platform::layout {
namespace {

// Only what depends on the parent becomes a rule, so that a later layout pass leaves the rest to the code.
std::optional<Length> ifRelative(Length length) {
    return length.share != 0 ? std::optional(length) : std::nullopt;
}

void place(Node& node, const Blueprint& blueprint) {
    LayoutRule rule;
    if (const auto* at = blueprint.get<LengthPair>("at")) {
        node.setPosition({at->x.points, at->y.points});
        rule.x = ifRelative(at->x);
        rule.y = ifRelative(at->y);
    }
    if (const auto* size = blueprint.get<LengthPair>("size")) {
        node.setSize({std::max(size->x.points, 0.f), std::max(size->y.points, 0.f)});
        rule.width = ifRelative(size->x);
        rule.height = ifRelative(size->y);
    }
    if (rule.x || rule.y || rule.width || rule.height) node.setLayoutRule(rule);
    node.setAnchor(blueprint.get("anchor", node.anchor()));
    node.setScale(blueprint.get("scale", node.scale()));
    node.setRotation(blueprint.get("rotation", 0.f));
}

}  // namespace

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

Ref<Node> makeNode(const Blueprint& blueprint) {
    const auto node = make<Node>();
    configureNode(*node, blueprint);
    return node;
}

void attach(Node& parent, Node& child) {
    parent.addChild(&child);
}

void showPicture(Node&, const std::string&) {}

}  // namespace platform::layout
