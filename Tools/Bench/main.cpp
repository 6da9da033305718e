// Measures the client against its targets. Usage: bench [--quick]

#include <GLES2/gl2.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <numeric>
#include <utility>

#include "Classes/AppDelegate.h"
#include "Classes/Client/LandProtocol.h"
#include "Classes/Client/Records/ChatRecords.h"
#include "Classes/Client/Records/ShownTexts.h"
#include "Classes/Engine/Json/Json.h"
#include "Classes/Engine/SceneSystem/SceneSystem.h"
#include "Classes/Network/Connection/OnlineConnection.h"
#include "Classes/Network/Connection/pkg_decode.h"
#include "Classes/Network/Connection/pkg_helper.h"
#include "Classes/Public/Pictures/PictureCache.h"
#include "Classes/Public/Pictures/SpriteUrlNode.h"
#include "Platform/Base/Log.h"
#include "Platform/Base/MainThread.h"
#include "Platform/Base/Utf8.h"
#include "Platform/Render/Image.h"
#include "Platform/Scene/Stage.h"
#include "Platform/Storage/Files.h"
#include "Tests/Support/Pictures.h"
#include "Tests/Support/WebServer.h"
#include "Tools/Bench/FrameMeter.h"
#include "Tools/Bench/Process.h"

using namespace platform;

namespace {

constexpr const char* kFirstFrameOption = "--first-frame";  // for the run that the benchmark starts itself
constexpr double kNotMet = std::numeric_limits<double>::infinity();  // for a row whose step failed
constexpr const char* kLongTextsOption = "--long-texts";             // likewise, in a process of its own
constexpr const char* kFastStreamOption = "--fast-stream";           // and so is this

// Each is opened with its button in the lobby.
constexpr const char* kLobbyButtons[] = {"MainScene_huanzhuo",    "MainScene_haoyou",  "MainScene_youjian",
                                         "MainScene_paihangbang", "MainScene_rongyao", "MainScene_shangcheng",
                                         "MainScene_shezhi",      "MainScene_wanjia",  "activity_list"};

int misses = 0;

void report(const std::string& figure, double value, double target, const char* unit) {
    misses += value > target;
    std::printf("%-66s %8.2f %-2s  target %7.2f  %s\n", figure.c_str(), value, unit, target,
                value > target ? "MISS" : "ok");
    std::fflush(stdout);
}

// Leaving a screen also closes its pop-ups.
void backToLobby(Play& play) {
    for (const SceneId id : {SceneId::Settings, SceneId::Lobby}) {
        screens().ChangeSceneById(id);
        play.waitScreen(id);
    }
    play.settle();
}

Frames open(FrameMeter& meter, const std::string& button) {
    return meter.measure([&] {
        meter.play().tap(button);
        meter.play().sleep(0.8);
    });
}

Json::Value longList(int length) {
    Json::Value rows(Json::arrayValue);
    for (int i = 1; i <= length; ++i) {
        Json::Value& row = rows.append({});
        row["idBgt"] = row["playerID"] = row["ranking"] = row["rankingData"] = i;
        row["PlayerName"] = row["playerName"] = "Player " + std::to_string(i);
    }
    Json::Value result;
    result["frd"] = result["ranks"] = rows;
    result["frdCount"] = result["maxFrd"] = length;
    result["type"] = 1;
    result["func"] = "find_frd_img";
    return result;
}

// How much more a frame costs with 200 rows than with 20, after paging towards the end.
double growthOfList(FrameMeter& meter, const char* button, const char* request, Vec2 swipe) {
    constexpr int kSwipes = 40;
    Play& play = meter.play();
    const auto frameCost = [&](int length) {
        play.server.answerNext(request, longList(length));
        play.tap(button);
        play.settle();
        for (int i = 0; i < kSwipes; ++i)
            play.dragFrom(AppDelegate::kDesignSize.center() - swipe / 2, swipe), play.sleep(1);
        const Frames frames = meter.measure([&] { play.sleep(0.5); });
        backToLobby(play);
        return frames.percentile(&FrameCost::cpuMs, 50);
    };
    const double shortList = frameCost(20);
    return frameCost(200) / shortList;
}

// Gives the frames of entering the table.
Frames sitAtFullTable(FrameMeter& meter) {
    constexpr practice::Chips kStack = 20'000;
    practice::TableSetup setup;
    for (int seat = 1; seat < setup.seats; ++seat)
        setup.computers.push_back({seat, kStack, practice::Style::AlwaysCalls, ""});
    Play& play = meter.play();
    play.server.setUpTable(setup);
    return meter.measure([&] {
        play.tap("playPanel");
        play.waitScreen(SceneId::HoldemTable);
        play.sleep(1);
    });
}

int countNamed(const Node& node, const std::string& name) {
    int count = node.name() == name;
    for (const Node* child : node.children()) count += countNamed(*child, name);
    return count;
}

// Sets up a full table of computers that always fold, and gives its players' accounts, the user's first.
std::vector<practice::Account*> fullTableOfFolders(Play& play) {
    practice::TableSetup setup;
    for (int seat = 1; seat < setup.seats; ++seat)
        setup.computers.push_back({seat, 20'000, practice::Style::AlwaysFolds, ""});
    const int room = play.server.setUpTable(setup);
    std::vector<practice::Account*> players{&play.server.user()};
    const practice::TableView table = *play.server.table(room);
    for (const auto& seat : table.seats) {
        if (!seat.playerId) continue;
        players.push_back(play.server.account(seat.playerId));
        if (!players.back()) throw std::runtime_error("a computer player without an account");
    }
    return players;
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
    const auto headsShown = [] {
        const Scene* screen = Stage::get().runningScene();
        return screen ? countNamed(*screen, "RoundTexture") : 0;
    };
    const Frames frames = meter.measure([&] {
        play.tap("playPanel");
        play.waitScreen(SceneId::HoldemTable);
        play.until([&] { return headsShown() >= static_cast<int>(players.size()); }, "the heads", 120);
        play.sleep(0.5);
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
        play.tap("playPanel");
        play.waitScreen(SceneId::HoldemTable);
        play.until(
            [&] {
                const Scene* screen = Stage::get().runningScene();
                const int heads = screen ? countNamed(*screen, "defaultImage") : 0;
                return heads >= static_cast<int>(players.size()) && isBackgroundIdle();
            },
            "the stored heads");
        play.sleep(0.5);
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
        play.tap("playPanel");
        play.waitScreen(SceneId::HoldemTable);
        play.until(
            [&] {
                const Scene* screen = Stage::get().runningScene();
                const int heads = screen ? countNamed(*screen, "RoundTexture") : 0;
                return heads >= static_cast<int>(players.size()) && isBackgroundIdle();
            },
            "the largest heads", 120);
        play.sleep(0.5);
    });
    return ownPeakMegabytes() - before;
}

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

// The costliest pictures that a download from outside may be, each decoded as a head is, the fastest of
// some runs: the longest of them, and its name.
std::pair<double, std::string> longestDecode(int runs) {
    using Clock = std::chrono::steady_clock;
    std::vector<test::pictures::Case> costly = test::pictures::costlyCases();
    costly.push_back(
        {"PngOfEmptyBlocksAmongItsRows", ".png", false, &test::pictures::pngOfEmptyBlocksAmongItsRows});
    std::pair<double, std::string> longest;
    for (const test::pictures::Case& row : costly) {
        const std::string bytes = row.make();
        double fastest = std::numeric_limits<double>::max();
        for (int run = 0; run < runs; ++run) {
            const auto start = Clock::now();
            Image::decode(bytes, {.keptSide = test::pictures::kHeadSide});
            fastest =
                std::min(fastest, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        longest = std::max(longest, {fastest, row.name});
    }
    return longest;
}

Frames playHands(FrameMeter& meter, int seconds) {
    Play& play = meter.play();
    return meter.measure([&] {
        for (int second = 0; second < seconds; ++second) {
            const auto table = play.server.table(play.server.userRoom());
            if (table->seatToAct == table->userSeat && play.find("B_Check")) play.tap("B_Check");
            play.sleep(1);
        }
    });
}

// Each other player at the table says a text of the ideographs that follow `next`, which no text had before:
// one more than shows, so that each is cut, and then `tail`.
void everyoneSays(Play& play, int room, char32_t& next, const std::string& tail = {}) {
    const practice::TableView table = *play.server.table(room);
    for (const auto& seat : table.seats) {
        if (!seat.playerId || seat.playerId == play.server.user().id) continue;
        std::string text;
        for (std::size_t i = 0; i <= kLongestChatText; ++i) utf8::append(text, next++);
        Json::Value chat;
        chat["suceess"] = true;
        chat["type"] = 2;
        chat["uid"] = seat.playerId;
        chat["msg"] = text + tail;
        play.server.push("room_chat", chat);
    }
}

struct ChatFrames {
    double longest = 0;    // while the longest texts that show keep coming, every frame counted
    double megabytes = 0;  // once texts of a megabyte have been laid out
};

// At a full table, with the chat panel closed and then open: rounds of the longest texts that show, each of
// characters that no other text has, and then a text of a megabyte from every other player. Opening the panel
// counts, with the first showing of the records that came while it was closed. The long text is as long as
// a chat package may be, in letters that take a byte each on the wire.
ChatFrames worstFramesOfLongChat(FrameMeter& meter) {
    constexpr int kRounds = 8;
    constexpr double kRoundSeconds = 1.5, kLayingOutSeconds = 2, kShowingSeconds = 3;
    constexpr std::size_t kLongText = 60'000;
    Play& play = meter.play();
    practice::TableSetup setup;
    for (int seat = 1; seat < setup.seats; ++seat)
        setup.computers.push_back({seat, 20'000, practice::Style::AlwaysFolds, ""});
    const int room = play.server.setUpTable(setup);
    play.tap("playPanel");
    play.waitScreen(SceneId::HoldemTable);
    play.settle();

    char32_t next = U'\u4E00';
    const std::string megabyte(kLongText, 'w');
    ChatFrames worst;
    const auto note = [](double& figure, const Frames& frames) {
        figure = std::max(figure, frames.percentile(&FrameCost::cpuMs, 100));
    };
    for (const bool panelOpen : {false, true}) {
        note(worst.longest, meter.measure([&] {
            if (panelOpen) play.tap("B_SnsMsg");
            for (int i = 0; i < kRounds; ++i) {
                everyoneSays(play, room, next);
                play.sleep(kRoundSeconds);
            }
        }));
        meter.measure([&] {
            everyoneSays(play, room, next, megabyte);
            play.sleep(kLayingOutSeconds);
        });
        note(worst.megabytes, meter.measure([&] { play.sleep(kShowingSeconds); }));
    }
    backToLobby(play);
    return worst;
}

// Emoji of every kind, none alike: hands in each skin tone, flags, families, symbols that a variation
// selector makes emoji, keycaps and faces.
std::vector<std::string> emojiOfEveryKind() {
    constexpr char32_t kJoiner = U'\u200D', kAsEmoji = U'\uFE0F', kKeycap = U'\u20E3';
    constexpr char32_t kMan = U'\U0001F468', kWoman = U'\U0001F469', kGirl = U'\U0001F467',
                       kBoy = U'\U0001F466';
    std::vector<std::string> clusters;
    const auto add = [&](std::initializer_list<char32_t> characters) {
        std::string cluster;
        for (const char32_t character : characters) utf8::append(cluster, character);
        clusters.push_back(cluster);
    };
    for (char32_t hand = U'\U0001F44A'; hand <= U'\U0001F450'; ++hand) {
        for (char32_t tone = U'\U0001F3FB'; tone <= U'\U0001F3FF'; ++tone) add({hand, tone});
    }
    for (const char* country :
         {"TH", "US", "GB", "FR", "DE", "JP", "CN", "IN", "BR", "IT", "ES", "CA", "AU", "KR"}) {
        const auto letter = [](char code) { return static_cast<char32_t>(U'\U0001F1E6' + (code - 'A')); };
        add({letter(country[0]), letter(country[1])});
    }
    for (const char32_t parent : {kMan, kWoman}) {
        for (const char32_t child : {kGirl, kBoy}) {
            add({parent, kJoiner, child});
            add({kMan, kJoiner, kWoman, kJoiner, child});
            add({parent, kJoiner, parent, kJoiner, child, kJoiner, child});
        }
    }
    for (const char32_t symbol : {U'\u2764', U'\u263A', U'\u270C', U'\u2600', U'\u2708', U'\u260E'})
        add({symbol, kAsEmoji});
    for (char32_t digit = U'0'; digit <= U'9'; ++digit) add({digit, kAsEmoji, kKeycap});
    for (char32_t face = U'\U0001F600'; face <= U'\U0001F64F'; ++face) add({face});
    return clusters;
}

struct ChatLoad {
    double longest = 0;  // ms
    double drawCalls = 0;
};

enum class ChatIn { Emoji, Ideographs };

// At a full table whose players have emoji in their names, with the chat panel closed and then open: rounds
// in which every other player says as many emoji as a chat text shows, taken in turn from those of every
// kind, and one says 60 different ones that those lack. In ideographs, each name and text shows as many
// characters, a new ideograph in place of each emoji.
ChatLoad worstFramesOfEmojiChat(FrameMeter& meter, ChatIn script) {
    constexpr int kRounds = 4;
    constexpr double kRoundSeconds = 1.5;
    constexpr std::size_t kDistinct = 60;
    Play& play = meter.play();
    const std::vector<std::string> kinds = emojiOfEveryKind();
    char32_t nextIdeograph = U'\u4E00';
    const auto shown = [&](const std::string& emoji) {
        if (script == ChatIn::Emoji) return emoji;
        std::string ideograph;
        utf8::append(ideograph, nextIdeograph++);
        return ideograph;
    };
    const std::vector<practice::Account*> players = fullTableOfFolders(play);
    for (std::size_t i = 1; i < players.size(); ++i)
        players[i]->name = "Ann " + shown(kinds[i * 7]) + shown(kinds[i * 11]);
    play.tap("playPanel");
    play.waitScreen(SceneId::HoldemTable);
    play.settle();

    const int room = play.server.userRoom();
    std::size_t next = 0;
    const auto say = [&](int playerId, const std::string& text) {
        Json::Value chat;
        chat["suceess"] = true;
        chat["type"] = 2;
        chat["uid"] = playerId;
        chat["msg"] = text;
        play.server.push("room_chat", chat);
    };
    const auto round = [&] {
        const practice::TableView table = *play.server.table(room);
        bool first = true;
        for (const auto& seat : table.seats) {
            if (!seat.playerId || seat.playerId == play.server.user().id) continue;
            std::string text;
            if (std::exchange(first, false)) {
                for (char32_t other = U'\U0001F300'; other < U'\U0001F300' + kDistinct; ++other) {
                    std::string emoji;
                    utf8::append(emoji, other);
                    text += shown(emoji);
                }
            } else {
                for (std::size_t length = 0;
                     length + utf8::length(kinds[next % kinds.size()]) <= kLongestChatText; ++next) {
                    length += utf8::length(kinds[next % kinds.size()]);
                    text += shown(kinds[next % kinds.size()]);
                }
            }
            say(seat.playerId, text);
        }
    };
    ChatLoad worst;
    for (const bool panelOpen : {false, true}) {
        const Frames frames = meter.measure([&] {
            if (panelOpen) play.tap("B_SnsMsg");
            for (int i = 0; i < kRounds; ++i) {
                round();
                play.sleep(kRoundSeconds);
            }
        });
        worst.longest = std::max(worst.longest, frames.percentile(&FrameCost::cpuMs, 100));
        worst.drawCalls = std::max(worst.drawCalls, frames.percentile(&FrameCost::drawCalls, 100));
    }
    backToLobby(play);
    return worst;
}

struct PackageCost {
    double frameMs = 0;
    double growthMegabytes = 0;
};

// Sends the bytes a piece at a time, as fast as the link takes them, so that the server holds little of them.
void sendAsTheLinkTakes(Play& play, const std::string& bytes) {
    constexpr std::size_t kPiece = 256 << 10;
    std::size_t sent = 0;
    play.until(
        [&] {
            if (sent < bytes.size() && play.server.allSent()) {
                play.server.sendRaw(bytes.substr(sent, kPiece));
                sent += kPiece;
            }
            return sent >= bytes.size();
        },
        "the bytes to be sent");
}

// A body of as many values as may be read, on a line nearly as long as any that is read: an object of
// distinct members, the slowest such body to parse. It is enciphered beforehand and sent in pieces, so that
// only the client's memory grows. The row fails unless the package is read with the link kept.
PackageCost costOfTheLargestPackage(FrameMeter& meter) {
    constexpr std::size_t kSpareValues = 8, kSpareBytes = 64 << 10;
    constexpr std::size_t kMembers = pkg_decode::kMostValues - kSpareValues;
    constexpr std::size_t kMemberBytes = (pkg_decode::kLongestPart - kSpareBytes) / kMembers;
    constexpr std::size_t kKeyBytes = kMemberBytes - std::string_view(R"("":0,)").size();
    constexpr int kId = 1;
    Play& play = meter.play();
    std::string wire;
    {
        Json::Value body(Json::objectValue);
        while (body.size() < kMembers) {
            std::string key = format("%010u", body.size());
            key.resize(kKeyBytes, 'k');
            body[key] = 0;
        }
        wire = format("VK5 PUSH 1.0\next-data:0\nid:%d\nname:room_padding\ntype:1\nuid:0\n\n", kId) +
               pkg_helper::encrpy_data(json::compact(body), kId) + "\n";
    }
    resetPeakMemory();
    const double before = ownPeakMegabytes();
    const Frames frames = meter.measure([&] {
        sendAsTheLinkTakes(play, wire);
        play.sleep(1);
    });
    const double growth = ownPeakMegabytes() - before;
    if (OnlineConnection::getInstance()->get_state() != ConnectState::Connected) return {kNotMet, kNotMet};
    return {frames.percentile(&FrameCost::cpuMs, 100), growth};
}

// A mail list of about 1 MiB: mails in Thai whose title and text are as long as they show.
Json::Value mailListOfAMegabyte() {
    std::string title, text;
    for (std::size_t i = 0; i < kLongestTitle; ++i) utf8::append(title, U'\u0E01' + i % 46);
    for (std::size_t i = 0; i < kLongestMessage; ++i) utf8::append(text, U'\u0E01' + i % 46);
    Json::Value result;
    Json::Value& list = result["list"] = Json::arrayValue;
    while (json::compact(result).size() < (1 << 20)) {
        Json::Value& mail = list.append({});
        mail["id"] = list.size();
        mail["msgType"] = 0;
        mail["title"] = title;
        mail["contxt"] = text;
        mail["time"] = "2026-01-01 12:00:00";
    }
    return result;
}

// How much the resident peak grows over a minute in which the server sends mail lists of about 1 MiB as fast
// as the link takes them, from the lobby's. The row fails unless the link is kept.
double residentGrowthOverAFastStream(FrameMeter& meter) {
    constexpr int kFrames = 60 * 60;
    Play& play = meter.play();
    const Json::Value mails = mailListOfAMegabyte();
    resetPeakMemory();
    const double before = ownPeakMegabytes();
    int frame = 0;
    meter.measure([&] {
        play.until(
            [&] {
                if (play.server.allSent()) play.server.respond("player_announcement", mails);
                return ++frame >= kFrames;
            },
            "a minute of the stream", 2 * kFrames / 60.0);
    });
    const double growth = ownPeakMegabytes() - before;
    if (OnlineConnection::getInstance()->get_state() != ConnectState::Connected) return kNotMet;
    return growth;
}

struct LongTextFigures {
    double worstMs = 0;
    double growthMegabytes = 0;  // of the resident peak
};

// Another player's card whose name, address and signature fill most of a line of 1 MiB, and a system message
// whose title is 20,000 different ideographs and whose text fills half such a line, each opened from the
// lobby and shown for a while; what the longest line that is read costs has a row of its own. The row fails
// unless both are read with the link kept.
LongTextFigures longTextsFromOutside(FrameMeter& meter) {
    constexpr std::size_t kLine = 1 << 20;
    constexpr std::size_t kEachOfThree = kLine / 4, kOne = kLine / 2;
    constexpr char32_t kIdeographs = 20'000;
    Play& play = meter.play();
    std::string quarter, half, ideographs;
    while (quarter.size() < kEachOfThree) quarter += "Everybody wins tonight! ";
    while (half.size() < kOne) half += "Everybody wins tonight! ";
    for (char32_t character = U'\u4E00'; character < U'\u4E00' + kIdeographs; ++character)
        utf8::append(ideographs, character);
    practice::Account& other =
        *play.server.account(LandProtocol::getInstance()->getPlayerInfo().at(0).getPlayerID());
    const practice::Account kept = other;
    other.name = other.signature = other.address = quarter;
    std::vector<practice::Mail>& mail = play.server.user().mail;
    const std::vector<practice::Mail> keptMail = mail;
    practice::Mail note = *std::ranges::find(mail, practice::Mail::Kind::System, &practice::Mail::kind);
    note.title = ideographs;
    note.text = half;
    mail = {note};

    const double peakBefore = ownPeakMegabytes();
    Frames frames = meter.measure([&] {
        play.tap("#1000/#100");
        play.sleep(2);
    });
    backToLobby(play);
    const Frames message = meter.measure([&] {
        play.tap("MainScene_youjian");
        play.sleep(1);
        play.tap("Msg_bt_SysMsg");
        play.sleep(1);
        play.tap("msg_bt_xiangxi");
        play.sleep(2);
    });
    frames.insert(frames.end(), message.begin(), message.end());
    backToLobby(play);
    other.name = kept.name;
    other.signature = kept.signature;
    other.address = kept.address;
    mail = keptMail;
    if (OnlineConnection::getInstance()->get_state() != ConnectState::Connected) return {kNotMet, kNotMet};
    return {frames.percentile(&FrameCost::cpuMs, 100), ownPeakMegabytes() - peakBefore};
}

void runAll(bool quick) {
    const int runs = quick ? 2 : 5;
    const ProcessFigures bare = bestOfRuns(runs, "bench-bare");
    std::printf("bare: %.2f ms a frame, %.0f ms to its first frame, %.0f MB\n", bare.printedNumber,
                bare.firstFrameMs, bare.peakMegabytes);
    report("process start to first frame", bestOfRuns(runs, "bench", kFirstFrameOption).firstFrameMs,
           1.5 * bare.firstFrameMs, "ms");

    FrameMeter meter;
    Play& play = meter.play();
    play.loginAsGuest();
    const Frames lobby = meter.measure([&] { play.sleep(1); });
    report("draw calls a frame, lobby", lobby.percentile(&FrameCost::drawCalls, 100), 40, "");
    std::pair<double, std::string> worstEntry;
    const auto noteEntry = [&](const Frames& frames, const std::string& name) {
        worstEntry = std::max(worstEntry, {frames.percentile(&FrameCost::cpuMs, 100), name});
    };
    noteEntry(sitAtFullTable(meter), "table");
    const Frames table = playHands(meter, quick ? 25 : 120);
    report("CPU a frame at a full table, before the GPU, 99th percentile",
           table.percentile(&FrameCost::cpuMs, 99), 1, "ms");
    report("draw calls a frame, table", table.percentile(&FrameCost::drawCalls, 100), 40, "");
    report("a whole frame at that table with no GPU, median", table.percentile(&FrameCost::wholeMs, 50),
           1.5 * bare.printedNumber, "ms");
    report("peak memory at the table", ownPeakMegabytes(), bare.peakMegabytes + 60, "MB");

    backToLobby(play);
    for (const char* button : kLobbyButtons) {
        noteEntry(open(meter, button), button);
        backToLobby(play);
    }
    report("worst frame on entering, before the GPU (" + worstEntry.second + ")", worstEntry.first, 16, "ms");
    report("a frame's CPU with 200 friends against 20",
           growthOfList(meter, "MainScene_haoyou", "find_frd_img", {-400, 0}), 2, "x");
    report("a frame's CPU with 200 board rows against 20",
           growthOfList(meter, "MainScene_paihangbang", "rank_list", {0, 250}), 2, "x");
    backToLobby(play);
    report("worst frame while nine heads of 4096 x 4096 arrive, before the GPU",
           worstFrameWhileLargeHeadsArrive(meter), 100, "ms");
    backToLobby(play);
    report(
        "worst frame entering a table whose nine stored heads are the costliest pictures that are accepted",
        worstFrameEnteringATableOfStoredCostlyHeads(meter), 16, "ms");
    backToLobby(play);
    report("growth of the resident peak while nine heads of 16 MiB arrive that each take the most memory",
           residentGrowthWhileTheLargestDecodesArrive(meter), 64, "MB");
    backToLobby(play);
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
    const ChatFrames chat = worstFramesOfLongChat(meter);
    report(
        "worst frame at a full table whose chat shows the longest messages allowed, of distinct characters",
        chat.longest, 16, "ms");
    report("worst frame at a full table once every other player's longest chat text, of 60 KB, is laid out",
           chat.megabytes, 16, "ms");
    const ChatLoad emoji = worstFramesOfEmojiChat(meter, ChatIn::Emoji);
    const ChatLoad ideographs = worstFramesOfEmojiChat(meter, ChatIn::Ideographs);
    report(
        "worst frame at a full table whose players all chat in emoji of every kind, one in 60 different ones",
        emoji.longest, 16, "ms");
    report("most draw calls a frame at that table, against the same chat in ideographs",
           emoji.drawCalls / ideographs.drawCalls, 1.25, "x");
    const PackageCost package = costOfTheLargestPackage(meter);
    report("worst frame while the costliest package that is read arrives", package.frameMs, 250, "ms");
    report("memory that package adds to the peak", package.growthMegabytes, 64, "MB");
    // In a process of its own, whose resident peak is the lobby's until then.
    report("growth of the resident peak over a minute of mail lists of 1 MiB sent as fast as they go",
           bestOfRuns(1, "bench", kFastStreamOption).firstNumber, 64, "MB");
    // In a process of its own, whose resident peak is the lobby's until then.
    const ProcessFigures texts = bestOfRuns(1, "bench", kLongTextsOption);
    report("worst frame showing a card and a message whose texts from outside fill a line of 1 MiB",
           texts.firstNumber, 100, "ms");
    report("growth of the resident peak while they show", texts.printedNumber, 64, "MB");
    const auto [decodeMs, picture] = longestDecode(runs);
    report("longest decode of a picture from outside, as a head (" + picture + ")", decodeMs, 1000, "ms");
}

// Its figures on two lines, after the lobby.
void measureLongTexts() {
    FrameMeter meter;
    meter.play().loginAsGuest();
    const LongTextFigures texts = longTextsFromOutside(meter);
    std::printf("%.2f\n%.2f\n", texts.worstMs, texts.growthMegabytes);
    std::fflush(stdout);
}

// Its figure on a line, after the lobby.
void measureFastStream() {
    FrameMeter meter;
    meter.play().loginAsGuest();
    std::printf("%.2f\n", residentGrowthOverAFastStream(meter));
    std::fflush(stdout);
}

void drawFirstFrame() {
    Driver driver;
    driver.launch(AppDelegate::kDesignSize);
    driver.frame();
    driver.draw();
    glFinish();
    std::puts("first frame");
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string option = argc == 2 ? argv[1] : "";
    if (argc > 1 && option != "--quick" && option != kFirstFrameOption && option != kLongTextsOption &&
        option != kFastStreamOption) {
        std::fputs("usage: bench [--quick]\n", stderr);
        return 2;
    }
    setLogEcho(false);
    std::string folder = "/tmp/poker-bench-XXXXXX";
    try {
        if (!mkdtemp(folder.data()) || !files::setWritablePath(folder))
            throw std::runtime_error("no temporary folder");
        if (option == kFirstFrameOption) {
            drawFirstFrame();
        } else if (option == kLongTextsOption) {
            measureLongTexts();
        } else if (option == kFastStreamOption) {
            measureFastStream();
        } else {
            runAll(option == "--quick");
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench: %s\n", error.what());
        ++misses;
    }
    files::removeFolder(folder);
    return misses == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
