#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <string>

#include "Tests/Play/Play.h"
#include "Tests/Support/SoakSize.h"

// These tests are short by default. The long runs, each by its own --gtest_filter:
//     POKER_SOAK=1000 build/checked/bin/soak-tests --gtest_filter='ManyHands.*'

// Runs the steps as a program of their own, with the test's writable path. True when it ended well.
// Only before the test's own process has launched the client.
inline bool inOwnProcess(const std::function<void()>& steps) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        EXPECT_NO_THROW(steps());
        std::fflush(nullptr);
        _exit(testing::Test::HasFailure());
    }
    int status = 0;
    return waitpid(child, &status, 0) == child && status == 0;
}

// The hands dealt at the user's tables, which must end, whatever the user did there. note() goes into the
// server's outgoing filter.
class DealtHands {
public:
    explicit DealtHands(Play& play) : play_(play) {}

    void note(const practice::Received& package) {
        if (package.name != "room_game_start") return;
        const int room = play_.server.userRoom();
        if (const auto table = play_.server.table(room)) toFinish_[room] = table->handsFinished + 1;
    }

    // Lets the time pass until each of them has been paid out.
    void expectEnded() {
        // A seat whose player is away plays two turns by the time-out; nobody confirms the animations.
        constexpr double kLongestHand = 180;
        for (const auto& [room, hands] : toFinish_) {
            EXPECT_NO_THROW(play_.until([&] { return play_.server.table(room)->handsFinished >= hands; },
                                        "the end of the hand in room " + std::to_string(room), kLongestHand));
        }
        toFinish_.clear();
    }

private:
    Play& play_;
    std::map<int, int> toFinish_;  // by room: the hands finished there once the last hand dealt has ended
};
