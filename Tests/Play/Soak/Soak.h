#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>

// These tests are short by default. The long runs, each by its own --gtest_filter:
//     POKER_SOAK=1000 build/checked/bin/soak-tests --gtest_filter='ManyHands.*'
// POKER_SOAK is the size of the run, in the unit that each test names. POKER_SOAK_SEED gives another run.

inline int numberFromEnvironment(const char* name, int usual) {
    const char* text = std::getenv(name);
    return text ? std::atoi(text) : usual;
}

inline int soakSize(int usual) {
    return numberFromEnvironment("POKER_SOAK", usual);
}

inline unsigned soakSeed() {
    return numberFromEnvironment("POKER_SOAK_SEED", 1);
}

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
