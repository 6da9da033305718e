/*
 * Plays the keyframes of a layout. Timeline::show() works out each track's value from the frame
 * number alone, so frames can be shown in any order. Playback is the action that drives it: each
 * step moves the frame on, shows it, reports the events it has reached, and at the end calls back
 * and then finishes or starts another round. Callbacks run in the middle of a step and may stop
 * the action, so it checks for that before it goes on.
 */
#include "Platform/Layout/Timeline.h"

#include <algorithm>
#include <cmath>

#include "Platform/Actions/Action.h"
#include "Platform/Actions/Easing.h"
#include "Platform/Layout/NodeFactory.h"

namespace platform {

using namespace layout;

namespace {

// Sixty steps of 1/60 s must reach frame 60 in spite of rounding.
constexpr float kFrameTolerance = 0.01f;

// Hold stays at 0, so the old value remains until the next keyframe is reached and then changes at
// once.
float eased(Easing easing, float t) {
    switch (easing) {
        case Easing::Linear: return t;
        case Easing::Hold: return 0;
        case Easing::SineIn: return ease::sineIn(t);
        case Easing::SineOut: return ease::sineOut(t);
        case Easing::SineInOut: return ease::sineInOut(t);
        case Easing::BackOut: return ease::backOut(t);
    }
    return t;
}

// The keyframes on both sides of a frame, and how far the value is from the one to the other.
struct Stretch {
    // These refer into the track's keyframes, so a Stretch is for use at once.
    const Value& from;
    const Value& to;
    float progress;

    template <class T>
    T blend() const {
        return std::get<T>(from) + (std::get<T>(to) - std::get<T>(from)) * progress;
    }
};

// Needs at least one keyframe, in rising order, as parseKeyframes() guarantees; that also keeps
// the divisor above zero. With keyframes at 0 and 12, frame 3 gives t = 0.25. Before the first and
// after the last, the nearest value stands still.
Stretch stretchAt(const std::vector<Keyframe>& keyframes, float frame) {
    const auto next = std::ranges::find_if(keyframes, [frame](const Keyframe& key) {
        return static_cast<float>(key.frame) > frame + kFrameTolerance;
    });
    if (next == keyframes.begin()) return {next->value, next->value, 0};
    const Keyframe& last = *(next - 1);
    if (next == keyframes.end()) return {last.value, last.value, 0};
    const float t = (frame - static_cast<float>(last.frame)) / static_cast<float>(next->frame - last.frame);
    // Within the tolerance, frame 11.995 already counts as 12, which makes t slightly negative; it
    // is raised to 0.
    return {last.value, next->value, eased(next->easing, std::max(t, 0.f))};
}

void showTrack(Node& node, const Track& track, float frame) {
    const Stretch stretch = stretchAt(track.keyframes, frame);
    switch (track.property) {
        case Animated::Position: node.setPosition(stretch.blend<Vec2>()); break;
        case Animated::Scale: node.setScale(stretch.blend<Vec2>()); break;
        case Animated::Rotation: node.setRotation(stretch.blend<float>()); break;
        case Animated::Opacity: node.setOpacity(static_cast<int>(std::lround(stretch.blend<float>()))); break;
        // Visibility and pictures cannot be blended, so they change when their keyframe is
        // reached.
        case Animated::Visibility: node.setVisible(std::get<bool>(stretch.from)); break;
        case Animated::Picture: showPicture(node, std::get<std::string>(stretch.from)); break;
    }
}

}  // namespace

class Timeline::Playback : public Action {
public:
    Playback(Timeline& timeline, bool loops) : timeline_(timeline), loops_(loops) {}

    Ref<Action> clone() const override { return make<Playback>(timeline_, loops_); }
    // Here t is a share of the length: 0.5 of 60 frames shows frame 30. No callbacks run.
    void update(float t) override { timeline_.show(t * static_cast<float>(timeline_.lastFrame_)); }

    bool advance(float seconds) override {
        const auto length = static_cast<float>(timeline_.lastFrame_);
        frame_ += seconds * kFramesPerSecond;
        timeline_.show(std::min(frame_, length));
        reportEvents();
        // An event callback may have stopped the action, and then the end must not be reported.
        if (wasStopped() || frame_ + kFrameTolerance < length) return false;

        // A loop keeps its overshoot: with length 60, frame 61.5 goes on from 1.5. An end reached
        // early at 59.995 is first raised to 60 and becomes 0, or the next step would end the
        // round again. Length 0 is kept away from fmod(), which would give NaN.
        frame_ = length > 0 ? std::fmod(std::max(frame_, length), length) : 0;
        nextEvent_ = 0;
        // A copy, because the callback may replace itself.
        if (const auto callback = timeline_.lastFrameCallback) callback();
        return !loops_;
    }

private:
    void reportEvents() {
        // A long step can pass several events, which are reported in order until a callback stops
        // the action.
        while (nextEvent_ < timeline_.events_.size() && !wasStopped()) {
            const FrameEvent& event = *timeline_.events_[nextEvent_];
            if (static_cast<float>(event.frame) > frame_ + kFrameTolerance) return;
            ++nextEvent_;
            if (const auto callback = timeline_.eventCallback) callback(event.name);
        }
    }

    Timeline& timeline_;
    bool loops_;
    float frame_ = 0;
    size_t nextEvent_ = 0;
};

void Timeline::addTrack(Node* node, const Track& track) {
    tracks_.push_back({node, &track});
    // Frames rise within a track, so the last keyframe has the highest one.
    extendTo(track.keyframes.back().frame);
}

void Timeline::addEvent(const FrameEvent& event) {
    // Keeps the events sorted, as reportEvents() relies on; those at the same frame stay in the
    // order in which they were added.
    events_.insert(std::ranges::upper_bound(events_, event.frame, {}, &FrameEvent::frame), &event);
    extendTo(event.frame);
}

void Timeline::extendTo(int frame) {
    lastFrame_ = std::max(lastFrame_, frame);
}

void Timeline::show(float frame) const {
    for (const BoundTrack& bound : tracks_) {
        if (Node* node = bound.node.get()) showTrack(*node, *bound.track, frame);
    }
}

Ref<Action> Timeline::makePlayback(bool loops) {
    return make<Playback>(*this, loops);
}

}  // namespace platform
