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

// A round head for each address on the running screen, as a list shows them, until it goes.
class ShownHeads {
public:
    explicit ShownHeads(const std::vector<std::string>& urls) {
        for (const std::string& url : urls) {
            heads_.push_back(SpriteUrlNode::create("", url, false, SpriteUrlNodeKind::RoundHead));
            Stage::get().runningScene()->addChild(heads_.back());
        }
    }
    ShownHeads(const ShownHeads&) = delete;
    ShownHeads& operator=(const ShownHeads&) = delete;
    ~ShownHeads() {
        for (const auto& head : heads_) head->removeFromParent();
    }

    const std::vector<Ref<SpriteUrlNode>>& heads() const { return heads_; }

private:
    std::vector<Ref<SpriteUrlNode>> heads_;
};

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
    Held held;
    {
        const ShownHeads heads(urls);
        play.limitSpeed(1);
        for (double passed = 0; passed < kSeconds; passed += Driver::kFrameTime) {
            play.frame();
            held.connections = std::max<double>(held.connections, web.openCount());
            held.files = std::max<double>(held.files, test::openFiles() - filesBefore);
        }
        play.limitSpeed(0);
    }
    play.sleep(0.1);
    return held;
}

// The longest that a row of heads on a slow link may take, and a first head that comes sooner always does.
constexpr double kMostSeconds = 900;
constexpr double kMostFirst = 15;

struct Arrivals {
    double first = 0, mean = 0, last = 0;  // real seconds from the start
};

double meanOf(const std::vector<double>& seconds) {
    return std::accumulate(seconds.begin(), seconds.end(), 0.0) / static_cast<double>(seconds.size());
}

// Heads of 20 KB to 60 KB, in a mixed order.
std::vector<std::string> headsOfMixedSizes(int count) {
    std::vector<std::string> files;
    for (int i = 0; i < count; ++i)
        files.push_back(test::pictures::noisePng(71 + i * 17 % count * 51 / (count - 1)));
    return files;
}

// What the heads would take on the link in a plain queue of five, and all their bytes over its rate.
struct Model {
    double firstComeFirst = 0, firstComeMean = 0;
    double ideal = 0;
};

Model modelOf(const std::vector<std::string>& files, double link) {
    std::vector<std::size_t> sizes;
    for (const std::string& file : files) sizes.push_back(file.size());
    const std::vector<double> firstCome = test::firstComeSecondsOnALink(sizes, link);
    return {std::ranges::min(firstCome), meanOf(firstCome),
            static_cast<double>(std::accumulate(sizes.begin(), sizes.end(), std::size_t{0})) / link};
}

// The heads behind one link that all their hosts share. Hosts that offer no ranges send a body all again
// after every break; half of them offer ranges but name no version.
Arrivals headsOnASharedSlowLink(Play& play, double link, const std::vector<std::string>& files,
                                bool offersRanges) {
    test::WebServer web{[&](const test::WebRequest& request) {
        const std::size_t head = std::stoul(request.target.substr(6));
        return test::WebReply{.body = files.at(head),
                              .offersRanges = offersRanges || head % 2 == 1,
                              .namesNoVersion = !offersRanges};
    }};
    web.shareRate(static_cast<std::size_t>(link));
    std::vector<std::string> urls;
    for (std::size_t i = 0; i < files.size(); ++i) urls.push_back(web.url(format("/link/%zu/head.jpg", i)));
    const ShownHeads shownHeads(urls);
    const auto& heads = shownHeads.heads();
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
        "the heads on a slow link", kMostSeconds);
    play.limitSpeed(0);
    return {std::ranges::min(shown), meanOf(shown), std::ranges::max(shown)};
}

}  // namespace

void linkRows(FrameMeter& meter) {
    Play& play = meter.play();
    for (const int heads : {200, 600}) {
        // Each connection's two ends, the server being in this process, its body's file, and a few more.
        measureRows(play,
                    {{format("picture connections at once while %d heads trickle at 150 B/s", heads), 5, ""},
                     {format("more files held meanwhile, sockets among them (%d heads)", heads), 20, ""}},
                    [&] {
                        const Held held = heldWhileHeadsTrickle(play, heads);
                        return std::vector<Measured>{held.connections, held.files};
                    });
    }
    struct Link {
        double bytesPerSecond;
        int heads;
        bool offersRanges;
    };
    for (const Link link : {Link{16 << 10, 40, true}, Link{6 << 10, 20, true}, Link{16 << 10, 200, true},
                            Link{16 << 10, 40, false}, Link{6 << 10, 20, false}}) {
        const std::vector<std::string> files = headsOfMixedSizes(link.heads);
        const Model model = modelOf(files, link.bytesPerSecond);
        const std::string heads =
            format("%d heads of 20-60 KB whose hosts%s share a link of %.0f KB/s", link.heads,
                   link.offersRanges ? "" : ", without ranges,", link.bytesPerSecond / 1024);
        measureRows(
            play,
            {{format("first of %s, against the plain queue's %.1f s", heads.c_str(), model.firstComeFirst),
              std::max(kMostFirst, 1.5 * model.firstComeFirst), "s"},
             {format("mean of them, against the plain queue's %.1f s", model.firstComeMean),
              1.1 * model.firstComeMean, "s"},
             {format("last of them, against the link's %.1f s for all their bytes", model.ideal),
              1.1 * model.ideal, "s"}},
            [&] {
                const Arrivals arrivals =
                    headsOnASharedSlowLink(play, link.bytesPerSecond, files, link.offersRanges);
                return std::vector<Measured>{arrivals.first, arrivals.mean, arrivals.last};
            });
    }
    backToLobby(play);
}

}  // namespace bench
