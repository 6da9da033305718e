#include <gmock/gmock.h>
#include <pthread.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <numeric>
#include <thread>

#include "Classes/Client/Records/PlayerInfo.h"
#include "Classes/Engine/Tools/CacheFolders.h"
#include "Classes/Public/Pictures/PictureCache.h"
#include "Classes/Public/Pictures/SpriteUrl.h"
#include "Classes/Public/Pictures/SpriteUrlNode.h"
#include "Classes/Public/Tools/GridLayer.h"
#include "Classes/Public/Tools/TimerNode.h"
#include "Platform/Base/Clock.h"
#include "Platform/Base/Log.h"
#include "Platform/Base/MainThread.h"
#include "Platform/Net/Http.h"
#include "Platform/Render/Sprite.h"
#include "Platform/Render/Texture.h"
#include "Platform/Storage/Files.h"
#include "Tests/Support/Frames.h"
#include "Tests/Support/Pictures.h"
#include "Tests/Support/WebServer.h"

using namespace platform;
using namespace test;
using testing::ElementsAre;

namespace {

// Its hosts send by the client's clock, and its bounds of time are of the client's clock too, in frames that
// never run ahead of real time.
class WebPictures : public testing::Test {
protected:
    WebPictures() {
        caches::createAll();
        WebServer::paceByClientClock();
    }

    SpriteUrlNode* show(const std::string& url, SpriteUrlNodeKind kind = SpriteUrlNodeKind::RoundHead) {
        const auto node = SpriteUrlNode::create("", url, false, kind);
        scene->addChild(node);
        return node;
    }

    Scene* scene = runEmptyScene();
    std::string png = *files::readResource("Default/Head_Df.png");
    std::optional<WebReply> reply = WebReply{200, png};
    WebServer server{[this](const WebRequest&) { return reply; }};
};

TEST_F(WebPictures, AtMostFiveDownloadAtOnceAndTheNextVisitNeedsNone) {
    const auto served = std::exchange(reply, std::nullopt);
    for (int i = 0; i < 12; ++i) show(server.url("/heads/" + std::to_string(i) + ".png?v=2"));
    stepSeconds(1);
    EXPECT_EQ(server.requests().size(), 5u);
    scene->children().front()->removeFromParent();
    reply = served;
    stepSeconds(1);
    for (const Node* head : scene->children())
        EXPECT_TRUE(head->find("RoundTexture") && !head->find("defaultImage"));

    show(server.url("/heads/11.png?v=2"));
    stepSeconds(1);
    EXPECT_EQ(server.requests().size(), 12u);
}

// Steps frames no faster than real time until the condition holds or so many of the client's seconds have
// passed; true when it holds.
bool stepUntil(const std::function<bool()>& condition, double mostSeconds) {
    return RealTimeFrames().stepUntil(condition, mostSeconds);
}

bool allShown(const std::vector<const Node*>& nodes, const char* pictureName = "RoundTexture") {
    return std::ranges::all_of(nodes, [&](const Node* node) { return node->find(pictureName); });
}

double mean(const std::vector<double>& values) {
    return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

bool allCame(const std::vector<double>& seconds) {
    return std::ranges::count(seconds, RealTimeFrames::kNotYet) == 0;
}

// Steps frames until each head shows its download; the client's seconds from the start to each.
std::vector<double> secondsUntilShown(const std::vector<const Node*>& heads, double mostSeconds) {
    const std::vector<double> shown =
        RealTimeFrames().untilEachHas(heads, "RoundTexture", allCame, mostSeconds);
    EXPECT_TRUE(allCame(shown));
    return shown;
}

// Steps frames until all the nodes show their downloads; the client's seconds that took.
double secondsUntilAllShown(const std::vector<const Node*>& nodes, double mostSeconds) {
    RealTimeFrames frames;
    EXPECT_TRUE(frames.stepUntil([&] { return allShown(nodes); }, mostSeconds));
    return frames.seconds();
}

// A head at 1.13 KB/s needs half a minute, and takes its slot for a second at a time while others wait.
constexpr std::size_t kTrickle = 1130;

// Hosts that trickle, and hosts that send nothing at all, ahead of the heads of a ranking board and of a
// bounce; and hosts that trickle very slowly ahead of a list.
TEST_F(WebPictures, HostsThatTrickleOrStallHoldBackTheHeadsBehindThemForLessThanFifteenSeconds) {
    constexpr double kMostWait = 15;
    struct Row {
        int hosts;
        std::size_t bytesPerSecond;
        bool someStall;  // every fourth
        int goodHeads;
    };
    const std::string head(40 << 10, 'x');
    server.setHandler([&](const WebRequest& request) -> std::optional<WebReply> {
        if (request.target.starts_with("/stalled/")) return std::nullopt;
        if (request.target.starts_with("/slow/"))
            return WebReply{.body = head, .bytesPerSecond = std::stoul(request.target.substr(6))};
        return WebReply{.body = png};
    });
    for (const Row row : {Row{10, kTrickle, true, 4}, Row{40, kTrickle, true, 4}, Row{10, 150, false, 10}}) {
        for (int i = 0; i < row.hosts; ++i) {
            const bool stalls = row.someStall && i % 4 == 3;
            show(server.url(stalls ? format("/stalled/%d/%d.png", row.hosts, i)
                                   : format("/slow/%zu/%d/%d.png", row.bytesPerSecond, row.hosts, i)));
        }
        std::vector<const Node*> good;
        for (int i = 0; i < row.goodHeads; ++i)
            good.push_back(show(server.url(format("/good/%d/%zu/%d.png", row.hosts, row.bytesPerSecond, i))));
        EXPECT_LT(secondsUntilAllShown(good, 2 * kMostWait), kMostWait) << row.hosts;
        scene->removeAllChildren();
    }
}

// Hosts that trickle at 150 B/s and offer no ranges, ahead of good heads: these wait less than fifteen
// seconds, and each of the others, which starts over whenever it lets its connection go, is stored in the
// end.
TEST_F(WebPictures, HeadsFromHostsThatTrickleWithoutRangesAreStoredInTheEnd) {
    constexpr double kMostWait = 15;
    constexpr std::size_t kBytesPerSecond = 150;
    constexpr int kHeads = 10;
    const std::string slowHead = test::pictures::noisePng(20);  // about 12 s at that rate
    server.setHandler([&](const WebRequest& request) {
        if (request.target.starts_with("/slow/"))
            return WebReply{.body = slowHead, .bytesPerSecond = kBytesPerSecond};
        return WebReply{.body = png};
    });
    std::vector<const Node*> slow;
    std::vector<const Node*> good;
    for (int i = 0; i < kHeads; ++i) slow.push_back(show(server.url(format("/slow/%d.png", i))));
    for (int i = 0; i < kHeads; ++i) good.push_back(show(server.url(format("/good/%d.png", i))));
    EXPECT_LT(secondsUntilAllShown(good, 2 * kMostWait), kMostWait);
    // Two at a time of a slot would take twice as long as all one after the other.
    const auto mostSeconds = 4 * kHeads / 5 * slowHead.size() / kBytesPerSecond;
    EXPECT_TRUE(stepUntil([&] { return allShown(slow); }, static_cast<double>(mostSeconds)));
}

// Heads from hosts that send 1,000 B/s on each connection and offer no ranges, on a link with room: each is
// stored, and they come about as soon as in the order of asking, five at a time.
TEST_F(WebPictures, HeadsFromHostsSlowOnEachConnectionWithoutRangesComeAboutAsInTheOrderOfAsking) {
    constexpr std::size_t kBytesPerSecond = 1000;
    constexpr int kHeads = 10;
    const std::string head = test::pictures::noisePng(86);  // 30 KB
    server.setHandler(
        [&](const WebRequest&) { return WebReply{.body = head, .bytesPerSecond = kBytesPerSecond}; });
    std::vector<const Node*> nodes;
    for (int i = 0; i < kHeads; ++i) nodes.push_back(show(server.url(format("/slow/%d.png", i))));
    const double oneHead = static_cast<double>(head.size()) / kBytesPerSecond;
    const std::vector<double> shown = secondsUntilShown(nodes, static_cast<int>(4 * oneHead));
    // The plain queue: the first five after one head's time, the next five after two.
    EXPECT_LT(mean(shown), 1.15 * oneHead * (1 + 2) / 2);
    EXPECT_LT(std::ranges::max(shown), 1.15 * 2 * oneHead);
}

// Heads from hosts that send 1,000 B/s and offer no ranges, ahead of others, on a link with room: when their
// first turns end each is nearly done. Resting one to try the link would start it over, for what the end of
// its own transfer tells within that turn: each is stored about as soon as in the order of asking.
TEST_F(WebPictures, AHeadWithoutRangesNearlyDoneIsNotRestedToTryTheLink) {
    constexpr std::size_t kBytesPerSecond = 1000;
    constexpr int kHeads = 5;
    const std::string head = test::pictures::noisePng(25);  // 2.7 s at that rate
    server.setHandler([&](const WebRequest& request) {
        if (request.target.starts_with("/slow/"))
            return WebReply{.body = head, .bytesPerSecond = kBytesPerSecond};
        return WebReply{.body = png};
    });
    std::vector<const Node*> slow;
    for (int i = 0; i < kHeads; ++i) slow.push_back(show(server.url(format("/slow/%d.png", i))));
    for (int i = 0; i < kHeads; ++i) show(server.url(format("/good/%d.png", i)));
    const double oneHead = static_cast<double>(head.size()) / kBytesPerSecond;
    const std::vector<double> shown = secondsUntilShown(slow, 4 * oneHead);
    // Started over after a rest of a turn, one would come after twice its time.
    EXPECT_LT(std::ranges::max(shown), 1.5 * oneHead);
}

// Hosts without ranges that send a third of a head and fall silent, ahead of good heads. Each gives its slot
// up once a turn has brought nothing, though it would start over: the low-speed limit would end its attempt,
// and the next one start over, anyway. The good heads come within seconds, not after that limit of each
// attempt, and each silent host is given up on after three attempts.
TEST_F(WebPictures, AHostWithoutRangesThatFallsSilentGivesItsSlotUpAndIsGivenUpAfterThreeAttempts) {
    constexpr double kMostWait = 6;  // two first turns and one that brings nothing
    constexpr double kMostAttemptsTime = 60;
    constexpr int kSilent = 5;
    constexpr std::size_t kAttempts = 3;
    const std::string head(60 << 10, 'x');
    server.setHandler([&](const WebRequest& request) {
        if (request.target.starts_with("/silent/")) return WebReply{.body = head, .stallAfter = 20 << 10};
        return WebReply{.body = png};
    });
    for (int i = 0; i < kSilent; ++i) show(server.url(format("/silent/%d.png", i)));
    std::vector<const Node*> good;
    for (int i = 0; i < 10; ++i) good.push_back(show(server.url(format("/good/%d.png", i))));
    EXPECT_LT(secondsUntilAllShown(good, 2 * kMostAttemptsTime), kMostWait);
    EXPECT_TRUE(stepUntil([] { return http::pendingCount() == 0; }, kMostAttemptsTime));
    const auto silentAsked = std::ranges::count_if(
        server.requests(), [](const WebRequest& request) { return request.target.starts_with("/silent/"); });
    EXPECT_EQ(silentAsked, kSilent * kAttempts);
}

// Heads ahead of twenty heads that trickle without ranges, which give their slots up only to pictures not yet
// tried. Hosts without ranges that cut the first connection off a little after the first turn's start: the
// next attempt starts the body over within the next turn, whose bytes count as they arrive though the body is
// then shorter than when the turn began. Hosts that answer each connection only after 2.5 s, as over a slow
// handshake: a turn that ends before the host has answered counts against no host, the next one waits longer
// for the answer, and until it comes the head counts as not yet tried. Each of these heads is stored, and
// none waits behind the trickling ones for long.
TEST_F(WebPictures, HeadsAheadOfTricklingOnesComeSoonThoughTheirHostsCutThemOffOrAreSlowToAnswer) {
    constexpr std::size_t kBytesPerSecond = 30 << 10;
    const std::string cutHead = test::pictures::noisePng(150);  // 3 s at that rate
    const std::string slowHead(40 << 10, 'x');
    struct Row {
        const char* name;
        int heads;
        std::function<WebReply(const WebRequest&)> reply;
        double mostWait;
    };
    const Row rows[] = {
        {"cut off", 5,
         [&](const WebRequest& request) {
             const bool isFirst =
                 std::ranges::count(server.requests(), request.target, &WebRequest::target) == 1;
             // 1.3 s after the answer: taken up again 2.3 s after it, within the turn that ends at 3 s.
             return WebReply{.body = cutHead,
                             .bytesPerSecond = kBytesPerSecond,
                             .closeAfter = isFirst ? std::optional(kBytesPerSecond * 13 / 10) : std::nullopt};
         },
         15},  // in the order of asking: 5 s
        {"slow to answer", 3,
         [&](const WebRequest&) {
             return WebReply{.body = png, .answerDelay = std::chrono::milliseconds(2500)};
         },
         30},  // in the order of asking: 2.6 s
    };
    for (const Row& row : rows) {
        server.setHandler([&](const WebRequest& request) {
            if (request.target.starts_with("/slow/"))
                return WebReply{.body = slowHead, .bytesPerSecond = kTrickle};
            return row.reply(request);
        });
        std::vector<const Node*> heads;
        for (int i = 0; i < row.heads; ++i)
            heads.push_back(show(server.url(format("/%d/%d.png", row.heads, i))));
        for (int i = 0; i < 20; ++i) show(server.url(format("/slow/%d/%d.png", row.heads, i)));
        EXPECT_LT(secondsUntilAllShown(heads, 3 * row.mostWait), row.mostWait) << row.name;
        scene->removeAllChildren();
        stepFrames(3);
    }
}

// Heads of long lists from hosts that trickle: only five transfers hold a connection at a time, each with its
// body's file, and the process's open files do not grow with the list.
TEST_F(WebPictures, AtMostFiveTransfersHoldAConnectionWhateverTheLengthOfTheList) {
    constexpr int kMostConnections = 5;
    // Each connection's two ends, here in one process, and a body's file; and what the frames open meanwhile.
    constexpr int kMostNewFiles = 3 * kMostConnections + 4;
    const std::string head(20 << 10, 'x');
    server.setHandler([&](const WebRequest&) {
        return WebReply{.body = head, .bytesPerSecond = 150, .offersRanges = true};
    });
    const int filesBefore = openFiles();
    for (const int heads : {200, 600}) {
        for (int i = 0; i < heads; ++i) show(server.url(format("/%d/%d.png", heads, i)));
        int mostConnections = 0;
        int mostFiles = 0;
        stepUntil(
            [&] {
                mostConnections = std::max(mostConnections, server.openCount());
                mostFiles = std::max(mostFiles, openFiles());
                return false;
            },
            6);
        EXPECT_LE(mostConnections, kMostConnections) << heads;
        EXPECT_LE(mostFiles - filesBefore, kMostNewFiles) << heads;
        EXPECT_GT(server.requests().size(), 2u * kMostConnections) << "the transfers took turns";
        scene->removeAllChildren();
        stepFrames(3);
    }
}

// On a link that is slow for every host, nothing is set aside: the heads come about as soon as in the order
// of asking, and the link carries all of them as fast as it can, whether their hosts offer ranges or would
// send all again (half of those offer ranges but name no version). Links from a slow mobile one to one ten
// times as fast as the fastest that a head takes turns on; each row's heads take the link about fifteen
// seconds.
TEST_F(WebPictures, OnALinkSlowForEveryHostTheHeadsComeAboutAsSoonAsInTheOrderOfAsking) {
    constexpr int kHeads = 12;
    constexpr double kSeconds = 15;
    struct Row {
        double link;
        bool offersRanges;
    };
    for (const auto [link, offersRanges] : {Row{600, true}, Row{6e3, true}, Row{16e3, true}, Row{160e3, true},
                                            Row{600, false}, Row{6e3, false}, Row{16e3, false}}) {
        // Of a host that offers ranges, and of one that names no version: every other one without ranges.
        const auto ranged = [offersRanges](std::size_t head) { return offersRanges || head % 2 == 1; };
        // The head of each reply of the test server, which the link carries too: a tenth of the smallest
        // heads. Ranges and a version add a line each.
        const auto replyHeadBytes = [&](std::size_t head) {
            return std::size_t{59} + (ranged(head) ? 22 : 0) + (offersRanges ? 26 : 0);
        };
        std::vector<std::string> heads;
        std::vector<std::size_t> sizes;
        for (int i = 0; i < kHeads; ++i) {
            // From half to one and a half times the mean, in a mixed order; a pixel of noise takes 4 bytes.
            const double bytes = link * kSeconds / kHeads * (0.5 + (i * 7 % kHeads) / (kHeads - 1.0));
            heads.push_back(test::pictures::noisePng(static_cast<int>(std::sqrt(bytes / 4))));
            sizes.push_back(heads.back().size() + replyHeadBytes(heads.size() - 1));
        }
        server.shareRate(static_cast<std::size_t>(link));
        server.setHandler([&](const WebRequest& request) {
            const std::size_t head = std::stoul(request.target.substr(request.target.rfind('/') + 1));
            return WebReply{
                .body = heads.at(head), .offersRanges = ranged(head), .namesNoVersion = !offersRanges};
        });
        std::vector<const Node*> nodes;
        for (int i = 0; i < kHeads; ++i)
            nodes.push_back(show(server.url(format("/%.0f/%d/%d", link, offersRanges, i))));
        const std::string name = format("%.0f B/s, %s", link, offersRanges ? "ranges" : "no ranges");
        const std::vector<double> shown = secondsUntilShown(nodes, 6 * kSeconds);
        if (!allCame(shown)) FAIL() << name;
        const std::vector<double> firstCome = firstComeSecondsOnALink(sizes, link);
        const double ideal =
            static_cast<double>(std::accumulate(sizes.begin(), sizes.end(), std::size_t{0})) / link;
        EXPECT_LT(std::ranges::min(shown), 1.5 * std::ranges::min(firstCome)) << name;
        EXPECT_LT(mean(shown), 1.1 * mean(firstCome)) << name << ", plain queue " << mean(firstCome);
        EXPECT_LT(std::ranges::max(shown), 1.1 * ideal) << name << ", ideal " << ideal;
        scene->removeAllChildren();
        stepFrames(3);
    }
}

// Twenty good heads whose hosts share one link evenly: a slow mobile link of 6 KB/s, one ten times as slow
// and one ten times as fast, each head taking it from 3.3 to 10 seconds alone (20 to 60 KB at 6 KB/s), in a
// mixed order; a moment before, five heads came on a link three times as fast, as where a list follows
// another on a link that has become slower. No host holds its transfer back, so setting one aside leaves
// nothing of the link to the others: it only moves what that head still needs behind a new answer. What the
// queue may spend is the rest of a slot for a turn, now and then, to learn that the link is still full: each
// costs the head that rests the turn and the answer that takes it up again, at its share of the link. So the
// first head comes at most one such rest later than in the order of asking, five at a time; and as what the
// queue finds of the link holds for ten seconds, with five heads sharing it, the heads come on the whole at
// most a twentieth later.
class WebPicturesOnAnEvenLink : public WebPictures, public testing::WithParamInterface<double> {};

TEST_P(WebPicturesOnAnEvenLink, NoHeadIsSetAsideThoughTheLinkCarriedMoreAMomentBefore) {
    constexpr int kHeads = 20;
    constexpr int kHeadsBefore = 5;
    constexpr double kFasterBefore = 3;
    constexpr double kLeastSeconds = 20.0 / 6;
    constexpr double kMostSeconds = 10;
    constexpr double kAtOnce = 5;
    // The head of each reply, which the link carries too: the status, the length, the ranges and the version;
    // and that of an answer with the rest of a body, which names its range too.
    constexpr std::size_t kReplyHeadBytes = 107;
    constexpr double kRestAnswerBytes = 150;
    constexpr double kTurn = 1;
    constexpr double kMostLater = 1.05;
    const double link = GetParam();
    std::vector<std::string> heads;
    std::vector<std::size_t> sizes;
    for (int i = 0; i < kHeads; ++i) {
        const double seconds =
            kLeastSeconds + (kMostSeconds - kLeastSeconds) * (i * 7 % kHeads) / (kHeads - 1.0);
        // A pixel of noise takes 4 bytes.
        heads.push_back(test::pictures::noisePng(static_cast<int>(std::sqrt(link * seconds / 4))));
        sizes.push_back(heads.back().size() + kReplyHeadBytes);
    }
    server.setHandler([&](const WebRequest& request) {
        const std::size_t head = std::stoul(request.target.substr(request.target.rfind('/') + 1));
        return WebReply{.body = heads.at(head), .offersRanges = true};
    });
    server.shareRate(static_cast<std::size_t>(kFasterBefore * link));
    std::vector<const Node*> before;
    for (int i = 0; i < kHeadsBefore; ++i) before.push_back(show(server.url(format("/before/%d", i))));
    const double ideal =
        static_cast<double>(std::accumulate(sizes.begin(), sizes.end(), std::size_t{0})) / link;
    ASSERT_TRUE(stepUntil([&] { return allShown(before); }, ideal));

    server.shareRate(static_cast<std::size_t>(link));
    std::vector<const Node*> nodes;
    for (int i = 0; i < kHeads; ++i) nodes.push_back(show(server.url(format("/even/%d", i))));
    const std::vector<double> shown = secondsUntilShown(nodes, 3 * ideal);
    std::string name = format("%.0f B/s, stored:", link);
    for (const double seconds : shown) name += format(" %.1f", seconds);
    name += ", asked:";
    for (const WebRequest& request : server.requests()) name += " " + request.target;
    ASSERT_TRUE(allCame(shown)) << name;
    const std::vector<double> firstCome = firstComeSecondsOnALink(sizes, link);
    const double oneRest = kTurn + kRestAnswerBytes * kAtOnce / link;
    EXPECT_LT(std::ranges::min(shown), std::ranges::min(firstCome) + oneRest)
        << name << "\n  in the order of asking " << std::ranges::min(firstCome);
    EXPECT_LT(mean(shown), kMostLater * mean(firstCome))
        << name << "\n  in the order of asking " << mean(firstCome);
}

INSTANTIATE_TEST_SUITE_P(Links, WebPicturesOnAnEvenLink, testing::Values(600.0, 6e3, 60e3),
                         [](const testing::TestParamInfo<double>& info) {
                             return format("Of%.0fBytesASecond", info.param);
                         });

// Heads on a slow mobile link, found full; then a fast link, where hosts that send about as much as the slow
// link carried come ahead of good heads: they hold them back less than fifteen seconds.
TEST_F(WebPictures, HostsSlowOnlyAfterTheLinkBecameFasterHoldBackNoHeadForLong) {
    constexpr double kMostWait = 15;
    constexpr double kLink = 6e3;
    const std::string head = test::pictures::noisePng(40);  // 6 KB
    server.shareRate(static_cast<std::size_t>(kLink));
    server.setHandler([&](const WebRequest& request) {
        const bool isSlow = request.target.starts_with("/slow/");
        return WebReply{.body = isSlow ? std::string(40 << 10, 'x') : head,
                        .bytesPerSecond = isSlow ? static_cast<std::size_t>(kLink / 5) : 0,
                        .offersRanges = true};
    });
    std::vector<const Node*> onTheSlowLink;
    for (int i = 0; i < 10; ++i) onTheSlowLink.push_back(show(server.url(format("/mobile/%d.png", i))));
    ASSERT_TRUE(stepUntil([&] { return allShown(onTheSlowLink); }, 2 * kMostWait));

    server.shareRate(0);
    for (int i = 0; i < 5; ++i) show(server.url(format("/slow/%d.png", i)));
    std::vector<const Node*> good;
    for (int i = 0; i < 5; ++i) good.push_back(show(server.url(format("/good/%d.png", i))));
    EXPECT_LT(secondsUntilAllShown(good, 3 * kMostWait), kMostWait);
}

// Photos on honest slow links, while heads from hosts that trickle wait their turns beside them.
TEST_F(WebPictures, APictureThatComesSteadilyArrivesHoweverLongItTakes) {
    struct Link {
        int side;  // of a photo of noise, about 4 bytes a pixel
        std::size_t bytesPerSecond;
    };
    const Link links[] = {{512, 64 << 10}, {887, 200 << 10}};  // 1 MB and 3 MB
    std::vector<std::string> photos;
    for (const Link& link : links) photos.push_back(test::pictures::noisePng(link.side));
    ASSERT_GT(photos[0].size(), 1'000'000u);
    ASSERT_GT(photos[1].size(), 3'000'000u);
    server.setHandler([&](const WebRequest& request) {
        if (request.target.starts_with("/slow/"))
            return WebReply{.body = png, .bytesPerSecond = kTrickle / 4};
        const std::size_t photo = request.target == "/photo/1.png";
        return WebReply{.body = photos[photo], .bytesPerSecond = links[photo].bytesPerSecond};
    });
    std::vector<const Node*> shown;
    for (int i = 0; i < 2; ++i)
        shown.push_back(show(server.url(format("/photo/%d.png", i)), SpriteUrlNodeKind::Photo));
    for (int i = 0; i < 8; ++i) show(server.url(format("/slow/%d.png", i)));
    const auto photoShown = [](const Node* node) {
        return !node->children().empty() && !node->find("loading");
    };
    EXPECT_TRUE(stepUntil([&] { return std::ranges::all_of(shown, photoShown); }, 40));
}

// Twenty photos of 16 MB from hosts that offer ranges and stall after 12 MiB on each connection, on a link
// that brings about five such parts in a showing, in a list that is left and shown again: what came of the
// photos shown last stays for their next showing, though the disk cannot hold the parts of all, and each is
// stored at some showing.
TEST_F(WebPictures, PhotosThatStallAfterAPartAreAllStoredOverShowings) {
    constexpr int kPhotos = 20;
    constexpr int kShowings = 8;
    constexpr double kShowing = 4;
    constexpr std::size_t kPart = 12 << 20;
    constexpr std::size_t kLink = 20'000'000;
    const auto photo = std::make_shared<const std::string>(png + std::string(16'000'000 - png.size(), '\0'));
    server.setHandler([&](const WebRequest&) {
        return WebReply{.sharedBody = photo, .stallAfter = kPart, .offersRanges = true};
    });
    server.shareRate(kLink);
    std::vector<bool> stored(kPhotos, false);
    const auto storedCount = [&] { return std::ranges::count(stored, true); };
    for (int showing = 0; showing < kShowings && storedCount() < kPhotos; ++showing) {
        std::vector<const Node*> photos;
        for (int i = 0; i < kPhotos; ++i)
            photos.push_back(show(server.url(format("/photo/%d.png", i)), SpriteUrlNodeKind::Photo));
        stepUntil(
            [&] {
                for (int i = 0; i < kPhotos; ++i)
                    stored[i] = stored[i] || (!photos[i]->children().empty() && !photos[i]->find("loading"));
                return storedCount() == kPhotos;
            },
            kShowing);
        scene->removeAllChildren();
        Stage::get().step();
    }
    EXPECT_EQ(storedCount(), kPhotos);
}

// As a list that is shown again and again: a picture that failed is asked for again only after a while.
TEST_F(WebPictures, ABadReplyKeepsTheDefaultAndIsNotFetchedAgainForAWhile) {
    const WebReply bads[] = {WebReply{404, png}, WebReply{200, "garbage"}, WebReply{200, png.substr(0, 200)}};
    for (int row = 0; row < 3; ++row) {
        reply = bads[row];
        const std::string head = server.url(format("/%d/a.png", row));
        const std::string photo = server.url(format("/%d/b.png", row));
        const std::size_t asked = server.requests().size();
        for (int showing = 0; showing < 2; ++showing) {
            const Node* shownHead = show(head);
            const Node* shownPhoto = show(photo, SpriteUrlNodeKind::Photo);
            stepSeconds(1);
            EXPECT_TRUE(shownHead->find("defaultImage") && shownPhoto->children().empty()) << row;
        }
        EXPECT_EQ(server.requests().size(), asked + 2) << row;
        clock::advance(std::chrono::seconds(picture_cache::kRetryAfter).count());
        reply = WebReply{200, png};
        const Node* again = show(head);
        stepSeconds(1);
        EXPECT_EQ(server.requests().size(), asked + 3) << row;
        EXPECT_TRUE(again->find("RoundTexture")) << row;
    }
}

// Cut off on the way, or found busy: the head is taken up again at once. One that fails again is asked for
// at its next showing, not five minutes later.
TEST_F(WebPictures, ATransferLostOnTheWayIsTakenUpAgainAndAskedForAtTheNextShowing) {
    constexpr double kMostSeconds = 30;
    const std::string head = test::pictures::noisePng(64);
    const WebReply good{.body = head, .offersRanges = true};
    const WebReply losses[] = {{.body = head, .closeAfter = 5000, .offersRanges = true},
                               {.body = head, .resetAfter = 5000, .offersRanges = true},
                               {.status = 503}};
    for (const WebReply& lost : losses) {
        const std::size_t before = server.requests().size();
        server.setHandler([&, before, lost](const WebRequest&) {
            return server.requests().size() == before + 1 ? lost : good;
        });
        const Node* shown = show(server.url(format("/%zu/a.png", before)));
        EXPECT_TRUE(stepUntil([&] { return shown->find("RoundTexture"); }, kMostSeconds)) << before;
    }

    // Its attempts wait seconds of real time between them.
    server.setHandler([&](const WebRequest&) { return WebReply{.body = head, .resetAfter = 0}; });
    const std::string always = server.url("/always/a.png");
    for (int showing = 1; showing <= 2; ++showing) {
        const std::size_t before = server.requests().size();
        const Node* shown = show(always);
        EXPECT_TRUE(stepUntil([&] { return server.requests().size() > before && !http::pendingCount(); },
                              kMostSeconds));
        stepFrames(2);
        EXPECT_TRUE(shown->find("defaultImage") && !shown->find("RoundTexture"));
        EXPECT_GT(server.requests().size(), before) << showing;
    }
}

TEST_F(WebPictures, AnAddressReachesOnlyResourcesAndTheCacheFolder) {
    files::write("secret.png", png);
    for (const std::string& address :
         {files::writablePath() + "secret.png", std::string("Default/../Default/Head_Df.png"),
          "x" + server.url("/a.png")}) {
        EXPECT_TRUE(show(address, SpriteUrlNodeKind::Plain)->children().empty()) << address;
    }
    EXPECT_EQ(show("Default/Rect_review.png", SpriteUrlNodeKind::Photo)->getContentSize(), (Size{180, 180}));

    SpriteUrlNode* nameless = show(server.url("/photo"), SpriteUrlNodeKind::Plain);
    nameless->setNeedSize(96, 300);
    stepSeconds(1);
    EXPECT_EQ(nameless->children().at(0)->boxInWorld().size, (Size{96, 96}));
    EXPECT_EQ(server.requests().size(), 1u);
}

// Two players whose head addresses end in the same name, in two runs on one data folder.
TEST_F(WebPictures, EachAddressShowsOnlyItsOwnPictureAlsoInTheNextRun) {
    const std::string other = *files::readResource("Default/Rect_review.png");
    server.setHandler([&](const WebRequest& request) {
        return WebReply{200, request.target.starts_with("/fox/") ? png : other};
    });
    const Size foxSize = textures::load("Default/Head_Df.png")->size();
    const Size otherSize = textures::load("Default/Rect_review.png")->size();
    ASSERT_NE(foxSize, otherSize);
    files::write(files::writablePath() + caches::kPictures + "head_Fox.jpg", other);  // the old name

    for (int run = 0; run < 2; ++run) {
        SpriteUrlNode* fox = show(server.url("/fox/head_Fox.jpg"), SpriteUrlNodeKind::Head);
        SpriteUrlNode* stranger = show(server.url("/stranger/head_Fox.jpg?v=2"), SpriteUrlNodeKind::Head);
        stepSeconds(1);
        EXPECT_EQ(fox->getContentSize(), foxSize) << run;
        EXPECT_EQ(stranger->getContentSize(), otherSize) << run;
        scene->removeAllChildren();
        stepFrames();
        textures::removeUnused();  // as a new process
    }
    EXPECT_EQ(server.requests().size(), 2u);
}

// A stored picture that is no longer taken, as a damaged file or one beyond a newer limit, goes, and the next
// showing fetches it again.
TEST_F(WebPictures, AStoredPictureThatNoLongerDecodesIsFetchedAgainNextTime) {
    const std::string cutShort = png.substr(0, png.size() / 2);  // the header intact
    for (const auto kind : {SpriteUrlNodeKind::RoundHead, SpriteUrlNodeKind::Head}) {
        const std::string url = server.url(format("/stored/%d.png", static_cast<int>(kind)));
        const std::string file = picture_cache::fileOf(url, SpriteUrlNode::getUrlPicName(url));
        ASSERT_TRUE(files::write(file, cutShort));
        const std::size_t asked = server.requests().size();
        show(url, kind);
        stepSeconds(1);
        EXPECT_FALSE(files::fileExists(file));
        EXPECT_EQ(server.requests().size(), asked);

        const Node* again = show(url, kind);
        stepSeconds(1);
        EXPECT_EQ(server.requests().size(), asked + 1);
        EXPECT_TRUE(!again->find("defaultImage") && files::fileExists(file));
    }
}

// A sprite of a stored picture shows its default picture first, while the file is read and measured on the
// background thread, and then its own in the default's place.
TEST_F(WebPictures, AStoredPictureOfASpriteIsReadAside) {
    constexpr const char* kDefault = "Default/Head_Dm.png";
    const std::string url = server.url("/stored/sprite.png");
    ASSERT_TRUE(Image(300, 200, Color::hex(0x00FF00)).savePng(picture_cache::fileOf(url, "sprite.png")));
    const auto sprite = SpriteUrl::create("sprite.png", url, false, kDefault);
    ASSERT_TRUE(sprite);
    scene->addChild(sprite);
    const Size first = sprite->size();
    EXPECT_EQ(first, textures::load(kDefault)->size());
    stepSeconds(1);
    EXPECT_EQ(sprite->size(), (Size{300, 200}));
    EXPECT_NEAR(sprite->boxInParent().size.width, first.width, 0.01f);
    EXPECT_NEAR(sprite->boxInParent().size.height, first.height, 0.01f);
    EXPECT_TRUE(server.requests().empty());

    const std::string file = picture_cache::fileOf(url, "sprite.png");
    EXPECT_FALSE(textures::isCached(file));
    const Node* head = show(url, SpriteUrlNodeKind::Head);
    stepSeconds(1);
    EXPECT_EQ(head->find("defaultImage"), nullptr);
    scene->removeAllChildren();
    stepFrames();
    EXPECT_FALSE(textures::isCached(file));
}

TEST_F(WebPictures, TheWallReportsOnlyTapsOnAHeadAndSlidesOnADrag) {
    const auto panel = make<Node>();
    const auto grid = GridLayer::create({400, 500});
    std::vector<int> tapped;
    grid->SetGridSize({100, 100});
    grid->setClickGridCallBack([&](int id) { tapped.push_back(id); });
    for (PlayerInfo player; player.getPlayerID() < 9; player.setPlayerID(player.getPlayerID() + 1))
        grid->addData(player);
    panel->addChild(grid);
    scene->addChild(panel);
    grid->updataPic();
    EXPECT_EQ(grid->childByTag(104)->position(), (Vec2{237.5f, 443.5f}));

    for (const Vec2 point : {Vec2{237, 443}, {342, 40}, {399, 443}, {132, 340}}) tapAt(point);
    dragFrom({200, 443}, {41, 0});
    stepSeconds(1);
    EXPECT_THAT(tapped, ElementsAre(4));
    EXPECT_EQ(panel->position().x, 50);
}

// What costs a decoder most of the pictures that may come: a stream that inflates far past its last row.
const std::string& costliestPicture() {
    static const std::string bytes = [] {
        const auto& rows = test::pictures::costlyCases();
        const auto row =
            std::ranges::find(rows, "PngInflatingFarPastItsLastRow", &test::pictures::Case::name);
        return row == rows.end() ? std::string() : row->make();
    }();
    return bytes;
}

// Of the background thread's own time: long enough for any file write, far too short for a decode of that
// picture.
constexpr auto kMostWaitForGivenUpWork = std::chrono::milliseconds(500);

// The processor time that the background thread, where pictures are checked, has taken so far.
class BackgroundTime {
public:
    BackgroundTime() {
        runInBackground([this] { pthread_getcpuclockid(pthread_self(), &clock_); });
        test::waitForBackgroundWork();
    }
    std::chrono::nanoseconds now() const {
        timespec now{};
        clock_gettime(clock_, &now);
        return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
    }

private:
    clockid_t clock_{};
};

// Five heads that leave while the first of their costly pictures is checked.
TEST_F(WebPictures, TheCheckOfAPictureWhoseNodeHasGoneStopsAtOnce) {
    constexpr int kHeads = 5;
    const double mostSeconds = 1000 * Stage::get().frameInterval();
    const BackgroundTime background;
    reply = WebReply{.body = costliestPicture()};
    for (int i = 0; i < kHeads; ++i) show(server.url("/costly/" + std::to_string(i) + ".png"));
    stepUntil([&] { return server.requests().size() >= kHeads && http::pendingCount() == 0; }, mostSeconds);
    ASSERT_EQ(http::pendingCount(), 0u);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // into the first decode
    scene->removeAllChildren();
    const auto start = background.now();
    test::waitForBackgroundWork();
    EXPECT_LT(background.now() - start, kMostWaitForGivenUpWork);
}

// Costly pictures that are accepted, whose checks take long: one of many times the good head's bytes, and two
// smaller than the good head below but of millions of pixels. Each is served from one copy.
const std::vector<std::shared_ptr<const std::string>>& costlyAcceptedPictures() {
    static const auto pictures = [] {
        std::vector<std::shared_ptr<const std::string>> made;
        const auto& rows = test::pictures::costlyCases();
        for (const char* name : {"RefinedProgressiveJpegAtTheBounds", "PngOfZeros4096", "Png2047"}) {
            const auto row = std::ranges::find(rows, name, &test::pictures::Case::name);
            made.push_back(
                std::make_shared<const std::string>(row == rows.end() ? std::string() : row->make()));
        }
        return made;
    }();
    return pictures;
}

// The costly heads of a list come first, and their checks take many seconds one after the other. What the
// good head waits for is the work of the background thread, counted in that thread's own time, so that a
// busy machine, which gives the thread less of each second, does not lengthen it.
TEST_F(WebPictures, AGoodHeadShowsWithinThreeSecondsWhateverWaitsToBeCheckedAheadOfIt) {
    constexpr auto kMostWait = std::chrono::seconds(3);
    constexpr double kStopped = 300;  // only a client that stopped takes it
    const BackgroundTime background;
    const std::string good = test::pictures::goodJpeg(320, 320);
    const auto& costly = costlyAcceptedPictures();
    ASSERT_GT(costly[0]->size(), 10 * good.size());
    ASSERT_LT(costly[2]->size(), good.size());
    server.setHandler([&](const WebRequest& request) {
        if (request.target.starts_with("/good/")) return WebReply{.body = good};
        return WebReply{.sharedBody = costly[request.target.back() - '0']};
    });
    for (const int count : {8, 40}) {
        for (int i = 0; i < count; ++i) show(server.url(format("/costly/%d/%d.png?%d", count, i, i % 3)));
        const std::vector<const Node*> heads{show(server.url(format("/good/%d.jpg", count)))};
        const auto start = background.now();
        EXPECT_TRUE(stepUntil([&] { return allShown(heads); }, kStopped)) << count;
        EXPECT_LT(background.now() - start, kMostWait) << count;
        scene->removeAllChildren();
        test::waitForBackgroundWork();
    }
}

// Six costly heads, then a good one, which comes while the first of them is checked and whose own check and
// showing do not wait for it: a check in its turn lets those that would go before it go first in its midst.
// What the good head waits for from the moment that its host serves it is counted in the background thread's
// own time, which the costly checks would take most of if they held it back.
TEST_F(WebPictures, AGoodHeadThatComesWhileACostlyOneIsCheckedIsCheckedAtOnce) {
    constexpr int kCostly = 6;
    constexpr auto kMostWait = std::chrono::milliseconds(250);  // a costly check takes 0.9 s of it or more
    constexpr double kStopped = 300;                            // only a client that stopped takes it
    const BackgroundTime background;
    const std::string good = test::pictures::goodJpeg(320, 320);
    std::optional<std::chrono::nanoseconds> servedAt;
    server.setHandler([&](const WebRequest& request) {
        if (!request.target.starts_with("/good/")) return WebReply{.sharedBody = costlyAcceptedPictures()[0]};
        servedAt = background.now();
        return WebReply{.body = good};
    });
    for (int i = 0; i < kCostly; ++i) show(server.url(format("/costly/%d.jpg", i)));
    const std::vector<const Node*> heads{show(server.url("/good/head.jpg"))};
    EXPECT_TRUE(stepUntil([&] { return allShown(heads); }, kStopped));
    ASSERT_TRUE(servedAt);
    EXPECT_LT(background.now() - *servedAt, kMostWait);
    scene->removeAllChildren();
    test::waitForBackgroundWork();
}

// Pictures wait to be checked while other work is under way, and more work comes.
TEST(PictureCache, TheChecksOfCheaperPicturesGoFirstAndOtherWorkGoesAheadOfThem) {
    using namespace test::pictures;
    const std::pair<std::string, std::string> pictures[] = {
        {"zeros", pngOfZeros(4096, 4096)},  // a few kilobytes for 16 million pixels
        {"nothing known", "garbage"},       // counts as the largest
        {"photo", goodJpeg(640, 480)},
        {"head", goodJpeg(200, 200)},
        {"oversized", withJpegSize(goodJpeg(64, 64), 65500, 65500)},  // refused at once
    };
    std::atomic<bool> isHeld = true;
    std::vector<std::string> order;  // of the background thread until it is idle
    runInBackground([&] {
        while (isHeld) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    for (const auto& [name, bytes] : pictures) {
        const std::string file = files::writablePath() + name;
        ASSERT_TRUE(files::write(file, bytes));
        textures::readInTurn(file, [&order, name] { order.push_back(name); }, {});
    }
    runInBackground([&] { order.push_back("other"); });
    isHeld = false;
    test::waitForBackgroundWork();
    EXPECT_THAT(order, ElementsAre("other", "oversized", "head", "photo", "zeros", "nothing known"));
}

// A long check lets the work asked for in its course that would go before it run in its midst: other work and
// cheaper checks, and no costlier one; what runs so lets nothing run in its own midst.
TEST(PictureCache, ALongCheckLetsWhatWouldGoBeforeItRunInItsMidst) {
    std::atomic<bool> isUnderWay = false;
    std::atomic<bool> isAsked = false;
    std::vector<std::string> ended;  // of the background thread until it is idle
    bool nested = true;
    const auto weighing = [](std::size_t cost) { return [cost] { return cost; }; };
    runInBackgroundByCost(weighing(1000), [&] {
        isUnderWay = true;
        while (!isAsked) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        EXPECT_TRUE(letEarlierWorkGoFirst());
        EXPECT_FALSE(letEarlierWorkGoFirst()) << "nothing more";
        ended.push_back("long");
    });
    while (!isUnderWay) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_FALSE(letEarlierWorkGoFirst()) << "not on the background thread";
    runInBackgroundByCost(weighing(5000), [&] { ended.push_back("costlier"); });
    runInBackgroundByCost(weighing(10), [&] {
        runInBackground([&] { ended.push_back("asked in the midst"); });
        nested = letEarlierWorkGoFirst();
        ended.push_back("cheaper");
    });
    runInBackground([&] { ended.push_back("other"); });
    isAsked = true;
    test::waitForBackgroundWork();
    EXPECT_THAT(ended, ElementsAre("other", "cheaper", "asked in the midst", "long", "costlier"));
    EXPECT_FALSE(nested);
}

// Eight downloads of that picture wait to be checked as the game closes.
TEST(PictureCache, ClosingWaitsForNoDecodeAndLeavesNoPartOfADownload) {
    constexpr int kDownloads = 8;
    caches::createAll();
    const BackgroundTime background;
    const std::string folder = files::writablePath() + caches::kPictures;
    int answered = 0;
    AbandonableWork work;
    for (int i = 0; i < kDownloads; ++i) {
        const std::string download = folder + "download-" + std::to_string(i);
        ASSERT_TRUE(files::write(download, costliestPicture()));
        picture_cache::store(
            folder + std::to_string(i) + ".png", {.succeeded = true, .status = 200, .bodyFile = download},
            test::pictures::kHeadSide, work.flag(), [&](auto picture) { answered += !picture; });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // into the first decode
    const auto start = background.now();
    finishBackgroundWork();
    EXPECT_LT(background.now() - start, kMostWaitForGivenUpWork);
    stepFrames();
    EXPECT_EQ(answered, kDownloads);
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST(TimerNode, RunsItsActionOnlyWhileOnScreenAndThenGoes) {
    Scene* scene = runEmptyScene();
    int ends = 0;
    const auto stopwatch = TimerNode::createTimer(TimerNode::kMillisecondsUp, 0);
    const auto removed = TimerNode::createTimer(TimerNode::kSecondsDown, 1, [&] { ends += 10; });
    for (Node* timer :
         {stopwatch, removed, TimerNode::createTimer(TimerNode::kSecondsDown, 3, [&] { ++ends; })})
        scene->addChild(timer);
    removed->removeFromParent();
    scene->addChild(removed);
    stepSeconds(2.9);
    EXPECT_EQ(ends, 0);
    stepSeconds(0.2);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(scene->children().size(), 1u);
    EXPECT_EQ(stopwatch->getTimer_s(), 186 * 16);
}

}  // namespace
