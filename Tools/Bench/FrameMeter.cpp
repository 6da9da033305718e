#include "Tools/Bench/FrameMeter.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <ctime>

#include "Platform/Base/MainThread.h"
#include "Platform/Render/Surface.h"

namespace {

double nowMs(clockid_t clock) {
    timespec time{};
    clock_gettime(clock, &time);
    return time.tv_sec * 1e3 + time.tv_nsec / 1e6;
}

}  // namespace

double Frames::percentile(double FrameCost::*figure, double percent) const {
    Frames sorted = *this;
    std::ranges::sort(sorted, {}, figure);
    return sorted.at(static_cast<std::size_t>((size() - 1) * percent / 100)).*figure;
}

FrameMeter::FrameMeter() {
    platform::addPoller([this] { betweenFrames(); });  // ahead of every other poller
    play_ = std::make_unique<Play>();
    play_->draw();
}

Frames FrameMeter::measure(const std::function<void()>& steps) {
    Frames frames;
    play_->draw();  // what was never drawn because nobody measured is no cost of these frames
    play_->frame();
    frames_ = &frames;
    steps();
    frames_ = nullptr;
    return frames;
}

void FrameMeter::betweenFrames() {
    if (frames_) {
        const platform::Renderer& renderer = play_->draw().renderer();
        const double cpuMs = nowMs(CLOCK_THREAD_CPUTIME_ID) - cpuMark_ - renderer.gpuSeconds() * 1e3;
        glFinish();
        frames_->push_back(
            {cpuMs, nowMs(CLOCK_MONOTONIC) - wallMark_, static_cast<double>(renderer.drawCalls())});
    }
    play_->server.poll();  // here its work is not counted
    cpuMark_ = nowMs(CLOCK_THREAD_CPUTIME_ID);
    wallMark_ = nowMs(CLOCK_MONOTONIC);
}
