// The rows of a fast stream: what the client holds while the server sends as fast as the link takes.

#include <cstdio>
#include <stdexcept>
#include <vector>

#include "Classes/Client/Records/ShownTexts.h"
#include "Classes/Engine/Json/Json.h"
#include "Classes/Network/Connection/OnlineConnection.h"
#include "Platform/Base/Utf8.h"
#include "Tools/Bench/Rows.h"

using namespace platform;

namespace bench {

namespace {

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
    if (OnlineConnection::getInstance()->get_state() != ConnectState::Connected)
        throw std::runtime_error("the link was lost on the stream");
    return growth;
}

}  // namespace

void streamRows() {
    // In a process of its own, whose resident peak is the lobby's until then.
    measureRows({{"growth of the resident peak over a minute of mail lists of 1 MiB sent as fast as they go",
                  64, "MB"}},
                [] { return std::vector<Measured>{bestOfRuns(1, "bench", kFastStreamOption).firstNumber}; });
}

// Its figure on a line, after the lobby.
void measureFastStream() {
    FrameMeter meter;
    meter.play().loginAsGuest();
    std::printf("%.2f\n", residentGrowthOverAFastStream(meter));
    std::fflush(stdout);
}

}  // namespace bench
