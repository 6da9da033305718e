// Heads from outside at a full table: whatever the other players' pictures hold, the table goes on drawing,
// memory stays bounded, and a picture that is refused leaves the default head in its place.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "Platform/Base/Log.h"
#include "Platform/Base/ThreadTime.h"
#include "Tests/Play/Table/TableTest.h"
#include "Tests/Support/Pictures.h"
#include "Tests/Support/WebServer.h"

using namespace platform;
using test::pictures::Case;

namespace {

constexpr int kOthers = 8;
// How long the test waits for the heads before it gives up, of the client's clock, in frames that never run
// ahead of real time, by which the picture queue's turns, the transfers and the decodes run: it is no figure
// of how long the pictures take, only of a client that has stopped. A frame that never ends moves no clock
// but the real one, so how long one frame may take, with the decodes that it waits for, is bounded there.
constexpr double kMostSeconds = 5 * 60;
constexpr double kRealTime = 1;  // the speed of the client's clock against it
constexpr auto kMostFrameWallTime = std::chrono::seconds(60);
// The main thread's own time in any one frame meanwhile: reading, checking and decoding the pictures is the
// background thread's work.
constexpr double kLongestFrame = 0.25;  // seconds
// The peak resident memory may grow by this much while the pictures arrive; a picture decoded at the size it
// declares, or a chunk inflated whole, would take hundreds.
constexpr long kMostGrowthKb = 64 << 10;

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer keeps freed memory resident for a while to catch late uses, so there the peak is that of the
// bytes allocated and not yet freed.
std::atomic<long> liveBytes = 0;
std::atomic<long> peakBytes = 0;

}  // namespace

extern "C" std::size_t __sanitizer_get_allocated_size(const void* block);

extern "C" void __sanitizer_malloc_hook(const volatile void*, std::size_t size) {
    const long live = liveBytes += static_cast<long>(size);
    for (long peak = peakBytes; live > peak && !peakBytes.compare_exchange_weak(peak, live);) {
    }
}

extern "C" void __sanitizer_free_hook(const volatile void* block) {
    liveBytes -= static_cast<long>(__sanitizer_get_allocated_size(const_cast<const void*>(block)));
}

namespace {

// How much the peak of the memory in use grows from the moment of its making.
class PeakGrowth {
public:
    PeakGrowth() : start_(peakBytes = liveBytes.load()) {}
    long kb() const { return (peakBytes - start_) >> 10; }

private:
    long start_;
};
#else
// How much the peak resident memory grows from the moment of its making.
class PeakGrowth {
public:
    long kb() const { return peakKb() - start_; }

private:
    static long peakKb() {
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);) {
            if (line.starts_with("VmHWM:")) return std::stol(line.substr(6));
        }
        return 0;
    }

    long start_ = peakKb();
};
#endif

// Ends the process when the client stops returning from its frames: when no frame has come for that long.
class Watchdog {
public:
    explicit Watchdog(std::chrono::seconds patience)
        : thread_([this, patience] {
              std::unique_lock lock(mutex_);
              while (!finished_) {
                  if (!changed_.wait_for(lock, patience,
                                         [this] { return finished_ || std::exchange(fed_, false); })) {
                      std::fprintf(stderr, "the table stopped drawing frames\n");
                      std::abort();
                  }
              }
          }) {}
    ~Watchdog() {
        {
            const std::lock_guard lock(mutex_);
            finished_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }

    // A frame has come.
    void feed() {
        {
            const std::lock_guard lock(mutex_);
            fed_ = true;
        }
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool fed_ = false;
    bool finished_ = false;
    std::thread thread_;
};

class OutsideHeads : public TableTest, public testing::WithParamInterface<Case> {
protected:
    // The seats' heads: whether each shows a download in place of the default.
    std::vector<bool> downloadsShown() {
        std::vector<bool> shown;
        const auto seats = server().seats;
        for (int number = 0; number < static_cast<int>(seats.size()); ++number) {
            if (seats[number].playerId == 0) continue;
            const Node& head = play.node(seat(number) + "/Icon");
            shown.push_back(head.childByName("RoundTexture") != nullptr);
            EXPECT_NE(shown.back(), head.childByName("defaultImage") != nullptr) << "one head at a time";
        }
        return shown;
    }

    // Whether every head has come to what it is to show: each a download, or each refused and logged.
    bool settled(bool shows) {
        if (web.requests().size() < kOthers) return false;
        if (!shows) return refusals >= kOthers;
        const auto seats = server().seats;
        int shown = 0;
        for (int number = 0; number < static_cast<int>(seats.size()); ++number)
            shown +=
                seats[number].playerId != 0 && play.node(seat(number) + "/Icon").childByName("RoundTexture");
        return shown == kOthers;
    }

    std::atomic<int> refusals = 0;  // logged on the background thread too
    bool served = false;
    // Served without a copy, so that only the client's memory grows.
    std::shared_ptr<const std::string> picture;
    test::WebServer web{[this](const test::WebRequest&) -> std::optional<test::WebReply> {
        if (!served) return std::nullopt;
        return test::WebReply{.sharedBody = picture};
    }};
};

TEST_P(OutsideHeads, TheTableGoesOnDrawingAndARefusedHeadShowsTheDefault) {
    const Case& row = GetParam();
    picture = std::make_shared<const std::string>(row.make());
    open(callersAt({1, 2, 3, 4, 5, 6, 7, 8}));
    const auto seats = server().seats;
    for (int number = 0; number < static_cast<int>(seats.size()); ++number) {
        if (seats[number].playerId == 0) continue;
        play.server.account(seats[number].playerId)->head =
            web.url(format("/%s/%d%s", row.name.c_str(), number, row.extension.c_str()));
    }
    joinAndWatch();
    play.settle();
    play.draw();
    const PeakGrowth growth;
    setLogSink([&](const std::string& line) { refusals += line.starts_with("refusing a picture"); });

    double longestFrame = 0;
    {
        Watchdog watchdog(kMostFrameWallTime);
        double frameStart = platform::threadSeconds();
        served = true;
        play.limitSpeed(kRealTime);
        try {
            play.until(
                [&] {
                    watchdog.feed();
                    longestFrame = std::max(longestFrame, platform::threadSeconds() - frameStart);
                    const bool done = settled(row.shows);
                    frameStart = platform::threadSeconds();
                    return done;
                },
                "every head to settle", kMostSeconds);
        } catch (const std::runtime_error& gaveUp) {
            throw std::runtime_error(format("%s: %zu asked for, %d refused, shown: %s", gaveUp.what(),
                                            web.requests().size(), refusals.load(),
                                            testing::PrintToString(downloadsShown()).c_str()));
        }
        play.limitSpeed(0);
        play.draw();
    }
    play.snap("outside-heads-" + row.name);
    setLogSink({});
    EXPECT_LT(longestFrame, kLongestFrame) << "seconds of the main thread";
    EXPECT_LT(growth.kb(), kMostGrowthKb);
    EXPECT_EQ(downloadsShown(), std::vector<bool>(kOthers, row.shows));
    EXPECT_EQ(refusals.load(), row.shows ? 0 : kOthers) << "one line for each refused download";
}

const auto kRowName = [](const testing::TestParamInfo<Case>& info) { return info.param.name; };

INSTANTIATE_TEST_SUITE_P(Pictures, OutsideHeads, testing::ValuesIn(test::pictures::outsideCases()), kRowName);
// Those that cost a decoder most, in time or in memory.
INSTANTIATE_TEST_SUITE_P(Costly, OutsideHeads, testing::ValuesIn(test::pictures::costlyCases()), kRowName);

}  // namespace
