#pragma once

#include <json/value.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PracticeServer/Account.h"
#include "PracticeServer/TableView.h"

namespace practice {

class Service;

constexpr int kGamePort = 8089;
constexpr int kWebPort = 8080;

// A well-formed, rightly signed package from a client.
struct Received {
    std::string type;  // "REQ" or "NOTIFY"
    std::string name;
    int id = 0;
    int uid = 0;
    Json::Value body;
    std::string ext;

    std::string func() const;  // the body's "func" as text ("1" for the number 1); empty without one
};

struct WebRequest {
    std::string method;
    std::string target;  // path and query
    std::string body;
};

// A loopback address that no other running process gets, so that tests can listen side by side.
// A process that is forked after a call keeps its parent's.
std::string privateLoopbackHost();

// The stand-in for the game server and the web services: all in memory, on loopback, with no thread of its
// own. Nothing happens between two calls of poll(), so a test that alternates client frames and poll() runs
// the same at any speed.
class PracticeServer {
public:
    using Clock = std::function<std::int64_t()>;  // milliseconds since 1970

    // Listens at once. Throws std::runtime_error, with a line fit to print, when a port is in use or the
    // host is not a loopback address.
    PracticeServer(const std::string& host, std::uint32_t seed, Clock clock);
    ~PracticeServer();

    // Does the socket work and runs the game timers that are due. Never blocks.
    void poll();

    // Everything below is for tests. "The user" is the person who logged in last, or, before any login, the
    // account that the first new player will get. A request is named by its package name ("rank_list"), by
    // its "func" ("item_buy") or by both ("player_task/2").

    // What arrived, oldest first. Records are kept unless that is switched off.
    void keepRecords(bool keep);
    const std::vector<Received>& received() const;
    std::vector<Received> received(const std::string& request) const;
    Received lastReceived() const;  // passes over heartbeats and ready confirmations
    const std::vector<WebRequest>& webRequests() const;
    int rejectedPackages() const;  // malformed or wrongly signed
    int illegalActions() const;    // bets and folds that the rules refused
    int connections() const;

    // To every connected client, behind what is already waiting for it.
    void push(const std::string& name, const Json::Value& body, const std::string& ext = {});
    void respond(const std::string& name, const Json::Value& result);  // a RESP that nobody asked for
    void sendRaw(const std::string& bytes);
    bool allSent() const;  // no package is still waiting for its turn to go out

    // The next such request has no effect and gets "game_error" with this code in place of its reply.
    void refuseNext(const std::string& request, const std::string& code);
    // The next such request has no effect and gets this result.
    void answerNext(const std::string& request, const Json::Value& result);
    // Those refusals and answers that no request has taken yet go.
    void forgetAnswers();
    // Such requests are recorded but not handled until release(), which handles those that waited.
    void withhold(const std::string& request);
    void release(const std::string& request);
    // Web requests whose target begins so get this answer from now on.
    void answerWeb(const std::string& targetPrefix, int status, const std::string& body);

    // Sees every reply and push before it goes out, and may change it; false drops it. Empty: no filter.
    using OutgoingFilter = std::function<bool(Received& package)>;
    void filterOutgoing(OutgoingFilter filter);

    // Drops every game connection without a goodbye. Seats are kept for those who come back.
    void cutLink();
    void acceptConnections(bool accept);
    // Game connections are taken on that port too, as on the game port.
    void acceptConnectionsAlsoOn(int port);

    // Free to read and change; the client learns of a change with its next request.
    Account& user();
    Account* account(int playerId);

    // Opens a table and returns its room id. From then on quick start leads there.
    int setUpTable(const TableSetup& setup);
    // Fixes the cards of one coming hand at that table; several calls queue up.
    void stackDeck(int roomId, const StackedDeck& deck);
    // The computer player in that seat makes these moves next, and then plays in its own style again.
    void scriptSeat(int roomId, int seat, const std::vector<Move>& moves);
    void seatComputer(int roomId, const ComputerSeat& player);
    void removeComputer(int roomId, int seat);
    // As a gift that the player in the first seat asks for; throws a Refusal as the request is refused.
    void giveChips(int roomId, int fromSeat, int toSeat, Chips chips);
    std::optional<TableView> table(int roomId) const;
    int userRoom() const;  // 0 when the user is in no room

private:
    std::unique_ptr<Service> service_;
};

}  // namespace practice
