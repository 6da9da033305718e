/*
 * Runs a bench program as a child process and reads figures from its standard output and from
 * /proc. One run times the child from just before the spawn to its first printed line, and the
 * fastest of several runs is kept. The peak readings of this process share the same /proc parser:
 * set the peak back first, then subtract a reading taken before the work from one taken after.
 */
#include "Tools/Bench/Process.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "Platform/Storage/Files.h"

namespace {

// From /proc, because a child's own accounting starts with the peak of its parent.
double peakMegabytesOf(const std::string& process) {
    // The value is in kB, so 65536 gives 64. A process without a VmHWM line gives 0.
    std::ifstream status("/proc/" + process + "/status");
    double kilobytes = 0;
    for (std::string word; status >> word;) {
        if (word == "VmHWM:") status >> kilobytes;
    }
    return kilobytes / 1024;
}

ProcessFigures runOnce(std::string path, std::string argument) {
    int ends[2];
    posix_spawn_file_actions_t actions;
    if (pipe(ends) != 0) throw std::runtime_error("no pipe");
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    char* arguments[] = {path.data(), argument.data(), nullptr};
    pid_t child = 0;
    const auto start = std::chrono::steady_clock::now();
    const bool started = posix_spawn(&child, path.c_str(), &actions, nullptr, arguments, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    // With this copy of the write end left open, fgets would wait forever on a child that ends
    // without printing.
    close(ends[1]);

    std::FILE* output = fdopen(ends[0], "r");
    char line[64];
    if (!started || !std::fgets(line, sizeof line, output)) {
        std::fclose(output);
        if (started) waitpid(child, nullptr, 0);
        throw std::runtime_error(path + " " + argument + " printed nothing: it did not start or it failed");
    }
    ProcessFigures figures{
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count()};
    figures.firstNumber = std::atof(line);
    // Read before waitpid, since a reaped child has no /proc entry.
    figures.peakMegabytes = peakMegabytesOf(std::to_string(child));
    if (std::fgets(line, sizeof line, output)) figures.printedNumber = std::atof(line);
    std::fclose(output);
    waitpid(child, nullptr, 0);
    return figures;
}

}  // namespace

// The figures returned all come from one run: with 120, 95 and 110 ms, the second run's memory is
// returned too, even if another used less.
ProcessFigures bestOfRuns(int runs, const std::string& program, const std::string& argument) {
    ProcessFigures best;
    for (int run = 0; run < runs; ++run) {
        const ProcessFigures figures = runOnce(platform::files::resourcePath("../bin/" + program), argument);
        if (run == 0 || figures.firstFrameMs < best.firstFrameMs) best = figures;
    }
    return best;
}

double ownPeakMegabytes() {
    return peakMegabytesOf("self");
}

void resetPeakMemory() {
    constexpr const char* kPeakToResident = "5";
    std::ofstream control("/proc/self/clear_refs");
    control << kPeakToResident;
    // The write is buffered, so a refusal by the kernel shows only once the stream is closed.
    control.close();
    if (!control) throw std::runtime_error("the resident peak could not be set back");
}
