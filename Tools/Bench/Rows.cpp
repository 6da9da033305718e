#include "Tools/Bench/Rows.h"

#include <cstdio>
#include <stdexcept>

#include "Classes/Engine/SceneSystem/SceneSystem.h"

using namespace platform;

namespace bench {

namespace {
int missed = 0;
}  // namespace

void report(const std::string& figure, double value, double target, const char* unit) {
    missed += value > target;
    std::printf("%-66s %8.2f %-2s  target %7.2f  %s\n", figure.c_str(), value, unit, target,
                value > target ? "MISS" : "ok");
    std::fflush(stdout);
}

int misses() {
    return missed;
}

void countMiss() {
    ++missed;
}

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

int countNamed(const Node& node, const std::string& name) {
    int count = node.name() == name;
    for (const Node* child : node.children()) count += countNamed(*child, name);
    return count;
}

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

}  // namespace bench
