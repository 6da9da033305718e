// The rows of the table and of the lobby's screens: start, frames, draw calls and memory.

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "Classes/AppDelegate.h"
#include "Classes/Engine/SceneSystem/SceneSystem.h"
#include "Tools/Bench/Rows.h"

using namespace platform;

namespace bench {

namespace {

// How much longer than bare the client may take from its process's start to its first frame: what the game
// loads beyond bare that its first frame needs, with room to spare.
constexpr double kFirstFrameToBare = 1.3;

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
    // The table is set up before the measuring starts, so the frames are those of the tap, the
    // change of screen and the second after it.
    return meter.measure([&] {
        play.tap("playPanel");
        play.waitScreen(SceneId::HoldemTable);
        play.sleep(1);
    });
}

// Looks at the table once a second of client time and checks for the user where that is possible.
// Otherwise the turn is left to run.
Frames playHands(FrameMeter& meter, int seconds) {
    Play& play = meter.play();
    return meter.measure([&] {
        for (int second = 0; second < seconds; ++second) {
            const auto table = play.server.table(play.server.userRoom());
            // The button is sought first because a tap on a path with nothing visible throws,
            // which would miss the whole group.
            if (table->seatToAct == table->userSeat && play.find("B_Check")) play.tap("B_Check");
            play.sleep(1);
        }
    });
}

}  // namespace

// The order of the groups matters: the second logs in, and those after it start from the lobby
// this leads to.
void tableRows(FrameMeter& meter, const ProcessFigures& bare, int runs, bool quick) {
    // The client here takes no part, so no Play is passed. With a bare start of 200 ms the target
    // is 260 ms.
    measureRows({{"process start to first frame", kFirstFrameToBare * bare.firstFrameMs, "ms"}}, [&] {
        return std::vector<Measured>{bestOfRuns(runs, "bench", kFirstFrameOption).firstFrameMs};
    });

    Play& play = meter.play();
    measureRows(play, {{"draw calls a frame, lobby", 40, ""}}, [&] {
        play.loginAsGuest();
        const Frames lobby = meter.measure([&] { play.sleep(1); });
        return std::vector<Measured>{lobby.percentile(&FrameCost::drawCalls, 100)};
    });
    // Shared by the two groups below: entering the table is noted in the first, the lobby's
    // screens in the second, which reports the worst of them all.
    std::pair<double, std::string> worstEntry;
    const auto noteEntry = [&](const Frames& frames, const std::string& name) {
        // Pairs compare by cost first, so {7, "activity_list"} replaces {5, "table"}; the name
        // decides only between equal costs.
        worstEntry = std::max(worstEntry, {frames.percentile(&FrameCost::cpuMs, 100), name});
    };
    // One visit to the table gives all four values, which must be returned in the order of these
    // figures.
    measureRows(play,
                {{"CPU a frame at a full table, before the GPU, 99th percentile", 1, "ms"},
                 {"draw calls a frame, table", 40, ""},
                 {"a whole frame at that table with no GPU, median", 1.5 * bare.printedNumber, "ms"},
                 {"peak memory at the table", bare.peakMegabytes + 60, "MB"}},
                [&] {
                    noteEntry(sitAtFullTable(meter), "table");
                    const Frames table = playHands(meter, quick ? 25 : 120);
                    // Read before leaving the table, since loading the lobby again could raise the
                    // peak.
                    const double peak = ownPeakMegabytes();
                    backToLobby(play);
                    return std::vector<Measured>{table.percentile(&FrameCost::cpuMs, 99),
                                                 table.percentile(&FrameCost::drawCalls, 100),
                                                 table.percentile(&FrameCost::wholeMs, 50), peak};
                });
    measureRows(play, {{"worst frame on entering, before the GPU", 16, "ms"}}, [&] {
        for (const char* button : kLobbyButtons) {
            noteEntry(open(meter, button), button);
            backToLobby(play);
        }
        // The name goes along as the detail, which report adds to the row's name in brackets.
        return std::vector<Measured>{{worstEntry.first, worstEntry.second}};
    });
}

void drawFirstFrame() {
    Driver driver;
    driver.launch(AppDelegate::kDesignSize);
    driver.frame();
    driver.draw();
    // Waits until OpenGL has carried out the drawing, so that the line below is not printed too
    // early.
    glFinish();
    std::puts("first frame");
    // Without this the line would stay in the buffer of a pipe until the process ends, and the
    // start would seem longer.
    std::fflush(stdout);
}

}  // namespace bench
