#pragma once

#include <cstdlib>

// The long trials are short by default. POKER_SOAK is the size of a run, in the unit that each trial names;
// POKER_SOAK_SEED gives another run.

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
