#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

// Copies log lines into "log.log" in the working directory. The first line of each new instance empties it.
// The file keeps the first kMostBytes of what an instance is given, each line cut at kLongestLine bytes, and
// ends in a line that tells how much was left out after them.
class LogWriteFile {
public:
    static constexpr std::size_t kMostBytes = 8 << 20;
    static constexpr std::size_t kLongestLine = 1024;

    static LogWriteFile* getInstance();
    // Makes the instance the log's sink.
    static void install();
    // Removes the sink and closes the file.
    static void Destory();

    void writeLog(const std::string& line);

private:
    void leaveOut(std::size_t bytes);

    std::unique_ptr<std::FILE, decltype(&std::fclose)> file_{nullptr, std::fclose};
    std::size_t written_ = 0;
    long endOfKept_ = -1;  // where the count of what was left out is written, once there is any
    std::uint64_t linesLeftOut_ = 0;
    std::uint64_t bytesLeftOut_ = 0;
};
