#pragma once

// What the benchmark's rows share: how a figure is reported, the steps that rows of several kinds take, and
// the rows of each kind, each kind in a file of its own.

#include <limits>
#include <string>
#include <vector>

#include "Tools/Bench/FrameMeter.h"
#include "Tools/Bench/Process.h"

namespace bench {

inline constexpr double kNotMet = std::numeric_limits<double>::infinity();  // for a row whose step failed

// The runs that the benchmark starts of itself, each in a process of its own.
inline constexpr const char* kFirstFrameOption = "--first-frame";
inline constexpr const char* kLongTextsOption = "--long-texts";
inline constexpr const char* kFastStreamOption = "--fast-stream";

void report(const std::string& figure, double value, double target, const char* unit);
int misses();
// Counts a step that failed as a missed row.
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
