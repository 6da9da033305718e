// The rows of picture transfers: what long lists of heads from slow hosts hold, and how soon heads arrive
// whose hosts share one slow link.

#include <algorithm>
#include <chrono>
#include <numeric>
#include <string>
#include <vector>

#include "Classes/Public/Pictures/SpriteUrlNode.h"
#include "Platform/Base/Log.h"
#include "Platform/Scene/Stage.h"
#include "Tests/Support/Pictures.h"
#include "Tests/Support/WebServer.h"
#include "Tools/Bench/Rows.h"

using namespace platform;

namespace bench {

namespace {

// Adds a round head for each address to the running screen, as a list does.
std::vector<Ref<SpriteUrlNode>> showHeads(const std::vector<std::string>& urls) {
    std::vector<Ref<SpriteUrlNode>> heads;
    for (const std::string& url : urls) {
        heads.push_back(SpriteUrlNode::create("", url, false, SpriteUrlNodeKind::RoundHead));
        Stage::get().runningScene()->addChild(heads.back());
    }
    return heads;
}

void removeHeads(const std::vector<Ref<SpriteUrlNode>>& heads) {
    for (const auto& head : heads) head->removeFromParent();
}

struct Held {
    double connections = 0;  // the most at once
    double files = 0;        // the most, above those held before
};

// While the heads of a long list come from hosts that trickle at 150 B/s, for ten seconds of real time.
Held heldWhileHeadsTrickle(Play& play, int count) {
    constexpr double kSeconds = 10;
    const std::string head(20 << 10, 'x');
    test::WebServer web{[&](const test::WebRequest&) {
        return test::WebReply{.body = head, .bytesPerSecond = 150, .offersRanges = true};
    }};
    const int filesBefore = test::openFiles();
    std::vector<std::string> urls;
    for (int i = 0; i < count; ++i) urls.push_back(web.url(format("/trickle/%d/head_%d.jpg", count, i)));
    const auto heads = showHeads(urls);
    Held held;
    play.limitSpeed(1);
    for (double passed = 0; passed < kSeconds; passed += Driver::kFrameTime) {
        play.frame();
        held.connections = std::max<double>(held.connections, web.openCount());
        held.files = std::max<double>(held.files, test::openFiles() - filesBefore);
    }
    play.limitSpeed(0);
    removeHeads(heads);
    play.sleep(0.1);
    return held;
}

struct Arrivals {
    double first = 0, mean = 0, last = 0;  // real seconds from the start
    double firstComeMean = 0;              // of the plain queue of five
    double ideal = 0;                      // all the bytes over the link's rate
};

// Forty heads of 20 KB to 60 KB behind one link of 16 KB/s that all their hosts share.
Arrivals headsOnASharedSlowLink(Play& play) {
    constexpr double kLink = 16 << 10;
    constexpr int kHeads = 40;
    std::vector<std::string> files;
    std::vector<std::size_t> sizes;
    for (int i = 0; i < kHeads; ++i) {
        files.push_back(test::pictures::noisePng(71 + i * 17 % kHeads * 51 / (kHeads - 1)));
        sizes.push_back(files.back().size());
    }
    test::WebServer web{[&](const test::WebRequest& request) {
        return test::WebReply{.body = files.at(std::stoul(request.target.substr(6))), .offersRanges = true};
    }};
    web.shareRate(static_cast<std::size_t>(kLink));
    std::vector<std::string> urls;
    for (int i = 0; i < kHeads; ++i) urls.push_back(web.url(format("/link/%d/head.jpg", i)));
    const auto heads = showHeads(urls);
    const auto start = std::chrono::steady_clock::now();
    std::vector<double> shown(heads.size(), 0);
    play.limitSpeed(1);
    play.until(
        [&] {
            const std::chrono::duration<double> since = std::chrono::steady_clock::now() - start;
            for (std::size_t i = 0; i < heads.size(); ++i)
                if (shown[i] == 0 && heads[i]->find("RoundTexture")) shown[i] = since.count();
            return std::ranges::count(shown, 0) == 0;
        },
        "the heads on a slow link", 300);
    play.limitSpeed(0);
    removeHeads(heads);
    const auto mean = [](const std::vector<double>& seconds) {
        return std::accumulate(seconds.begin(), seconds.end(), 0.0) / static_cast<double>(seconds.size());
    };
    return {std::ranges::min(shown), mean(shown), std::ranges::max(shown),
            mean(test::firstComeSecondsOnALink(sizes, kLink)),
            static_cast<double>(std::accumulate(sizes.begin(), sizes.end(), std::size_t{0})) / kLink};
}

}  // namespace

void linkRows(FrameMeter& meter) {
    Play& play = meter.play();
    for (const int heads : {200, 600}) {
        const Held held = heldWhileHeadsTrickle(play, heads);
        report(format("picture connections at once while %d heads trickle at 150 B/s", heads),
               held.connections, 5, "");
        // Each connection's two ends, the server being in this process, its body's file, and a few more.
        report(format("more files held meanwhile, sockets among them (%d heads)", heads), held.files, 20, "");
    }
    const Arrivals link = headsOnASharedSlowLink(play);
    report("first of 40 heads of 20-60 KB whose hosts share a link of 16 KB/s", link.first, 15, "s");
    report(format("mean of them, against the plain queue's %.1f s", link.firstComeMean), link.mean,
           1.1 * link.firstComeMean, "s");
    report(format("last of them, against the link's %.1f s for all their bytes", link.ideal), link.last,
           1.1 * link.ideal, "s");
    backToLobby(play);
}

}  // namespace bench
