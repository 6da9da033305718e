#pragma once

#include <string>
#include <string_view>

namespace platform {

// A host name (letters, digits and hyphens, in labels joined by dots) or an IPv4 or IPv6 address, and nothing
// around it: no port, path, brackets or white space.
bool isPlainHost(std::string_view text);

// The host as a URL writes it: an IPv6 address in brackets.
std::string hostInUrl(const std::string& host);

}  // namespace platform
