// practice-server [--host 127.0.0.1] [--seed N]

#include <charconv>
#include <chrono>
#include <climits>
#include <cstdio>
#include <stdexcept>
#include <thread>

#include "Platform/Base/Clock.h"
#include "Platform/Base/Random.h"
#include "PracticeServer/PracticeServer.h"

namespace {

constexpr const char* kUsage = "usage: practice-server [--host 127.0.0.1] [--seed N]";
// The loop in main sleeps this long after each poll, so incoming traffic waits about 5 ms at most
// before the next poll, plus the time that the poll itself takes.
constexpr std::chrono::milliseconds kPollInterval{5};

struct Options {
    std::string host = "127.0.0.1";
    // Drawn anew for each run; main prints the seed in use, so the same one can be given to --seed
    // later.
    std::uint32_t seed = platform::random::between(0, INT_MAX);
};

std::uint32_t readSeed(std::string_view text) {
    std::uint32_t seed = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), seed);
    // from_chars stops at the first character that is no digit, so the check of end refuses "12x";
    // an empty text, "-1" and 4294967296 are refused through error.
    if (error != std::errc() || end != text.end())
        throw std::runtime_error("--seed needs a whole number from 0");
    return seed;
}

Options readOptions(int argc, char** argv) {
    Options options;
    // Arguments come in pairs of name and value: "--seed 7" makes argc 3, and i = 1 reads argv[2].
    // A last name without a value is refused, and of a repeated option the later value counts.
    for (int i = 1; i < argc; i += 2) {
        const std::string name = argv[i];
        if (i + 1 == argc || (name != "--host" && name != "--seed")) throw std::runtime_error(kUsage);
        if (name == "--host") options.host = argv[i + 1];
        if (name == "--seed") options.seed = readSeed(argv[i + 1]);
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) try {
    if (argc == 2 && std::string(argv[1]) == "--help") {
        std::puts(kUsage);
        return 0;
    }
    const Options options = readOptions(argc, argv);
    practice::PracticeServer server(options.host, options.seed, platform::clock::milliseconds);
    server.keepRecords(false);
    std::printf("practice-server: listening on %s, ports %d and %d, seed %u\n", options.host.c_str(),
                practice::kGamePort, practice::kWebPort, options.seed);
    // Output to a pipe is buffered and the loop below has no end, so without the flush a parent
    // process might not see this line.
    std::fflush(stdout);
    for (;;) {
        server.poll();
        std::this_thread::sleep_for(kPollInterval);
    }
} catch (const std::exception& failure) {
    std::fprintf(stderr, "practice-server: %s\n", failure.what());
    return 1;
}
