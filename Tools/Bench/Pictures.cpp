// The rows of pictures from outside: frames and memory while the largest and costliest heads arrive, and the
// longest decode.

#include "Tests/Support/Pictures.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <limits>
#include <memory>
#include <stdexcept>
#include <utility>

#include "Classes/Public/Pictures/PictureCache.h"
#include "Classes/Public/Pictures/SpriteUrlNode.h"
#include "Platform/Base/Log.h"
#include "Platform/Base/MainThread.h"
#include "Platform/Base/ThreadTime.h"
#include "Platform/Render/Image.h"
#include "Platform/Scene/Stage.h"
#include "Platform/Storage/Files.h"
#include "Tests/Support/WebServer.h"
#include "Tools/Bench/Rows.h"

using namespace platform;

namespace bench {

namespace {

enum class Background { MayWork, Idle };

// Takes the seat at the table that is set up and waits, for at most that many seconds, until as many heads
// show the node of that name as there are players, and, if asked, until no background work is left.
void sitUntilHeadsShow(Play& play, std::size_t players, const char* shownAs, const char* what, double seconds,
                       Background background) {
    play.tap("playPanel");
    play.waitScreen(SceneId::HoldemTable);
    play.until(
        [&] {
            const Scene* screen = Stage::get().runningScene();
            const int heads = screen ? countNamed(*screen, shownAs) : 0;
            return heads >= static_cast<int>(players) &&
                   (background == Background::MayWork || isBackgroundIdle());
        },
        what, seconds);
    play.sleep(0.5);
}

// The worst frame from taking a seat at a full table until the nine heads, each of the largest size that may
// come from outside and half of them PNG, have been shown.
double worstFrameWhileLargeHeadsArrive(FrameMeter& meter) {
    constexpr int kSide = platform::Reading::kLongestSide;
    const std::array<std::string, 2> kinds{"/bench-heads/jpeg/", "/bench-heads/png/"};
    Play& play = meter.play();
    play.server.answerWeb(kinds[0], 200, test::pictures::goodJpeg(kSide, kSide));
    play.server.answerWeb(kinds[1], 200, test::pictures::goodPng(kSide, kSide));
    const std::vector<practice::Account*> players = fullTableOfFolders(play);
    for (std::size_t i = 0; i < players.size(); ++i) {
        players[i]->head = kinds[i % 2] + "head_" + std::to_string(i) + ".jpg";
    }
    const Frames frames = meter.measure([&] {
        sitUntilHeadsShow(play, players.size(), "RoundTexture", "the heads", 120, Background::MayWork);
    });
    return frames.percentile(&FrameCost::cpuMs, 100);
}

// The worst frame from taking a seat at a full table until its nine heads, stored already and each one of the
// accepted pictures that cost a decoder most, have been read and decoded. None may be refused or fetched
// again.
double worstFrameEnteringATableOfStoredCostlyHeads(FrameMeter& meter) {
    constexpr const char* kStored = "/stored/head_";
    std::vector<std::string> costliest;
    for (const auto& row : test::pictures::costlyCases())
        if (row.shows) costliest.push_back(row.make());
    Play& play = meter.play();
    const std::vector<practice::Account*> players = fullTableOfFolders(play);
    std::vector<std::string> stored;
    for (std::size_t i = 0; i < players.size(); ++i) {
        const std::string url = format("http://%s:%d%s%zu.png", practice::privateLoopbackHost().c_str(),
                                       practice::kWebPort, kStored, i);
        stored.push_back(picture_cache::fileOf(url, SpriteUrlNode::getUrlPicName(url)));
        if (!files::write(stored.back(), costliest[i % costliest.size()]))
            throw std::runtime_error("a head that could not be stored");
        players[i]->head = url;
    }
    const Frames frames = meter.measure([&] {
        sitUntilHeadsShow(play, players.size(), "defaultImage", "the stored heads", Driver::kPatience,
                          Background::Idle);
    });
    if (std::ranges::any_of(play.server.webRequests(),
                            [&](const auto& request) { return request.target.starts_with(kStored); }))
        throw std::runtime_error("a stored head that was fetched again");
    // One that no longer decodes would have gone.
    if (!std::ranges::all_of(stored, files::fileExists))
        throw std::runtime_error("a stored head that was refused");
    return frames.percentile(&FrameCost::cpuMs, 100);
}

// How much the process's resident peak grows while the nine heads of a full table arrive from outside, each
// a JPEG of 16 MiB within every bound whose decode holds the most memory that one may. They are served from
// one copy, so that only the client's memory grows.
double residentGrowthWhileTheLargestDecodesArrive(FrameMeter& meter) {
    const auto largest = std::ranges::find(
        test::pictures::costlyCases(), "ProgressiveJpegOf16MiBWithinEveryBound", &test::pictures::Case::name);
    const auto picture = std::make_shared<const std::string>(largest->make());
    const test::WebServer web{[&](const test::WebRequest&) { return test::WebReply{.sharedBody = picture}; }};
    Play& play = meter.play();
    const std::vector<practice::Account*> players = fullTableOfFolders(play);
    for (std::size_t i = 0; i < players.size(); ++i)
        players[i]->head = web.url(format("/largest/head_%zu.jpg", i));
    resetPeakMemory();
    const double before = ownPeakMegabytes();
    meter.measure([&] {
        sitUntilHeadsShow(play, players.size(), "RoundTexture", "the largest heads", 120, Background::Idle);
    });
    return ownPeakMegabytes() - before;
}

// The costliest pictures that a download from outside may be, each decoded as a head is, the fastest of
// some runs: the longest of them, and its name. A decode is timed as its budget is, by the decoding thread's
// own time, so that a busy machine does not lengthen it; one that should show and gives no picture, having
// run out of that time, does not meet the row.
std::pair<double, std::string> longestDecode(int runs) {
    std::vector<test::pictures::Case> costly = test::pictures::costlyCases();
    costly.push_back(
        {"PngOfEmptyBlocksAmongItsRows", ".png", false, &test::pictures::pngOfEmptyBlocksAmongItsRows});
    std::pair<double, std::string> longest;
    for (const test::pictures::Case& row : costly) {
        const std::string bytes = row.make();
        double fastest = std::numeric_limits<double>::max();
        for (int run = 0; run < runs; ++run) {
            std::string file = bytes;  // handed over as a download's are, and copied outside the time
            const auto start = threadTime();
            ImageReader reader(std::move(file), {.keptSide = test::pictures::kHeadSide});
            const bool shown = reader.rest().has_value();
            const double took = std::chrono::duration<double, std::milli>(threadTime() - start).count();
            fastest = std::min(fastest, shown == row.shows ? took : kNotMet);
        }
        longest = std::max(longest, {fastest, row.name});
    }
    return longest;
}

}  // namespace

void pictureRows(FrameMeter& meter, int runs) {
    Play& play = meter.play();
    const auto row = [&](const Figure& figure, double (*measure)(FrameMeter&)) {
        measureRows(play, {figure}, [&] {
            const double value = measure(meter);
            backToLobby(play);
            return std::vector<Measured>{value};
        });
    };
    row({"worst frame while nine heads of 4096 x 4096 arrive, before the GPU", 100, "ms"},
        worstFrameWhileLargeHeadsArrive);
    row({"worst frame entering a table whose nine stored heads are the costliest pictures that are accepted",
         16, "ms"},
        worstFrameEnteringATableOfStoredCostlyHeads);
    row({"growth of the resident peak while nine heads of 16 MiB arrive that each take the most memory", 64,
         "MB"},
        residentGrowthWhileTheLargestDecodesArrive);
    measureRows({{"longest decode of a picture from outside, as a head", 1000, "ms"}}, [&] {
        const auto [decodeMs, picture] = longestDecode(runs);
        return std::vector<Measured>{{decodeMs, picture}};
    });
}

}  // namespace bench
