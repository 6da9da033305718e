/*
 * Parses the command line of a program and applies the shared settings. The shared options and the
 * program's own form one list, and the `take` function of an option handles its value as soon as
 * it is met. The data folder and the host are applied after the loop, so a bad argument ends the
 * process before either is set.
 */
#include "Desktop/Options/Options.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "Classes/Engine/Settings.h"
#include "Platform/Storage/Files.h"

namespace {

constexpr int kUsageStatus = 2;

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string defaultDataFolder() {
    const std::string dataHome = environment("XDG_DATA_HOME");
    // With HOME=/home/me and no XDG_DATA_HOME this gives /home/me/.local/share/poker.
    return (dataHome.empty() ? environment("HOME") + "/.local/share" : dataHome) + "/poker";
}

// The returned function keeps a reference, so `target` must outlive the option. An empty value is
// refused.
auto storeIn(std::string& target) {
    return [&target](const std::string& value) {
        target = value;
        return !value.empty();
    };
}

[[noreturn]] void showHelp(const std::string& program, const std::string& purpose,
                           const std::vector<Option>& options) {
    std::printf("usage: %s [OPTION...]\n%s\n\n", program.c_str(), purpose.c_str());
    for (const Option& option : options) {
        std::printf("  %-12s  %s\n", (option.name + " " + option.valueName).c_str(), option.help.c_str());
    }
    std::exit(EXIT_SUCCESS);
}

}  // namespace

void applyCommandLine(const std::string& program, const std::string& purpose, int argc, char** argv,
                      std::vector<Option> ownOptions) {
    // Does not return. The code after a call relies on this, for instance when it uses `option`
    // after a failed search.
    const auto fail = [&](const std::string& why) {
        std::fprintf(stderr, "%s: %s\n", program.c_str(), why.c_str());
        std::exit(kUsageStatus);
    };

    std::string data = defaultDataFolder();
    std::string host;
    std::vector<Option> options{
        {"--data", "DIR", "folder for settings, save file and caches (default: " + data + ")", storeIn(data)},
        {"--host", "HOST", "host of the game server and the web services (default: 127.0.0.1)",
         storeIn(host)},
    };
    options.insert(options.end(), ownOptions.begin(), ownOptions.end());

    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (name == "--help") showHelp(program, purpose, options);
        // The shared options come first, so they win over a program's own option of the same name.
        const auto option = std::ranges::find(options, name, &Option::name);
        if (option == options.end()) fail("unknown option " + name + " (see --help)");
        // Steps on to the value, and checks for the end before reading it. Whatever follows is
        // taken as the value, even if it looks like an option.
        if (++i == argc || !option->take(argv[i]))
            fail(name + " needs " + option->valueName + " (see --help)");
    }

    if (!platform::files::setWritablePath(data)) fail("cannot write to the folder " + data);
    if (!host.empty()) setServiceHost(host);
}
