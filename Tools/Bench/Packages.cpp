// The rows of what the game server sends: the costliest package that is read, and long texts from outside.

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Classes/Client/LandProtocol.h"
#include "Classes/Engine/Json/Json.h"
#include "Classes/Network/Connection/OnlineConnection.h"
#include "Classes/Network/Connection/pkg_decode.h"
#include "Classes/Network/Connection/pkg_helper.h"
#include "Platform/Base/Log.h"
#include "Platform/Base/Utf8.h"
#include "Tools/Bench/Rows.h"

using namespace platform;

namespace bench {

namespace {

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

void throwUnlessConnected(const std::string& what) {
    if (OnlineConnection::getInstance()->get_state() != ConnectState::Connected)
        throw std::runtime_error("the link was lost on " + what);
}

constexpr std::size_t kSpareValues = 8, kSpareBytes = 64 << 10;

// A push that nothing handles, enciphered beforehand as the server sends it.
std::string encipheredPush(const std::string& body) {
    constexpr int kId = 1;
    return format("VK5 PUSH 1.0\next-data:0\nid:%d\nname:room_padding\ntype:1\nuid:0\n\n", kId) +
           pkg_helper::encrpy_data(body, kId) + "\n";
}

// A body of as many values as may be read, on a line nearly as long as any that is read: an object of
// distinct members, the slowest such body to parse. It is enciphered beforehand and sent in pieces, so that
// only the client's memory grows. The row fails unless the package is read with the link kept.
PackageCost costOfTheLargestPackage(FrameMeter& meter) {
    constexpr std::size_t kMembers = pkg_decode::kMostValues - kSpareValues;
    constexpr std::size_t kMemberBytes = (pkg_decode::kLongestPart - kSpareBytes) / kMembers;
    constexpr std::size_t kKeyBytes = kMemberBytes - std::string_view(R"("":0,)").size();
    Play& play = meter.play();
    std::string wire;
    {
        Json::Value body(Json::objectValue);
        while (body.size() < kMembers) {
            std::string key = format("%010u", body.size());
            key.resize(kKeyBytes, 'k');
            body[key] = 0;
        }
        wire = encipheredPush(json::compact(body));
    }
    resetPeakMemory();
    const double before = ownPeakMegabytes();
    const Frames frames = meter.measure([&] {
        sendAsTheLinkTakes(play, wire);
        play.sleep(1);
    });
    const double growth = ownPeakMegabytes() - before;
    throwUnlessConnected("the costliest package");
    return {frames.percentile(&FrameCost::cpuMs, 100), growth};
}

// An array of that many numbers.
std::string arrayOf(std::size_t count, const std::string& number) {
    std::string body = "[" + number;
    body.reserve(count * (number.size() + 1) + 1);
    for (std::size_t more = 1; more < count; ++more) body += "," + number;
    return body + "]";
}

struct NumberFrames {
    double longMs = 0;       // of 65,400 numbers of 122 digits, a line of about 8 MB, which is dropped
    double costliestMs = 0;  // of as many numbers as may be read, each the longest fraction that is read
};

// The worst frames while two lines of numbers arrive, one after the other; the second holds numbers among
// the costliest to convert. The rows fail unless the link is kept.
NumberFrames framesOfLinesOfNumbers(FrameMeter& meter) {
    constexpr std::size_t kLongNumbers = 65'400, kLongDigits = 122;
    constexpr std::string_view kCostliestRead = "-1.23456789012345670e-308";
    static_assert(kCostliestRead.size() == pkg_decode::kLongestNumber);
    Play& play = meter.play();
    const auto worstFrame = [&](const std::string& wire) {
        const Frames frames = meter.measure([&] {
            sendAsTheLinkTakes(play, wire);
            play.sleep(1);
        });
        return frames.percentile(&FrameCost::cpuMs, 100);
    };
    const NumberFrames worst{
        .longMs = worstFrame(encipheredPush(arrayOf(kLongNumbers, std::string(kLongDigits, '7')))),
        .costliestMs = worstFrame(
            encipheredPush(arrayOf(pkg_decode::kMostValues - kSpareValues, std::string(kCostliestRead)))),
    };
    throwUnlessConnected("the lines of numbers");
    return worst;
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
    throwUnlessConnected("the long texts");
    return {frames.percentile(&FrameCost::cpuMs, 100), ownPeakMegabytes() - peakBefore};
}

}  // namespace

void packageRows(FrameMeter& meter) {
    Play& play = meter.play();
    measureRows(play,
                {{"worst frame while the costliest package that is read arrives", 250, "ms"},
                 {"memory that package adds to the peak", 64, "MB"}},
                [&] {
                    const PackageCost package = costOfTheLargestPackage(meter);
                    return std::vector<Measured>{package.frameMs, package.growthMegabytes};
                });
    measureRows(
        play,
        {{"worst frame while a line of 65,400 numbers of 122 digits arrives", 250, "ms"},
         {"worst frame while a line of the most and costliest numbers that are read arrives", 250, "ms"}},
        [&] {
            const NumberFrames numbers = framesOfLinesOfNumbers(meter);
            return std::vector<Measured>{numbers.longMs, numbers.costliestMs};
        });
    // In a process of its own, whose resident peak is the lobby's until then.
    measureRows({{"worst frame showing a card and a message whose texts from outside fill a line of 1 MiB",
                  100, "ms"},
                 {"growth of the resident peak while they show", 64, "MB"}},
                [] {
                    const ProcessFigures texts = bestOfRuns(1, "bench", kLongTextsOption);
                    return std::vector<Measured>{texts.firstNumber, texts.printedNumber};
                });
}

// Its figures on two lines, after the lobby.
void measureLongTexts() {
    FrameMeter meter;
    meter.play().loginAsGuest();
    const LongTextFigures texts = longTextsFromOutside(meter);
    std::printf("%.2f\n%.2f\n", texts.worstMs, texts.growthMegabytes);
    std::fflush(stdout);
}

}  // namespace bench
