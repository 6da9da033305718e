/*
 * Drives client, clock and server together on one thread, so that tests wait in simulated time.
 * Whatever waits goes through until(), which calls step() until its condition holds. Packages that
 * arrive meanwhile reach onMessage(), which puts them into the inbox, where request() finds its
 * reply and take() removes the oldest of a name.
 */
#include "Tests/PracticeServer/Visitor.h"

#include <utility>

#include "Platform/Base/Clock.h"
#include "PracticeServer/Net/Wire.h"
#include "Tests/Support/Frames.h"

namespace practice {

Venue::Venue(std::uint32_t seed) : server(host, seed, platform::clock::milliseconds) {}

void Venue::step() {
    test::stepFrames();
    // Adds to the time of one frame what is missing to a tenth of a second, before the server
    // looks at the clock.
    platform::clock::advance(0.1 - 1.0 / 60);
    server.poll();
}

void Venue::pass(double seconds) {
    // Fractions of a step are dropped: 0.3 gives three steps, 0.05 none.
    for (int steps = seconds * 10; steps > 0; --steps) step();
}

void Venue::until(const std::function<bool()>& done) {
    // The condition is tested first, so one that already holds costs no time.
    for (int steps = 0; !done(); ++steps) {
        if (steps == 1200) throw std::runtime_error("waited in vain");
        step();
    }
}

platform::http::Response Venue::get(const std::string& url) {
    std::optional<platform::http::Response> answer;
    platform::http::get(url.starts_with('/') ? "http://" + host + ":8080" + url : url,
                        [&](const auto& response) { answer = response; });
    until([&] { return answer.has_value(); });
    return *answer;
}

Visitor::Visitor(Venue& venue) : venue_(venue) {
    socket.start(*this, "ws://" + venue.host + ":8089//");
    venue.until([this] { return socket.isOpen(); });
}

Json::Value Visitor::logIn(const std::string& device) {
    const Json::Value result = request("account_login", {{"type", 1}, {"udid", device}});
    id = result["uid"].asInt();
    return result;
}

Json::Value Visitor::request(const std::string& name, Members body, const std::string& ext) {
    const int package = ++lastPackage_;
    socket.send(writePackage({"REQ", name, package, id, object(body), ext}));
    // Searched anew each time, because arriving packages invalidate iterators into the inbox.
    const auto reply = [&] { return std::ranges::find(inbox, package, &Received::id); };
    // An error is recognized by its name alone, so one left over from earlier would be taken for
    // the answer.
    venue_.until([&] { return reply() != inbox.end() || got("game_error"); });
    return reply() != inbox.end() ? reply()->body["result"] : next("game_error");
}

void Visitor::notify(const std::string& name, Members body, const std::string& ext) {
    socket.send(writePackage({"NOTIFY", name, ++lastPackage_, id, object(body), ext}));
}

bool Visitor::got(const std::string& name) const {
    return std::ranges::count(inbox, name, &Received::name) > 0;
}

Received Visitor::take(const std::string& name) {
    SCOPED_TRACE("waiting for " + name);
    venue_.until([&] { return got(name); });
    const auto found = std::ranges::find(inbox, name, &Received::name);
    const Received package = *found;
    inbox.erase(found);
    return package;
}

// Sends both packages without a pause and waits only for the joining; a refused seat shows up
// later as a game_error.
Json::Value Visitor::joinAndSit(int room, int seat, Chips buyIn, bool buysAgain) {
    notify("room_join", {{"roomid", room}});
    notify("room_sit_down", {{"seat", seat}, {"carryBet", buyIn}, {"autofill", int{buysAgain}}});
    return next("room_join_room");
}

void Visitor::onMessage(platform::WebSocket*, const platform::WebSocket::Frame& frame) {
    static const std::map<std::string, int> kConfirmations{
        {"room_game_over", 2}, {"room_game_start", 3}, {"room_chip_pools", 4}};
    arriving += frame.bytes;
    if (!frame.endsMessage) return;
    // Leaves the buffer empty for the next message.
    inbox.push_back(readPackage(std::exchange(arriving, {})).value());
    const auto confirmation = kConfirmations.find(inbox.back().name);
    if (confirms && confirmation != kConfirmations.end())
        notify("room_game_ready", {{"confirm", confirmation->second}});
}

}  // namespace practice
