/*
 * Feeds the client a notice answer of a little over 15 MB and bounds the time, the memory and the
 * log space that it costs on the way to the login screen.
 */
#include <chrono>

#include "Platform/Storage/Files.h"
#include "Tests/Play/Lobby/Steps.h"
#include "Tests/Support/Memory.h"

using namespace platform;

namespace {

constexpr std::size_t kHugeAnswerBytes = 15 << 20;

// Lists within lists, as costly to parse as JSON gets.
std::string hugeNotice() {
    // Three bytes make one more empty array, about 5.2 million in all. The closing "[]" follows
    // the last comma, so the text stays valid JSON.
    std::string text = R"({"notice": [)";
    while (text.size() < kHugeAnswerBytes) text += "[],";
    return text + R"([]], "v": "Huge", "serverIP": "127.0.0.2", "trackingIP": ""})";
}

TEST(NoticeService, AHugeAnswerIsRefusedAtOnceAndKeptOutOfTheLog) {
    const auto started = std::chrono::steady_clock::now();
    Play play;
    play.server.answerWeb("/tessiva/notice", 200, hugeNotice());
    // Read after the answer is built, so that building it does not count as the client's growth.
    const long peakBefore = test::peakMegabytes();
    reachLogin(play);
    play.sleep(0.5);
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - started;

    EXPECT_LT(seconds.count(), 8);
    EXPECT_LT(test::peakMegabytes() - peakBefore, 200);
    EXPECT_EQ(play.text("txt_Msg"), "");
    EXPECT_EQ(play.text("login_version").find("Huge"), std::string::npos);
    EXPECT_LT(files::read("log.log").value_or("").size(), 1u << 20);
}

}  // namespace
