#include "Platform/Render/Decoding.h"

#include <time.h>

namespace platform {
namespace {

constexpr std::string_view kPngStart = "\x89PNG\r\n\x1A\n";
constexpr std::string_view kJpegStart = "\xFF\xD8\xFF";

constexpr auto kBetweenReadings = std::chrono::milliseconds(1);

std::chrono::nanoseconds threadTime() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

}  // namespace

std::unique_ptr<Decoding> Decoding::open(std::string_view bytes, const Reading& reading) {
    if (bytes.starts_with(kPngStart)) return openPng(bytes, reading);
    if (bytes.starts_with(kJpegStart)) return openJpeg(bytes, reading);
    return nullptr;
}

bool Decoding::mustStop() {
    if (abandoned_ && abandoned_->load(std::memory_order_relaxed)) return true;
    const auto now = Clock::now();
    if (now < nextReading_) return false;
    nextReading_ = now + kBetweenReadings;
    const auto time = threadTime();
    if (std::this_thread::get_id() == threadRead_) spent_ += time - threadTimeRead_;
    threadRead_ = std::this_thread::get_id();
    threadTimeRead_ = time;
    return spent_ > mostTime_;
}

}  // namespace platform
