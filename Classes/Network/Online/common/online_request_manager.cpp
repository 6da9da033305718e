/*
 * Keeps the sent requests in two collections, a list in sending order and a map from package id to
 * request. SendOnlineRequest fills both, and a reply takes its entry out of the map and hands the
 * package to that request. Every cancel and every matched reply ends with Update, which drops from
 * both collections whatever is no longer in process.
 */
#include "Classes/Network/Online/common/online_request_manager.h"

#include <algorithm>

#include "Classes/Network/Connection/OnlineConnection.h"
#include "Classes/Network/Connection/Package/package.h"
#include "Platform/Base/Log.h"

std::string online_request_manager::getRequestIdentifier(const package& message) {
    return message.get_header_id();
}

void online_request_manager::PushRequest(online_base* request) {
    if (std::count(requests_.begin(), requests_.end(), request) == 0) requests_.push_back(request);
}

bool online_request_manager::SendOnlineRequest(online_component* request, const package& message) {
    platform::expect(message.is_request(), "SendOnlineRequest must send a REQUEST");
    if (requests_.size() >= kMostRequests) CancelRequest(requests_.front().get());
    PushRequest(request);
    byId_[getRequestIdentifier(message)] = request;
    OnlineConnection::getInstance()->register_reqt_LandProtocolUseobserver(this);
    return OnlineConnection::getInstance()->send(message);
}

void online_request_manager::CancelRequest(const online_observer* observer) {
    for (online_base* request : requests_) {
        if (request->GetObserver() == observer) request->Close();
    }
    Update();
}

void online_request_manager::CancelRequest(online_base* request) {
    request->Close();
    Update();
}

void online_request_manager::CancleAllRequest() {
    for (online_base* request : requests_) request->Close();
    Update();
}

void online_request_manager::Update() {
    // The list and the map are swept by the same test, so a request closed without a reply does
    // not stay reachable by its id.
    std::erase_if(requests_, [](const online_base* request) { return !request->IsInProcess(); });
    std::erase_if(byId_, [](const auto& entry) { return !entry.second->IsInProcess(); });
}

void online_request_manager::on_reqt_responsed(const package* reply) {
    // Taking the entry out before the request runs means that a second reply with this id finds
    // nothing, and that the handler may change the map.
    const auto entry = byId_.extract(getRequestIdentifier(*reply));
    if (!entry) return;
    entry.mapped()->on_responsed(*reply);
    Update();
}

void online_request_manager::on_net_error(const ErrorCode& code) {
    for (const online_base* request : requests_) {
        // Returns right after the first observer is told, so one network error gives one call and
        // the loop never resumes over a list the observer may have changed.
        if (request->GetObserver()) return request->GetObserver()->on_net_error(code);
    }
}
