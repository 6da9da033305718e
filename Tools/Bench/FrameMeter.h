#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Tests/Play/Play.h"

struct FrameCost {
    double cpuMs = 0;    // of the main thread, without OpenGL and without the practice server
    double wholeMs = 0;  // until OpenGL has finished
    double drawCalls = 0;
};

struct Frames : std::vector<FrameCost> {
    // 50 gives the median, and 100 the worst.
    double percentile(double FrameCost::*figure, double percent) const;
};

// Plays the client, and draws and times its frames on request. One a process.
class FrameMeter {
public:
    FrameMeter();

    Play& play() { return *play_; }
    Frames measure(const std::function<void()>& steps);

private:
    void betweenFrames();

    std::unique_ptr<Play> play_;
    Frames* frames_ = nullptr;
    double cpuMark_ = 0;
    double wallMark_ = 0;
};
