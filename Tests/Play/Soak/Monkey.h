#pragma once

#include <map>
#include <random>
#include <set>

#include "Tests/Play/Play.h"

// A player who taps, drags, types and switches away at random. It prefers the controls that it has tried
// least, so it finds its own way into every screen and pop-up.
class Monkey {
public:
    Monkey(Play& play, unsigned seed);

    void step();
    // Using only controls that close, cancel or log in, reaches a lobby whose buttons answer.
    bool findsTheWayHome();

    const std::set<SceneId>& screensSeen() const { return screensSeen_; }
    std::size_t controlsTried() const { return tries_.size(); }

private:
    struct Control {
        std::string path;  // the screen, the parent and the control
        platform::Vec2 center;
    };

    static std::vector<Control> uncoveredControls();
    int below(int limit) { return static_cast<int>(dice_() % limit); }
    platform::Vec2 anywhere();
    platform::Vec2 onAControl();
    void pressAKey();
    void switchAway();
    void tryAWayOut();
    bool lobbyAnswers();

    Play& play_;
    std::mt19937 dice_;
    std::map<std::string, int> tries_;
    std::set<SceneId> screensSeen_;
};
