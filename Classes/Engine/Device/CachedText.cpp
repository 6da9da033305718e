/*
 * A fixed table, built on first use and kept to the end of the run, holds one answer per text.
 * Reading fills an empty answer from the Java side and hands out a reference into the table.
 */
#include "Classes/Engine/Device/CachedText.h"

#include <algorithm>

#include "Platform/Base/Utf8.h"

using namespace platform;
using java::Text;

namespace {

struct Cache {
    Text text;
    std::size_t capacity;  // bytes, counting a terminator
    std::string answer;
};

Cache& cacheOf(Text text) {
    // A text that gets asked for must have a row, because the result of the search is dereferenced
    // unchecked.
    static auto& caches = *new std::vector<Cache>{
        {Text::PhoneNumber, 20},  {Text::AccountId, 20},        {Text::FacebookId, 20},
        {Text::FacebookName, 20}, {Text::FacebookHeadUrl, 284}, {Text::GameVersion, 12},
        {Text::DeviceModel, 52},  {Text::DeviceLanguage, 256},  {Text::DeviceMac, 32},
        {Text::DeviceUdid, 44},   {Text::OsVersion, 256},       {Text::AnonymousId, 108},
    };
    return *std::ranges::find(caches, text, &Cache::text);
}

}  // namespace

const std::string& cachedJavaText(Text text) {
    Cache& cache = cacheOf(text);
    if (cache.answer.empty())
        cache.answer = utf8::firstBytesWhole(java::side().text(text), cache.capacity - 1);
    return cache.answer;
}

// Empties the string that earlier callers may still hold by reference.
void forgetJavaText(Text text) {
    cacheOf(text).answer.clear();
}
