#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The parts of "ws://host:port/target".
struct WebSocketAddress {
    std::string authority;  // host and port as they were written
    std::string host;
    std::uint16_t port = 80;
    std::string target = "/";

    static std::optional<WebSocketAddress> parse(std::string_view url);
};

}  // namespace platform
