#pragma once

#include <functional>
#include <source_location>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// printf into a string, for formats that are written in the code.
[[gnu::format(printf, 1, 2)]] std::string format(const char* pattern, ...);

// A text from outside as a log line shows it: its first kExcerptBytes, ending between two characters, and its
// length in bytes when it is longer.
inline constexpr std::size_t kExcerptBytes = 200;
std::string excerpt(std::string_view text);

// Writes one line to standard error and to the sink. Any thread may log.
[[gnu::format(printf, 1, 2)]] void log(const char* pattern, ...);

// Writes to standard output, and not to the sink.
[[gnu::format(printf, 1, 2)]] void print(const char* pattern, ...);

// The sink gets every line, ending in "\n", on the thread that logs it. An empty sink removes the old one.
using LogSink = std::function<void(const std::string& line)>;
void setLogSink(LogSink sink);

// Switches what goes to standard output and error off or on; the sink is not affected.
void setLogEcho(bool enabled);

// An assertion that logs and goes on. Returns the condition.
bool expect(bool condition, const char* message,
            std::source_location where = std::source_location::current());

// Logs a resource or a text key that the code asked for and the build did not make. Tests fail on these.
void reportMissingResource(const std::string& name);

// The distinct names reported since the last call.
std::vector<std::string> takeMissingResources();

}  // namespace platform
