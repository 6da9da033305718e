/*
 * Turns measurements into rows of a table, each compared with its target, and counts the misses
 * that decide the program's exit status. measureRows takes a group's steps once through take, then
 * passes each value to report, or each row to miss if the steps failed. The overload with a Play
 * first brings the client back to the lobby and then lets the failure go on to the plain one. The
 * remaining functions bring the client or the practice server to a state that rows start from.
 */
#include "Tools/Bench/Rows.h"

#include <cstdio>
#include <stdexcept>

#include "Classes/Engine/SceneSystem/SceneSystem.h"
#include "Platform/Base/Log.h"

using namespace platform;

namespace bench {

namespace {

int missed = 0;

void printRow(const Figure& figure, const std::string& value, const std::string& verdict) {
    std::printf("%-66s %8s %-2s  target %7.2f  %s\n", figure.name.c_str(), value.c_str(), figure.unit,
                figure.target, verdict.c_str());
    // Shows the row at once even when the output is a pipe or a file, as the next row may take
    // minutes.
    std::fflush(stdout);
}

void miss(const Figure& figure, const std::string& why) {
    ++missed;
    printRow(figure, "-", "MISS: " + why);
}

// Gives the values, or else says what kept the steps from giving them.
std::vector<Measured> take(const std::vector<Figure>& figures,
                           const std::function<std::vector<Measured>()>& measure, std::string& problem) {
    try {
        std::vector<Measured> values = measure();
        // measureRows pairs values with figures by index, so a group with too few or too many
        // values is missed as a whole.
        if (values.size() == figures.size()) return values;
        problem = "the steps gave " + std::to_string(values.size()) + " values for " +
                  std::to_string(figures.size()) + " rows";
    } catch (const std::exception& error) {
        problem = error.what();
    }
    return {};
}

// After steps that could not be taken, wherever they left the client: in the lobby, at full speed, and with
// what the server had prepared for requests that never came forgotten.
void comeBack(Play& play) {
    play.limitSpeed(0);
    play.server.forgetAnswers();
    try {
        backToLobby(play);
    } catch (const std::exception& error) {
        // Not thrown on, as this runs while another failure is being handled, and that one is to
        // be reported.
        std::printf("bench: the lobby did not come back: %s\n", error.what());
    }
}

}  // namespace

void report(const Figure& figure, const Measured& measured) {
    // The value is compared unrounded: 16.004 against 16 prints as 16.00 and still misses, while
    // exactly 16 is met.
    const bool met = measured.value <= figure.target;
    missed += !met;
    printRow(measured.detail.empty()
                 ? figure
                 : Figure{figure.name + " (" + measured.detail + ")", figure.target, figure.unit},
             format("%.2f", measured.value), met ? "ok" : "MISS");
}

void measureRows(const std::vector<Figure>& figures, const std::function<std::vector<Measured>()>& measure) {
    std::string problem;
    const std::vector<Measured> values = take(figures, measure, problem);
    for (std::size_t i = 0; i < figures.size(); ++i) {
        if (problem.empty()) {
            report(figures[i], values[i]);
        } else {
            miss(figures[i], problem);
        }
    }
}

void measureRows(Play& play, const std::vector<Figure>& figures,
                 const std::function<std::vector<Measured>()>& measure) {
    measureRows(figures, [&] {
        try {
            return measure();
        } catch (...) {
            // Done inside the wrapped steps, so the client is back before the misses are printed.
            // A wrong number of values throws nothing here and so leaves the client where it is.
            comeBack(play);
            throw;
        }
    });
}

int misses() {
    return missed;
}

void countMiss() {
    ++missed;
}

void backToLobby(Play& play) {
    // The way through the settings makes sure that the lobby is left, and its pop-ups closed, even
    // if it was the screen already showing.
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

// Counts the node itself and goes through hidden nodes too, unlike a search by path.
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
        // The list never holds a null pointer. The accounts stay the server's.
        if (!players.back()) throw std::runtime_error("a computer player without an account");
    }
    return players;
}

}  // namespace bench
