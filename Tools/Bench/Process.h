#pragma once

#include <string>
#include <vector>

// What a run of another program took. It prints a line at its first frame, which may start with a number, and
// may then print a number.
struct ProcessFigures {
    double firstFrameMs = 0;
    double firstNumber = 0;  // of the first line
    double printedNumber = 0;
    double peakMegabytes = 0;
};

// The run with the quickest start. The program is one of those beside this one.
ProcessFigures bestOfRuns(int runs, const std::string& program, const std::string& argument = {});

double ownPeakMegabytes();
// Makes the peak what the process holds now, so that what a later step adds to it shows.
void resetPeakMemory();
