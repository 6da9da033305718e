#pragma once

// What the benchmark's rows share: how a figure is reported, the steps that rows of several kinds take, and
// the rows of each kind, each kind in a file of its own.

#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "Tools/Bench/FrameMeter.h"
#include "Tools/Bench/Process.h"

namespace bench {

inline constexpr double kNotMet = std::numeric_limits<double>::infinity();  // for a decode that gave nothing

// The runs that the benchmark starts of itself, each in a process of its own.
inline constexpr const char* kFirstFrameOption = "--first-frame";
inline constexpr const char* kLongTextsOption = "--long-texts";
inline constexpr const char* kFastStreamOption = "--fast-stream";

// One row of the table, before it is measured.
struct Figure {
    std::string name;
    double target = 0;
    const char* unit = "";
};

// What was measured for a figure, and what its name is to add, such as which screen it was.
struct Measured {
    Measured(double value, std::string detail = {}) : value(value), detail(std::move(detail)) {}
    double value;
    std::string detail;
};

void report(const Figure& figure, const Measured& measured);
// Takes the steps that measure these figures, which give one value each, in their order, and reports them. A
// step that cannot be taken misses each of them with what happened; the client is then taken back to the
// lobby, so that the rows after them are measured still.
void measureRows(Play& play, const std::vector<Figure>& figures,
                 const std::function<std::vector<Measured>()>& measure);
// The same, for rows that take no steps of the client in this process.
void measureRows(const std::vector<Figure>& figures, const std::function<std::vector<Measured>()>& measure);
int misses();
// Counts a step that failed outside every row as a miss.
void countMiss();

// Leaving a screen also closes its pop-ups.
void backToLobby(Play& play);
Frames open(FrameMeter& meter, const std::string& button);
int countNamed(const platform::Node& node, const std::string& name);
// Sets up a full table of computers that always fold, and gives its players' accounts, the user's first.
std::vector<practice::Account*> fullTableOfFolders(Play& play);

// The rows, by kind. `runs` is how often a figure that varies from run to run is taken, the best counting.
void tableRows(FrameMeter& meter, const ProcessFigures& bare, int runs, bool quick);
void listRows(FrameMeter& meter);
void pictureRows(FrameMeter& meter, int runs);
void linkRows(FrameMeter& meter);
void chatRows(FrameMeter& meter);
void fieldRows(FrameMeter& meter);
void packageRows(FrameMeter& meter);
void streamRows();

// What the runs of their own measure, printed for the run that started them.
void drawFirstFrame();
void measureLongTexts();
void measureFastStream();

}  // namespace bench
