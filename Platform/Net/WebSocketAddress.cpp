#include "Platform/Net/WebSocketAddress.h"

#include <algorithm>
#include <charconv>

namespace platform {

std::optional<WebSocketAddress> WebSocketAddress::parse(std::string_view url) {
    constexpr std::string_view kScheme = "ws://";
    // The address ends up in the lines of an HTTP request.
    const bool isPrintable = std::ranges::all_of(url, [](char c) { return c > ' ' && c <= '~'; });
    if (!isPrintable || !url.starts_with(kScheme)) return std::nullopt;
    url.remove_prefix(kScheme.size());

    WebSocketAddress address;
    std::string_view host = url.substr(0, url.find('/'));
    address.authority = host;
    // Without a slash the target stays "/".
    if (host.size() < url.size()) address.target = url.substr(host.size());

    // In "[::1]" the last colon belongs to the address, while "[::1]:8080" gives port 8080.
    if (const auto colon = host.rfind(':'); colon != std::string_view::npos && !host.ends_with(']')) {
        const char* end = host.data() + host.size();
        const auto [stop, error] = std::from_chars(host.data() + colon + 1, end, address.port);
        // Refuses an empty port, one with other characters after the digits, and one over 65535.
        if (error != std::errc{} || stop != end) return std::nullopt;
        host = host.substr(0, colon);
    }
    if (host.starts_with('[') && host.ends_with(']')) host = host.substr(1, host.size() - 2);
    if (host.empty()) return std::nullopt;
    address.host = host;
    return address;
}

}  // namespace platform
