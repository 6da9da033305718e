/*
 * Checks and converts text. The input checks hand a pattern to matches(), which tests the whole
 * text against it; the GB2312 conversion uses an ICU function looked up at run time, and gives ""
 * where there is none.
 */
#include <dlfcn.h>
#include <regex.h>
#include <unicode/uvernum.h>

#include "Classes/Engine/Tools/localTools.h"
#include "Platform/Base/Log.h"
#include "Platform/Base/Utf8.h"
#include "Platform/Storage/Files.h"

using namespace platform;

namespace localTools {
namespace {

// The C library's matcher, which unlike std::regex does not overflow the stack on a long text.
bool matches(const std::string& text, const std::string& pattern) {
    regex_t compiled;
    // The anchors are simply put around the pattern, so one with alternatives at its top level
    // needs parentheses, or each anchor would bind to one alternative only.
    if (regcomp(&compiled, ("^" + pattern + "$").c_str(), REG_EXTENDED | REG_NOSUB) != 0) return false;
    // regexec() stops at the first NUL, so whatever follows one would go unchecked; such a text
    // never matches.
    const bool found = text.find('\0') == text.npos && regexec(&compiled, text.c_str(), 0, nullptr, 0) == 0;
    regfree(&compiled);
    return found;
}

using IcuConvert = int(const char* to, const char* from, char* target, int capacity, const char* source,
                       int length, int* error);

// ICU puts its version into the names of its functions. A phone has an old one; a desktop has the one that
// this was built with.
IcuConvert* findIcuConvert() {
    void* library = dlopen("/system/lib/libicuuc.so", RTLD_LAZY);
    if (!library) library = dlopen("libicuuc.so." U_ICU_VERSION_SHORT, RTLD_LAZY);
    if (!library) return nullptr;
    void* entry = dlsym(library, "ucnv_convert_3_8");
    for (int minor = 0; !entry && minor <= 10; minor += 2)
        entry = dlsym(library, format("ucnv_convert_4%d", minor).c_str());
    if (!entry) entry = dlsym(library, "ucnv_convert_" U_ICU_VERSION_SHORT);
    // The library is left open, since the function returned lives in it.
    return reinterpret_cast<IcuConvert*>(entry);
}

}  // namespace

bool isNumberAndLetter(const std::string& text) {
    // Accepts an empty text as well.
    return matches(text, "[a-zA-Z0-9]*");
}

bool isMailAddress(const std::string& text) {
    // After the "@" only lower case and digits pass, then an ending of two or three letters and,
    // if present, one more of two, as in ".com.cn".
    return matches(text, R"([0-9A-Za-z_.-]+@[0-9a-z]+\.[a-z]{2,3}(\.[a-z]{2})?)");
}

bool isPasswordFomatRight(const std::string& text) {
    return matches(text, "[a-zA-Z0-9]{6,16}");
}

bool isAllBlank(const std::string& text) {
    return matches(text, "[[:space:]]*");
}

bool isIncludeBlank(const std::string& text) {
    // Finds the first space after the first other character and asks whether more text follows:
    // true for "a b", false for " ab ". For a text of spaces alone both sides are npos, which
    // gives false.
    return text.find(' ', text.find_first_not_of(' ')) < text.find_last_not_of(' ');
}

bool isInputLegal(const std::string& text) {
    return matches(text, "[a-zA-Z0-9][[:space:]][,.]");
}

bool filterZh(std::string& text) {
    auto units = utf8::toUtf16(text);
    // Characters in this range are single UTF-16 units, and surrogates lie outside it, so no pair
    // is torn apart and the conversion back can be dereferenced.
    if (!units || std::erase_if(*units, [](char16_t unit) { return unit >= 0x4E00 && unit <= 0x9FBF; }) == 0)
        return false;
    text = *utf8::fromUtf16(*units);
    return true;
}

std::vector<std::string> split(const std::string& text, std::string_view separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    // "a,,b" gives "a", "" and "b", and an empty text gives one empty piece. An empty separator
    // would be found at the same place without end.
    for (std::size_t end; (end = text.find(separator, start)) != text.npos; start = end + separator.size()) {
        pieces.push_back(text.substr(start, end - start));
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

std::string gb23122utf8(const std::string& text) {
    // Looked up once, at the first call, and a failed search is remembered too.
    static IcuConvert* const convert = findIcuConvert();
    if (!convert) return {};
    // A two-byte GB2312 character takes at most three bytes in UTF-8, so this is enough, with room
    // for the terminator.
    std::string converted(3 * text.size() + 10, '\0');
    int error = 0;
    const int length = convert("utf-8", "gb2312", converted.data(), static_cast<int>(converted.size()),
                               text.data(), static_cast<int>(text.size()), &error);
    if (error > 0) return {};  // what is below 0 is only a warning
    converted.resize(length);
    log("gb23122utf85:%s", converted.c_str());
    return converted;
}

bool saveFile(const std::string& fileName, std::string_view data, std::string_view header) {
    return files::write(files::writablePath() + fileName, std::string(header).append(data));
}

}  // namespace localTools
