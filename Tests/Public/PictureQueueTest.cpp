// The picture queue at random: mixes of hosts, good and bad, on links from a slow mobile one to a fast one
// and on links whose rate changes, against a plain queue that downloads five at a time in the order of asking
// and keeps each slot until its download ends. The hosts send by the client's clock, so that what is measured
// is the client's time, whatever a busy machine takes of the real one.
//
// POKER_SOAK: mixes, 2 by default. POKER_SOAK_SEED: the first mix's seed; each mix has a seed of its own,
// which a failure names, and which POKER_SOAK=1 POKER_SOAK_SEED=it runs alone.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <numeric>
#include <random>

#include "Classes/Engine/Tools/CacheFolders.h"
#include "Classes/Public/Pictures/PictureCache.h"
#include "Classes/Public/Pictures/SpriteUrlNode.h"
#include "Platform/Base/Log.h"
#include "Platform/Net/Http.h"
#include "Platform/Storage/Files.h"
#include "Tests/Support/Frames.h"
#include "Tests/Support/Pictures.h"
#include "Tests/Support/SoakSize.h"
#include "Tests/Support/WebServer.h"

using namespace platform;
using namespace test;

namespace {

// The good ones first: each of their heads must be stored.
enum class Host {
    Ranges,
    NoRanges,
    RangesWithoutValidator,
    SlowToAnswer,          // the first connection
    SlowOnEachConnection,  // every connection
    Busy,                  // 503 with a Retry-After at first
    Trickles,
    Stalls,
    BurstThenSilent,
};
constexpr int kGoodHosts = 6;
constexpr int kHosts = 9;
constexpr const char* kHostNames[kHosts] = {"ranges",
                                            "no ranges",
                                            "ranges without a validator",
                                            "slow to answer",
                                            "slow on each connection",
                                            "busy",
                                            "trickles",
                                            "stalls",
                                            "burst then silent"};

constexpr std::size_t kAtOnce = 5;
constexpr auto kAnswerDelay = std::chrono::milliseconds(2500);
constexpr std::size_t kBadBody = 40 << 10;
constexpr std::size_t kBurstBody = 60 << 10;
constexpr std::size_t kBurst = 20 << 10;
constexpr double kSlowestLink = 3e3;
constexpr double kFastestLink = 200e3;
// How long no good head may be held back behind a host that trickles or is silent.
constexpr double kMostHeldBack = 15;

struct Head {
    Host host = Host::Ranges;
    std::string body;
    std::size_t bytesPerSecond = 0;  // of one that trickles
    std::size_t stallAfter = 0;      // of one that stalls, or of a burst
    bool offersRanges = false;       // of a bad one
    int retryAfter = 0;              // seconds, of a busy one

    bool isGood() const { return static_cast<int>(host) < kGoodHosts; }

    // What its host keeps a good head waiting, whatever the link.
    double ownDelay() const {
        if (host == Host::SlowToAnswer || host == Host::SlowOnEachConnection)
            return std::chrono::duration<double>(kAnswerDelay).count();
        return host == Host::Busy ? retryAfter : 0;
    }

    // What the link carries of a bad host's body at its first connection, as fast as it can, before anything
    // can tell it from a good one.
    std::size_t burstBytes() const { return isGood() || host == Host::Trickles ? 0 : stallAfter; }

    // What the link carries of its first answer, until anything can tell a bad host from a good one: the
    // answer's head (the status line, the connection's end and the length, and the lines of ranges and of
    // the version where the host offers ranges), and a good head's body or a bad one's burst. A busy host's
    // first answer is a head alone; the body of a good one comes after it, in an answer of its own.
    std::size_t firstBytes() const {
        constexpr std::size_t kHeadLines = 60;
        constexpr std::size_t kRangesLine = 22;
        constexpr std::size_t kVersionLine = 26;
        constexpr std::size_t kRetryLine = 16;
        const bool badRanged = offersRanges && (host == Host::Trickles || host == Host::Stalls);
        const bool ranged = host == Host::Ranges || host == Host::RangesWithoutValidator || badRanged;
        const bool versioned = host == Host::Ranges || badRanged;
        std::size_t bytes = kHeadLines + (ranged ? kRangesLine : 0) + (versioned ? kVersionLine : 0);
        if (host == Host::Busy) bytes += kRetryLine + kHeadLines;
        return bytes + (isGood() ? body.size() : burstBytes());
    }

    WebReply reply(std::size_t request) const {
        using std::chrono::milliseconds;
        switch (host) {
            case Host::Ranges: return {.body = body, .offersRanges = true};
            case Host::NoRanges: return {.body = body};
            case Host::RangesWithoutValidator:
                return {.body = body, .offersRanges = true, .namesNoVersion = true};
            case Host::SlowToAnswer:
                return {.body = body, .answerDelay = request == 1 ? kAnswerDelay : milliseconds(0)};
            case Host::SlowOnEachConnection: return {.body = body, .answerDelay = kAnswerDelay};
            case Host::Busy:
                if (request == 1)
                    return {.status = 503, .headers = format("Retry-After: %d\r\n", retryAfter)};
                return {.body = body};
            case Host::Trickles:
                return {.body = body, .bytesPerSecond = bytesPerSecond, .offersRanges = offersRanges};
            case Host::Stalls: return {.body = body, .stallAfter = stallAfter, .offersRanges = offersRanges};
            case Host::BurstThenSilent: return {.body = body, .stallAfter = stallAfter};
        }
        return {};
    }
};

struct Mix {
    unsigned seed = 0;
    double link = 0;  // bytes a second
    double laterLink = 0;
    double changeAt = std::numeric_limits<double>::infinity();  // seconds
    std::vector<Head> heads;

    double slowestLink() const { return std::min(link, laterLink); }

    // From the start, for the link to carry so many bytes.
    double linkSeconds(double bytes) const {
        const double before = link * changeAt;
        return bytes <= before ? bytes / link : changeAt + (bytes - before) / laterLink;
    }

    std::string describe() const {
        std::string text = format("seed %u: %.0f B/s", seed, link);
        if (laterLink != link) text += format(", %.0f B/s from %.1f s", laterLink, changeAt);
        for (const Head& head : heads)
            text += format("\n  %s, %zu bytes", kHostNames[static_cast<int>(head.host)], head.body.size());
        return text;
    }
};

Mix randomMix(unsigned seed) {
    std::mt19937 random(seed);
    const auto uniform = [&](double least, double most) {
        return std::uniform_real_distribution(least, most)(random);
    };
    const auto logUniform = [&](double least, double most) {
        return std::exp(uniform(std::log(least), std::log(most)));
    };
    const auto pick = [&](int least, int most) { return std::uniform_int_distribution(least, most)(random); };

    Mix mix{.seed = seed, .link = logUniform(kSlowestLink, kFastestLink)};
    mix.laterLink = mix.link;
    if (pick(0, 2) == 0) {
        mix.laterLink = std::clamp(mix.link * logUniform(0.1, 10), kSlowestLink, kFastestLink);
        mix.changeAt = uniform(2, 8);
    }
    const int good = pick(6, 12);
    const int bad = pick(0, 8);
    // The good heads take the link from 6 to 12 seconds at its slowest; a pixel of noise takes 4 bytes.
    const double meanBytes = mix.slowestLink() * uniform(6, 12) / good;
    std::vector<Head> goodHeads;
    for (int i = 0; i < good; ++i) {
        const double bytes = meanBytes * uniform(0.5, 1.5);
        goodHeads.push_back(
            {.host = static_cast<Host>(pick(0, kGoodHosts - 1)),
             .body = test::pictures::noisePng(std::max(8, static_cast<int>(std::sqrt(bytes / 4)))),
             .retryAfter = pick(1, 3)});
    }
    std::vector<Head> badHeads;
    for (int i = 0; i < bad; ++i) {
        const auto host = static_cast<Host>(pick(kGoodHosts, kHosts - 1));
        // Trickling at a tenth of a share of the slowest link or less, but above the low-speed limit.
        const double trickle = std::max(150.0, mix.slowestLink() / kAtOnce / 10);
        badHeads.push_back(
            {.host = host,
             .body = std::string(host == Host::BurstThenSilent ? kBurstBody : kBadBody, 'x'),
             .bytesPerSecond = static_cast<std::size_t>(uniform(150, trickle)),
             .stallAfter = host == Host::BurstThenSilent
                               ? kBurst
                               : static_cast<std::size_t>(pick(0, static_cast<int>(kBadBody / 2))),
             .offersRanges = pick(0, 1) == 1});
    }
    // Half the mixes put the bad hosts first, the others anywhere.
    if (pick(0, 1) == 0) {
        mix.heads = std::move(badHeads);
        mix.heads.insert(mix.heads.end(), goodHeads.begin(), goodHeads.end());
    } else {
        mix.heads = std::move(goodHeads);
        mix.heads.insert(mix.heads.end(), badHeads.begin(), badHeads.end());
        std::ranges::shuffle(mix.heads, random);
    }
    return mix;
}

// One server for each head, as each is of a host of its own, all on the client's one link.
class Hosts {
public:
    explicit Hosts(const Mix& mix) {
        for (const Head& head : mix.heads) {
            auto server = std::make_unique<WebServer>();
            server->setHandler([&head, &host = *server](const WebRequest&) {
                return std::optional(head.reply(host.requests().size()));
            });
            servers_.push_back(std::move(server));
        }
    }

    std::string url(std::size_t head, const char* run) const {
        return servers_.at(head)->url(format("/%s/%zu.png", run, head));
    }

private:
    std::vector<std::unique_ptr<WebServer>> servers_;
};

// Frames no faster than real time, on the link as the mix says, which may change on the way.
class Run : public RealTimeFrames {
public:
    explicit Run(const Mix& mix)
        : RealTimeFrames([&mix](double seconds) {
              if (seconds >= mix.changeAt) WebServer::shareLink(static_cast<std::size_t>(mix.laterLink));
          }) {
        WebServer::shareLink(static_cast<std::size_t>(mix.link));
    }
};

constexpr double kNotYet = RealTimeFrames::kNotYet;

bool allGoodDone(const Mix& mix, const std::vector<double>& seconds) {
    for (std::size_t i = 0; i < mix.heads.size(); ++i) {
        if (mix.heads[i].isGood() && seconds[i] == kNotYet) return false;
    }
    return true;
}

// The client's seconds from the start until each head was stored and shown; kNotYet for those that were not.
std::vector<double> queueSeconds(const Mix& mix, double mostSeconds) {
    Scene* scene = runEmptyScene();
    const Hosts hosts(mix);
    std::vector<const Node*> nodes;
    for (std::size_t i = 0; i < mix.heads.size(); ++i) {
        const auto node =
            SpriteUrlNode::create("", hosts.url(i, "queue"), false, SpriteUrlNodeKind::RoundHead);
        scene->addChild(node);
        nodes.push_back(node);
    }
    const std::vector<double> shown = Run(mix).untilEachHas(
        nodes, "RoundTexture", [&](const std::vector<double>& seconds) { return allGoodDone(mix, seconds); },
        mostSeconds);
    scene->removeAllChildren();
    stepFrames();
    http::cancelAll();
    return shown;
}

// The plain queue: five downloads at once in the order of asking, each in its slot until it is answered.
std::vector<double> plainQueueSeconds(const Mix& mix, double mostSeconds) {
    const Hosts hosts(mix);
    std::vector<double> stored(mix.heads.size(), kNotYet);
    std::size_t next = 0;
    std::size_t running = 0;
    Run run(mix);
    run.stepUntil(
        [&] {
            for (; running < kAtOnce && next < mix.heads.size(); ++next, ++running) {
                const std::size_t head = next;
                http::download(
                    hosts.url(head, "plain"), files::writablePath() + format("plain-%zu.", head),
                    [&, head](const http::Response& response) {
                        --running;
                        if (response.ok()) stored[head] = run.seconds();
                        if (!response.bodyFile.empty()) std::remove(response.bodyFile.c_str());
                    },
                    picture_cache::kDownloadTimeLimits);
            }
            return allGoodDone(mix, stored);
        },
        mostSeconds);
    http::cancelAll();
    return stored;
}

std::vector<double> ofGoodHeads(const Mix& mix, const std::vector<double>& seconds) {
    std::vector<double> good;
    for (std::size_t i = 0; i < mix.heads.size(); ++i) {
        if (mix.heads[i].isGood()) good.push_back(seconds[i]);
    }
    return good;
}

double mean(const std::vector<double>& values) {
    return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

// The bounds, for the good heads: each is stored; the first about as soon as by the plain queue, or within
// the time that a bad host may hold one back; all of them as soon on the whole as by the plain queue, the
// last about as soon as the link and the hosts allow; and none is held back behind a host that trickles or is
// silent for long, against an ideal queue that carries only what no queue can leave out.
void expectWithinBounds(const Mix& mix) {
    // Long enough for the plain queue behind any bad hosts: three attempts of each, of the low-speed time.
    constexpr double mostSeconds = 240;
    const std::vector<double> plain = plainQueueSeconds(mix, mostSeconds);
    const std::vector<double> queued = queueSeconds(mix, mostSeconds);
    std::string name = mix.describe();
    name += "\n  stored, by the queue and the plain queue:";
    for (std::size_t i = 0; i < mix.heads.size(); ++i) name += format(" %.1f/%.1f", queued[i], plain[i]);
    const std::vector<double> good = ofGoodHeads(mix, queued);
    const std::vector<double> plainGood = ofGoodHeads(mix, plain);
    ASSERT_EQ(std::ranges::count(plainGood, kNotYet), 0) << "the plain queue, " << name;
    ASSERT_EQ(std::ranges::count(good, kNotYet), 0) << name;

    EXPECT_LT(std::ranges::min(good), std::max(1.5 * std::ranges::min(plainGood), kMostHeldBack))
        << name << "\n  plain queue's first " << std::ranges::min(plainGood);
    EXPECT_LT(mean(good), 1.1 * mean(plainGood)) << name << "\n  plain queue's mean " << mean(plainGood);

    double bytes = 0;
    double longestOwn = 0;
    for (const Head& head : mix.heads) {
        bytes += static_cast<double>(head.burstBytes());
        if (!head.isGood()) continue;
        bytes += static_cast<double>(head.body.size());
        longestOwn =
            std::max(longestOwn, head.ownDelay() + static_cast<double>(head.body.size()) / mix.slowestLink());
    }
    // Where hosts keep their heads waiting, or bad hosts come first, no queue of five may reach what the link
    // and the hosts allow: then the plain queue is what the last is weighed against.
    const double ideal = std::max(mix.linkSeconds(bytes), longestOwn);
    EXPECT_LT(std::ranges::max(good), 1.1 * std::max(ideal, std::ranges::max(plainGood)))
        << name << "\n  ideal " << ideal << ", plain queue's last " << std::ranges::max(plainGood);

    // The ideal queue here knows nothing of the hosts in advance, and asks in the same order, five at a time;
    // but it sees each host for what it is as soon as anything could show it, and carries nothing that it
    // need not. Until then a host takes the link as a good one would: one that sends a burst, or a part, and
    // falls silent looks like a good one until it stops, and no queue can leave that out: weighed against the
    // good heads alone, a head behind such bursts would count them as time that it was held back, though no
    // queue could have spared it that. So the ideal carries the first answer of every host that it asks
    // (`firstBytes`), and no more of a bad one: it is set aside at once, and its later attempts wait until
    // the good heads are stored. Each answer that sends shares the link evenly with the others, so that the
    // bytes it has carried when each ends do not depend on its rate: those of a link of one byte a second
    // give the times on the mix's link, however that changes. A host that keeps its head waiting holds back
    // that head alone: the link carries the others meanwhile.
    std::vector<std::size_t> firstBytes;
    for (const Head& head : mix.heads) firstBytes.push_back(head.firstBytes());
    const std::vector<double> carried = firstComeSecondsOnALink(firstBytes, 1);
    // No good head is held back for long behind the bad ones: against the ideal, less what its own host kept
    // it waiting.
    for (std::size_t i = 0; i < mix.heads.size(); ++i) {
        if (!mix.heads[i].isGood()) continue;
        const double inOrder = mix.linkSeconds(carried[i]);
        EXPECT_LT(queued[i] - inOrder - mix.heads[i].ownDelay(), kMostHeldBack)
            << name << "\n  head " << i << ", " << queued[i] << " s, ideal " << inOrder << " s";
    }
}

TEST(PictureQueue, AtRandomMixesOfHostsAndLinksItKeepsThePlainQueuesBoundsAndHoldsNoGoodHeadBackLong) {
    caches::createAll();
    WebServer::paceByClientClock();
    const int mixes = soakSize(2);
    for (int i = 0; i < mixes && !testing::Test::HasFatalFailure(); ++i) {
        const unsigned seed = soakSeed() + static_cast<unsigned>(i);
        SCOPED_TRACE(format("seed %u", seed));
        expectWithinBounds(randomMix(seed));
    }
}

}  // namespace
