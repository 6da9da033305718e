#pragma once

#include <map>
#include <string>
#include <vector>

#include "Classes/Network/Online/common/online_component.h"

// Holds the requests that are under way and matches each reply to its request by the package id.
class online_request_manager final : public online_connection_observer {
public:
    // Some never get their reply: a refusal is pushed without an id, and a lost link answers nothing. Beyond
    // this many, the oldest is given up.
    static constexpr std::size_t kMostRequests = 256;

    void PushRequest(online_base* request);
    // Also takes the connection's replies over. False when not connected.
    bool SendOnlineRequest(online_component* request, const package& message);

    void CancelRequest(const online_observer* observer);
    void CancelRequest(online_base* request);
    void CancleAllRequest();
    // Lets go of the requests that have ended.
    void Update();
    std::size_t requestCount() const { return requests_.size(); }

    void on_reqt_responsed(const package* reply) override;
    void on_net_error(const ErrorCode& code) override;

private:
    static std::string getRequestIdentifier(const package& message);

    std::vector<platform::Ref<online_base>> requests_;
    std::map<std::string, platform::Ref<online_component>> byId_;
};
