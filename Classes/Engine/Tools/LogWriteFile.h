#pragma once

#include <cstdio>
#include <memory>
#include <string>

// Copies log lines into "log.log" in the working directory. The first line of each new instance empties it.
class LogWriteFile {
public:
    static LogWriteFile* getInstance();
    // Makes the instance the log's sink.
    static void install();
    // Removes the sink and closes the file.
    static void Destory();

    void writeLog(const std::string& line);

private:
    std::unique_ptr<std::FILE, decltype(&std::fclose)> file_{nullptr, std::fclose};
};
