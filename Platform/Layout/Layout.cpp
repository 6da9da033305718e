#include "Platform/Layout/Layout.h"

#include <unordered_map>

#include "Platform/Actions/Action.h"
#include "Platform/Base/Log.h"
#include "Platform/Layout/NodeFactory.h"
#include "Platform/Layout/Timeline.h"
#include "Platform/Scene/Stage.h"
#include "Platform/Storage/Files.h"

namespace platform {

using layout::Blueprint;

namespace {

constexpr int kPlaybackTag = kNoTag + 1;  // far from every tag that a screen would choose

const Blueprint* blueprintOf(const std::string& name) {
    static auto& blueprints = *new std::unordered_map<std::string, Blueprint>;
    if (const auto known = blueprints.find(name); known != blueprints.end()) return &known->second;

    const auto bytes = files::readResource(name);
    if (!bytes) return nullptr;
    auto blueprint = layout::readBlueprint(*bytes);
    if (!blueprint) {
        reportMissingResource(name);
        return nullptr;
    }
    return &blueprints.emplace(name, std::move(*blueprint)).first->second;
}

// A root has no parent yet, so its percentages are those of the visible area, and are applied only once.
void sizeAgainstScreen(Node& root, const Blueprint& blueprint) {
    const auto [width, height] = blueprint.get("size", layout::LengthPair{});
    root.setLayoutRule({});
    root.setSize({width.resolve(visibleSize().width), height.resolve(visibleSize().height)});
}

void populate(Node& node, const Blueprint& blueprint, Timeline& timeline) {
    for (const auto& track : blueprint.tracks) timeline.addTrack(&node, track);
    for (const auto& event : blueprint.events) timeline.addEvent(event);
    for (const Blueprint& childBlueprint : blueprint.children) {
        const Ref<Node> child = layout::makeNode(childBlueprint);
        layout::attach(node, *child);
        populate(*child, childBlueprint, timeline);
    }
}

}  // namespace

Layout::Layout() : timeline_(std::make_unique<Timeline>()) {}

Layout::~Layout() = default;

void Layout::play() {
    standAt(0);
    runAction(timeline_->makePlayback(false), kPlaybackTag);
}

void Layout::loop() {
    standAt(0);
    runAction(timeline_->makePlayback(true), kPlaybackTag);
}

void Layout::standAt(int frame) {
    stopActionsByTag(kPlaybackTag);
    timeline_->show(static_cast<float>(frame));
}

bool Layout::isPlaying() const {
    return hasAction(kPlaybackTag);
}

void Layout::onLastFrame(std::function<void()> callback) {
    timeline_->lastFrameCallback = std::move(callback);
}

void Layout::onFrameEvent(std::function<void(const std::string& event)> callback) {
    timeline_->eventCallback = std::move(callback);
}

void setLayoutTextSource(std::function<std::string(const std::string& key)> textOfKey) {
    layout::textSource() = std::move(textOfKey);
}

Ref<Layout> loadLayout(const std::string& name) {
    const Blueprint* blueprint = blueprintOf(name);
    if (!blueprint) return nullptr;

    const auto root = make<Layout>();
    layout::configureNode(*root, *blueprint);
    sizeAgainstScreen(*root, *blueprint);
    root->timeline_->extendTo(static_cast<int>(blueprint->get("frames", 0.f)));
    populate(*root, *blueprint, *root->timeline_);
    root->layOutChildren();
    return root;
}

}  // namespace platform
