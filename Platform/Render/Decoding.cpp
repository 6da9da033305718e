#include "Platform/Render/Decoding.h"

#include <malloc.h>
#include <time.h>

namespace platform {
namespace {

constexpr std::string_view kPngStart = "\x89PNG\r\n\x1A\n";
constexpr std::string_view kJpegStart = "\xFF\xD8\xFF";

constexpr auto kBetweenReadings = std::chrono::milliseconds(1);

// glibc gives a block a mapping of its own, which goes back to the system when the block is freed, only from
// a threshold on, and raises the threshold to the size of each such block that is freed, up to 32 MB: after
// one decode of a large picture, the blocks of the next come from the heap and stay resident once freed,
// beside what the first left. Fixed at its first value before anything is allocated, it holds for every block
// of every decode, so that what one decode took is given back when it ends. This is the one place where it
// is set, for every process of the game, those that draw among them. Chosen from the benchmark, 128 KB
// against 512 KB: the peak at the table 147 against 153 MB, the growth while nine heads of 16 MiB arrive 42
// against 47 MB, and no frame the worse for it beyond the noise of a shared machine (the chat of the longest
// texts 6.0 against 7.7 ms, the costliest package 86 against 86 ms), although a smaller threshold maps, and
// gives back, more of the blocks that a layout or a package takes.
constexpr int kOwnMappingFrom = 128 << 10;
[[maybe_unused]] const bool kFreedBlocksGoBack = mallopt(M_MMAP_THRESHOLD, kOwnMappingFrom) == 1;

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

void Decoding::enter() {
    if (!isTimed()) return;
    inside_ = true;
    threadTimeRead_ = threadTime();
    nextReading_ = Clock::now() + kBetweenReadings;
}

void Decoding::leave() {
    if (!isTimed()) return;
    spent_ += threadTime() - threadTimeRead_;
    inside_ = false;
}

bool Decoding::mustStop() {
    if (abandoned_ && abandoned_->load(std::memory_order_relaxed)) return true;
    const auto now = Clock::now();
    if (!inside_ || now < nextReading_) return spent_ > mostTime_;
    nextReading_ = now + kBetweenReadings;
    const auto time = threadTime();
    spent_ += time - threadTimeRead_;
    threadTimeRead_ = time;
    return spent_ > mostTime_;
}

}  // namespace platform
