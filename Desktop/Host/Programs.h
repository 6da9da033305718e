#pragma once

#include <functional>
#include <string>
#include <vector>

namespace desktop {

// Gets what the program printed, or the empty text if it failed.
using ProgramResult = std::function<void(const std::string& output)>;

// Starts a program of the PATH, without a shell and without waiting. False when there is no such program.
// `onEnd` runs on the main thread.
bool startProgram(std::vector<std::string> arguments, ProgramResult onEnd = {});

}  // namespace desktop
