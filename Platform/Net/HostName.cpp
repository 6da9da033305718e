/*
 * Decides by form alone, without a lookup, whether a text is a bare host, and writes such a host
 * for a URL. A text passes as a name, checked label by label, or as an address that inet_pton can
 * read.
 */
#include "Platform/Net/HostName.h"

#include <arpa/inet.h>

#include <algorithm>

namespace platform {
namespace {

constexpr std::size_t kLongestName = 253;
constexpr std::size_t kLongestLabel = 63;

bool isAddress(int family, std::string_view text) {
    unsigned char bytes[sizeof(in6_addr)];
    // The copy ends the text with a null byte, where inet_pton stops reading; isPlainHost
    // therefore refuses null bytes beforehand.
    return inet_pton(family, std::string(text).c_str(), bytes) == 1;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isLabel(std::string_view label) {
    const auto isLetterDigitOrHyphen = [](char c) {
        return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-';
    };
    return !label.empty() && label.size() <= kLongestLabel && !label.starts_with('-') &&
           !label.ends_with('-') && std::ranges::all_of(label, isLetterDigitOrHyphen);
}

// A name whose last label is a number is meant as an IPv4 address, and must be one.
bool isHostName(std::string_view text) {
    if (text.empty() || text.size() > kLongestName) return false;
    // Without a dot, npos + 1 wraps to 0 and the whole text is the last label. "1.2.3" ends in
    // "3", so it must be an IPv4 address, and is refused.
    const std::string_view last = text.substr(text.rfind('.') + 1);
    if (!last.empty() && std::ranges::all_of(last, isDigit)) return isAddress(AF_INET, text);
    for (std::size_t start = 0;;) {
        const std::size_t dot = std::min(text.find('.', start), text.size());
        // An empty label fails, so "a..b" and "a." are both refused.
        if (!isLabel(text.substr(start, dot - start))) return false;
        if (dot == text.size()) return true;
        start = dot + 1;
    }
}

}  // namespace

bool isPlainHost(std::string_view text) {
    if (text.find('\0') != text.npos) return false;
    return isHostName(text) || isAddress(AF_INET6, text);
}

std::string hostInUrl(const std::string& host) {
    return host.find(':') == host.npos ? host : "[" + host + "]";
}

}  // namespace platform
