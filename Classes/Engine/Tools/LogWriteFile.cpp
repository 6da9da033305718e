/*
 * Receives log lines as the log's sink and writes them to a file until its size limit is reached;
 * after that it only updates a closing line with the count of what was dropped.
 */
#include "Classes/Engine/Tools/LogWriteFile.h"

#include "Classes/Engine/Tools/Singleton.h"
#include "Platform/Base/Log.h"
#include "Platform/Base/Utf8.h"

LogWriteFile* LogWriteFile::getInstance() {
    return Singleton<LogWriteFile>::get();
}

void LogWriteFile::install() {
    platform::setLogSink(std::bind_front(&LogWriteFile::writeLog, getInstance()));
}

void LogWriteFile::Destory() {
    // The sink holds a plain pointer to the instance, so it must go before the instance is
    // deleted.
    platform::setLogSink({});
    Singleton<LogWriteFile>::destroy();
}

void LogWriteFile::writeLog(const std::string& line) {
    if (!file_) file_.reset(std::fopen("log.log", "wb+e"));
    if (!file_) return;
    std::string kept = line;
    if (kept.size() > kLongestLine) {
        kept = platform::format("%s... (%zu bytes)",
                                std::string(platform::utf8::firstBytesWhole(line, kLongestLine)).c_str(),
                                line.size());
        if (line.ends_with('\n')) kept += '\n';
    }
    // Once one line has been left out, all later ones are too, even short ones that would fit, so
    // the kept part has no gaps.
    if (endOfKept_ >= 0 || written_ + kept.size() > kMostBytes) return leaveOut(line.size());
    std::fputs(kept.c_str(), file_.get());
    std::fflush(file_.get());
    written_ += kept.size();
}

// The count is written over in place, so that the file tells it however the run ends.
void LogWriteFile::leaveOut(std::size_t bytes) {
    if (endOfKept_ < 0) endOfKept_ = std::ftell(file_.get());
    ++linesLeftOut_;
    bytesLeftOut_ += bytes;
    std::fseek(file_.get(), endOfKept_, SEEK_SET);
    // The numbers only grow, so the new text covers the old one completely.
    std::fprintf(file_.get(), "the log holds no more of this run: left out %llu lines, %llu bytes\n",
                 static_cast<unsigned long long>(linesLeftOut_),
                 static_cast<unsigned long long>(bytesLeftOut_));
    std::fflush(file_.get());
}
