#pragma once

#include <map>
#include <set>

#include "PracticeServer/Net/Sockets.h"
#include "PracticeServer/Requests/Routes.h"

namespace practice {

// Whether the package is the one meant by "name", "func" or "name/func".
bool isRequest(const Received& package, const std::string& request);

// Joins the sockets to the world: knows who is logged in on which connection, hands each package to its
// route and sends what comes back.
class Service final : public Sockets::Listener, public Messenger {
public:
    // What a test reads, and how it steps in.
    struct Probe {
        struct Answer {
            std::string request;
            std::string refusal;  // empty: the result is sent
            Json::Value result;
        };

        bool keepsRecords = true;
        std::vector<Received> received;
        std::vector<WebRequest> webRequests;
        int rejectedPackages = 0;
        int illegalActions = 0;
        int lastPlayer = 0;
        std::vector<Answer> answers;
        std::set<std::string> withheld;
        std::map<std::string, WebReply> webAnswers;
        PracticeServer::OutgoingFilter outgoingFilter;
    };

    Service(const std::string& host, std::uint32_t seed, PracticeServer::Clock clock);

    void poll();
    // Handles the packages that waited and are withheld no longer.
    void handleReleased();

    World& world() { return world_; }
    CardRoom& rooms() { return rooms_; }
    Sockets& sockets() { return sockets_; }
    Probe& probe() { return probe_; }
    const std::map<int, int>& playersByLink() const { return players_; }

    void pushOn(int link, const std::string& name, const Json::Value& body, const std::string& ext = {});
    void respondOn(int link, const std::string& name, const Json::Value& result, int id = 0);

private:
    void onOpen(int link) override;
    void onFrame(int link, const std::string& bytes) override;
    void onClose(int link) override;
    WebReply onWebRequest(const WebRequest& request) override;
    void push(int player, const std::string& name, const Json::Value& body, const std::string& ext) override;
    void respond(int player, const std::string& name, const Json::Value& result) override;

    void send(int link, Received package);
    void handle(int link, const Received& package);
    Json::Value run(int link, const Route& route, const Received& package);
    void setPlayer(int link, int player);
    int linkOf(int player) const;

    std::map<int, int> players_;  // by open link; 0 before a login
    std::vector<std::pair<int, Received>> waiting_;
    Probe probe_;
    Sockets sockets_;
    World world_;
    CardRoom rooms_;
};

}  // namespace practice
