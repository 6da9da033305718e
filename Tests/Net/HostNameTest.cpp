/*
 * Checks which texts pass as a bare host name or IP address, with no scheme, user, port, path or
 * brackets, and how a host is written into a URL.
 */
#include <gmock/gmock.h>

#include "Platform/Net/HostName.h"

using namespace platform;

namespace {

TEST(HostName, OnlyANameOrAnAddressWithNothingAroundItIsAPlainHost) {
    // 63 characters is the most that DNS allows in one label, so this one passes below, and the
    // same with one more "a" is refused.
    const std::string longestLabel(63, 'a');
    const struct {
        std::string text;
        bool isHost;
    } cases[]{
        {"game.example.org", true},
        {"localhost", true},
        {"Host-7.Example.ORG", true},
        {longestLabel + ".org", true},
        {"127.0.0.65", true},
        {"::1", true},
        {"2001:db8::8:800:200c:417a", true},
        {"::ffff:127.0.0.1", true},
        {"127.0.0.65:9999/zz?", false},
        {"127.0.0.1:8089", false},
        {"game.example.org/path", false},
        {"game.example.org?q", false},
        {"[::1]", false},
        {"fe80::1%eth0", false},
        {"ws://game.example.org", false},
        {"user@game.example.org", false},
        {"a b", false},
        {" localhost", false},
        {"localhost\n", false},
        {std::string("local\0host", 10), false},
        {"", false},
        {".", false},
        {"a..b", false},
        {"example.org.", false},
        {"-a.org", false},
        {"a-.org", false},
        {"under_score.org", false},
        {longestLabel + "a.org", false},
        {"300.1.1.1", false},
        {"1.2.3", false},
        {std::string(254, 'a'), false},
    };
    // The row with a null byte is built with its length, 5 + 1 + 4 = 10, or the text would end at
    // "local" and pass.
    for (const auto& [text, isHost] : cases) EXPECT_EQ(isPlainHost(text), isHost) << text;
}

// Without brackets, the colons of an IPv6 address could not be told from the one before a port.
TEST(HostName, AnIPv6AddressIsBracketedInAUrl) {
    EXPECT_EQ(hostInUrl("::1"), "[::1]");
    EXPECT_EQ(hostInUrl("127.0.0.1"), "127.0.0.1");
    EXPECT_EQ(hostInUrl("localhost"), "localhost");
}

}  // namespace
