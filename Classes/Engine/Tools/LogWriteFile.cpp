#include "Classes/Engine/Tools/LogWriteFile.h"

#include "Classes/Engine/Tools/Singleton.h"
#include "Platform/Base/Log.h"

LogWriteFile* LogWriteFile::getInstance() {
    return Singleton<LogWriteFile>::get();
}

void LogWriteFile::install() {
    platform::setLogSink(std::bind_front(&LogWriteFile::writeLog, getInstance()));
}

void LogWriteFile::Destory() {
    platform::setLogSink({});
    Singleton<LogWriteFile>::destroy();
}

void LogWriteFile::writeLog(const std::string& line) {
    if (!file_) file_.reset(std::fopen("log.log", "wb+e"));
    if (!file_) return;
    std::fputs(line.c_str(), file_.get());
    std::fflush(file_.get());
}
