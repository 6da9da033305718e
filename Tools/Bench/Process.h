#pragma once

#include <string>
#include <vector>

// What a run of another program took. It prints a line at its first frame, and may then print a number.
struct ProcessFigures {
    double firstFrameMs = 0;
    double printedNumber = 0;
    double peakMegabytes = 0;
};

// The run with the quickest start. The program is one of those beside this one.
ProcessFigures bestOfRuns(int runs, const std::string& program, const std::string& argument = {});

double ownPeakMegabytes();
// The process's resident peak is set back to what it holds now, which this gives, in KB.
long resetResidentPeakKb();
long residentPeakKb();
