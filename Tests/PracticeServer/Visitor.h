#pragma once

#include <gmock/gmock.h>

#include <deque>

#include "Platform/Net/Http.h"
#include "Platform/Net/WebSocket.h"
#include "PracticeServer/Net/Messages.h"
#include "PracticeServer/PracticeServer.h"

namespace practice {

// A server on a loopback address of its own, and the means to let time pass.
struct Venue {
    explicit Venue(std::uint32_t seed = 1);

    void step();  // a tenth of a second
    void pass(double seconds);
    void until(const std::function<bool()>& done);  // throws after two minutes
    platform::http::Response get(const std::string& url);

    std::string host = privateLoopbackHost();
    PracticeServer server;
};

inline constexpr std::size_t kLargestMessage = 16 << 20;  // bytes

// A bare client on a real socket. It confirms the table's animations at once unless told otherwise.
class Visitor : platform::WebSocket::Delegate {
public:
    explicit Visitor(Venue& venue);

    Json::Value logIn(const std::string& device = "a");
    // The reply's "result", or {"code"} when it is refused.
    Json::Value request(const std::string& name, Members body = {}, const std::string& ext = {});
    void notify(const std::string& name, Members body = {}, const std::string& ext = {});
    // Waits for the oldest package of that name that was not taken yet.
    Received take(const std::string& name);
    Json::Value next(const std::string& name) { return take(name).body; }
    bool got(const std::string& name) const;
    Json::Value joinAndSit(int room, int seat, Chips buyIn, bool buysAgain = false);

    platform::WebSocket socket{kLargestMessage};
    std::deque<Received> inbox;
    std::string arriving;  // the pieces of a message so far
    bool confirms = true;
    int id = 0;

private:
    void onOpen(platform::WebSocket*) override {}
    void onMessage(platform::WebSocket*, const platform::WebSocket::Frame& frame) override;
    void onClose(platform::WebSocket*) override {}
    void onError(platform::WebSocket*, platform::WebSocket::Error) override {}

    Venue& venue_;
    int lastPackage_ = 0;
};

}  // namespace practice
