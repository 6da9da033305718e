#pragma once

#include <functional>
#include <string>
#include <vector>

// The command line of the programs that host the client.

struct Option {
    std::string name;       // "--size"
    std::string valueName;  // "WxH"
    std::string help;
    std::function<bool(const std::string& value)> take;  // false for a bad value
};

// Reads --data, --host, --help and the program's own options, then makes the data folder the writable path
// and sets the hosts. Ends the process after --help, and with one line and a failure status on any problem.
void applyCommandLine(const std::string& program, const std::string& purpose, int argc, char** argv,
                      std::vector<Option> ownOptions = {});
