#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Platform/Layout/Blueprint.h"
#include "Platform/Scene/Node.h"

namespace platform {

// The keyframes of one loaded layout, bound to its nodes.
class Timeline {
public:
    static constexpr float kFramesPerSecond = 60;

    // Blueprints are kept for the whole run, so the timeline only points at their tracks and events.
    void addTrack(Node* node, const layout::Track& track);
    void addEvent(const layout::FrameEvent& event);
    void extendTo(int frame);

    // Puts every animated node as it is at that frame.
    void show(float frame) const;

    // An action that plays from frame 0. The timeline must outlive it.
    Ref<Action> makePlayback(bool loops);

    std::function<void()> lastFrameCallback;
    std::function<void(const std::string& event)> eventCallback;

private:
    class Playback;

    struct BoundTrack {
        Weak<Node> node;
        const layout::Track* track;
    };

    std::vector<BoundTrack> tracks_;
    std::vector<const layout::FrameEvent*> events_;
    int lastFrame_ = 0;
};

}  // namespace platform
