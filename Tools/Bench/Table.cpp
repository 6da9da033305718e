// The rows of the table and of the lobby's screens: start, frames, draw calls and memory.

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstdio>
#include <utility>

#include "Classes/AppDelegate.h"
#include "Classes/Engine/SceneSystem/SceneSystem.h"
#include "Tools/Bench/Rows.h"

using namespace platform;

namespace bench {

namespace {

// Each is opened with its button in the lobby.
constexpr const char* kLobbyButtons[] = {"MainScene_huanzhuo",    "MainScene_haoyou",  "MainScene_youjian",
                                         "MainScene_paihangbang", "MainScene_rongyao", "MainScene_shangcheng",
                                         "MainScene_shezhi",      "MainScene_wanjia",  "activity_list"};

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

}  // namespace

void tableRows(FrameMeter& meter, const ProcessFigures& bare, int runs, bool quick) {
    report("process start to first frame", bestOfRuns(runs, "bench", kFirstFrameOption).firstFrameMs,
           1.5 * bare.firstFrameMs, "ms");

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

}  // namespace bench
