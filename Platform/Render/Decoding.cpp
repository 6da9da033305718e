#include "Platform/Render/Decoding.h"

#include <malloc.h>

#include "Platform/Base/MainThread.h"
#include "Platform/Base/ThreadTime.h"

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
// is set, for every process of the game, those that draw among them. Chosen from the benchmark on an idle
// machine, 512 KB against 128 KB: a whole frame at the table 2.8 against 3.4-3.9 ms, past its target, its CPU
// 0.33-0.35 against 0.41-0.42 ms, and the first frame 100 against 128-135 ms; for that, the peak at the table
// is 149-154 against 148 MB, and the growth while nine heads of 16 MiB arrive 42.5-46.6 against 42.2-42.5 MB,
// both within their targets.
constexpr int kOwnMappingFrom = 512 << 10;
[[maybe_unused]] const bool kFreedBlocksGoBack = mallopt(M_MMAP_THRESHOLD, kOwnMappingFrom) == 1;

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
    if (isEarlierWorkAsked()) {
        // Its time is not the decode's.
        const bool timed = inside_ && isTimed();
        if (timed) spent_ += threadTime() - threadTimeRead_;
        letEarlierWorkGoFirst();
        if (timed) threadTimeRead_ = threadTime();
    }
    const auto now = Clock::now();
    if (!inside_ || now < nextReading_) return spent_ > mostTime_;
    nextReading_ = now + kBetweenReadings;
    const auto time = threadTime();
    spent_ += time - threadTimeRead_;
    threadTimeRead_ = time;
    return spent_ > mostTime_;
}

}  // namespace platform
