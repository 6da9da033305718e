/*
 * Formats printf patterns and passes the text to standard error, standard output or one
 * replaceable sink. log() builds its line before taking the lock, then holds the lock through both
 * the writing and the sink, so lines from several threads arrive whole and in the same order at
 * each. The same lock guards the settings and the missing names, which gather until they are
 * taken.
 */
#include "Platform/Base/Log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <utility>

#include "Platform/Base/Utf8.h"

namespace platform {
namespace {

struct LogState {
    std::recursive_mutex mutex;  // a sink may log
    LogSink sink;
    bool echo = true;
    // Keeps a line logged by the sink itself from going back into the sink without end; it still
    // reaches standard error.
    bool insideSink = false;
    std::vector<std::string> missingResources;
};

LogState& state() {
    // Never destroyed, so that destructors of other statics can still log at exit.
    static auto& instance = *new LogState;
    return instance;
}

std::string formatList(const char* pattern, va_list arguments) {
    va_list forMeasuring;
    // Formatting uses up an argument list, so measuring takes a copy.
    va_copy(forMeasuring, arguments);
    const int length = std::vsnprintf(nullptr, 0, pattern, forMeasuring);
    va_end(forMeasuring);
    // A pattern that fails to format has a negative length and gives an empty text.
    std::string text(std::max(length, 0), '\0');
    // The extra byte is for the terminating null, which falls on the string's own.
    std::vsnprintf(text.data(), text.size() + 1, pattern, arguments);
    return text;
}

}  // namespace

std::string format(const char* pattern, ...) {
    va_list arguments;
    va_start(arguments, pattern);
    std::string text = formatList(pattern, arguments);
    va_end(arguments);
    return text;
}

std::string excerpt(std::string_view text) {
    if (text.size() <= kExcerptBytes) return std::string(text);
    // Copied into a string, because %s needs a terminating null.
    return format("%s... (%zu bytes)", std::string(utf8::firstBytesWhole(text, kExcerptBytes)).c_str(),
                  text.size());
}

void log(const char* pattern, ...) {
    va_list arguments;
    va_start(arguments, pattern);
    std::string line = formatList(pattern, arguments);
    va_end(arguments);
    if (!line.ends_with('\n')) line += '\n';

    const std::lock_guard lock(state().mutex);
    if (state().echo) std::fwrite(line.data(), 1, line.size(), stderr);
    if (!state().sink || state().insideSink) return;
    state().insideSink = true;
    state().sink(line);
    state().insideSink = false;
}

void print(const char* pattern, ...) {
    va_list arguments;
    va_start(arguments, pattern);
    const std::lock_guard lock(state().mutex);
    if (state().echo) std::vprintf(pattern, arguments);
    va_end(arguments);
}

void setLogSink(LogSink sink) {
    const std::lock_guard lock(state().mutex);
    state().sink = std::move(sink);
}

void setLogEcho(bool enabled) {
    const std::lock_guard lock(state().mutex);
    state().echo = enabled;
}

bool expect(bool condition, const char* message, std::source_location where) {
    if (!condition) {
        log("Assert failed: %s", message);
        log("%s function:%s line:%d", where.file_name(), where.function_name(),
            static_cast<int>(where.line()));
    }
    return condition;
}

void reportMissingResource(const std::string& name) {
    log("missing resource: %s", name.c_str());
    const std::lock_guard lock(state().mutex);
    auto& names = state().missingResources;
    // Keeps the names in the order of their first report.
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

std::vector<std::string> takeMissingResources() {
    const std::lock_guard lock(state().mutex);
    return std::exchange(state().missingResources, {});
}

}  // namespace platform
