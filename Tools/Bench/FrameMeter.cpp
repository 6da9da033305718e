#include "Tools/Bench/FrameMeter.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>

#include "Platform/Base/MainThread.h"
#include "Platform/Render/GpuTime.h"
#include "Platform/Render/Surface.h"

namespace {

double cpuNowMs() {
    return platform::GpuTime::otherSeconds() * 1e3;
}

double wallNowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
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
    try {
        steps();
    } catch (...) {
        frames_ = nullptr;  // the frames that follow belong to no measure
        throw;
    }
    frames_ = nullptr;
    return frames;
}

void FrameMeter::betweenFrames() {
    if (frames_) {
        const platform::Renderer& renderer = play_->draw().renderer();
        const double cpuMs = cpuNowMs() - cpuMark_;
        glFinish();
        frames_->push_back({cpuMs, wallNowMs() - wallMark_, static_cast<double>(renderer.drawCalls())});
    }
    play_->server.poll();  // here its work is not counted
    cpuMark_ = cpuNowMs();
    wallMark_ = wallNowMs();
}
