// Measures the client against its targets. Usage: bench [--quick]

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "Platform/Base/Log.h"
#include "Platform/Storage/Files.h"
#include "Tools/Bench/Rows.h"

using namespace platform;

namespace {

void runAll(bool quick) {
    const int runs = quick ? 2 : 5;
    // Comes first because the targets of several table rows are worked out from these figures.
    const ProcessFigures bare = bestOfRuns(runs, "bench-bare");
    std::printf("bare: %.2f ms a frame, %.0f ms to its first frame, %.0f MB\n", bare.printedNumber,
                bare.firstFrameMs, bare.peakMegabytes);
    FrameMeter meter;
    bench::tableRows(meter, bare, runs, quick);
    bench::listRows(meter);
    bench::pictureRows(meter, runs);
    bench::linkRows(meter);
    bench::chatRows(meter);
    bench::fieldRows(meter);
    bench::packageRows(meter);
    bench::streamRows();
}

}  // namespace

int main(int argc, char** argv) {
    // With two or more arguments the option stays empty and the check below refuses them; with
    // none, the full run starts.
    const std::string option = argc == 2 ? argv[1] : "";
    if (argc > 1 && option != "--quick" && option != bench::kFirstFrameOption &&
        option != bench::kLongTextsOption && option != bench::kFastStreamOption) {
        std::fputs("usage: bench [--quick]\n", stderr);
        return 2;
    }
    setLogEcho(false);
    std::string folder = "/tmp/poker-bench-XXXXXX";
    try {
        // mkdtemp writes the folder's real name over the X's in place. The writable path must be
        // set before a driver launches the client.
        if (!mkdtemp(folder.data()) || !files::setWritablePath(folder))
            throw std::runtime_error("no temporary folder");
        if (option == bench::kFirstFrameOption) {
            bench::drawFirstFrame();
        } else if (option == bench::kLongTextsOption) {
            bench::measureLongTexts();
        } else if (option == bench::kFastStreamOption) {
            bench::measureFastStream();
        } else {
            runAll(option == "--quick");
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench: %s\n", error.what());
        // Makes the exit status a failure even if every row printed so far was met.
        bench::countMiss();
    }
    // The client's objects were local to the calls above, so they are gone before their folder is.
    files::removeFolder(folder);
    return bench::misses() == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
