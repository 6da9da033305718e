#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "Platform/Scene/Stage.h"

// Stepping the stage and touching it, for tests below the level of the whole client.
namespace test {

void stepFrames(int count = 1);
void stepSeconds(double seconds);

// A new empty scene that is already running.
platform::Scene* runEmptyScene();

// Down and up in one place, with a frame after each.
void tapAt(platform::Vec2 worldPoint);
void tap(const platform::Node* node);

// Moves the finger there in ten frames, and lifts it at once or after it has come to rest.
enum class Release { Flung, AtRest };
void dragFrom(platform::Vec2 worldPoint, platform::Vec2 distance, Release release = Release::AtRest);

// Steps frames as the game does, without waiting for the background thread, and no faster than real time, so
// that the client's clock, by which the web servers send once they are paced by it, never runs ahead of the
// real time in which transfers keep their own limits; on a busy machine it falls behind. What it counts is
// the client's time, whatever the machine takes of the real one.
class RealTimeFrames {
public:
    using Seconds = std::vector<double>;
    static constexpr double kNotYet = std::numeric_limits<double>::infinity();

    // Runs before each frame, with the seconds since the start.
    explicit RealTimeFrames(std::function<void(double seconds)> beforeEachFrame = {});

    // Of the client's clock, since the start.
    double seconds() const;

    // Steps frames until the condition holds, or until more than so many seconds have passed since the call;
    // true when it holds.
    bool stepUntil(const std::function<bool()>& condition, double mostSeconds);
    // Steps frames for so many seconds of the client's clock, and so for at least as many real ones.
    void stepFor(double seconds);

    // Steps frames until `done` holds of the seconds from the start until each node had a child of that name,
    // or as long as stepUntil; those seconds, kNotYet for the nodes that had none.
    Seconds untilEachHas(const std::vector<const platform::Node*>& nodes, const std::string& childName,
                         const std::function<bool(const Seconds&)>& done, double mostSeconds);

private:
    std::function<void(double)> beforeEachFrame_;
    std::int64_t start_;
};

}  // namespace test
