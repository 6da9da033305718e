/*
 * Takes a request from its sending to its one outcome. send_request marks it as in process and
 * gives it to the manager, on_responsed sorts the reply into success or failure, and fail is the
 * common way out for errors. An observer cancels its requests when it is destroyed, because they
 * hold only a plain pointer to it.
 */
#include "Classes/Network/Online/common/online_component.h"

#include "Classes/Engine/Json/Json.h"
#include "Classes/Network/Connection/Package/package.h"
#include "Classes/Network/Online/common/online_request_manager.h"

namespace {

constexpr const char* kNoResult = "No result in response!";

Json::Value errorOf(const char* text) {
    Json::Value error;
    error["error"] = text;
    return error;
}

}  // namespace

online_observer::~online_observer() {
    online_base::get_request_manager().CancelRequest(this);
}

online_request_manager& online_base::get_request_manager() {
    // Never deleted, so an observer that is destroyed while the program exits can still reach the
    // manager.
    static auto& m_request_manager = *new online_request_manager;
    return m_request_manager;
}

void online_component::Close() {
    online_base::Close();
    inProcess_ = false;
}

void online_component::send_request(const package& request) {
    inProcess_ = true;
    if (!get_request_manager().SendOnlineRequest(this, request)) fail(errorOf("Connection Lost!"));
}

void online_component::on_responsed(const package& reply) {
    inProcess_ = false;
    if (!GetObserver() || reply.find_value_in_header("state") != "0") return;
    const Json::Value& error = json::member(reply.get_json_data(), "error");
    const Json::Value& result = json::member(reply.get_json_data(), "result");
    // An error wins over a result that comes with it.
    if (!error.isNull()) return fail(error);
    if (result.isNull()) return fail(errorOf(kNoResult));
    // A reply of this name carries its error in "result".
    if (reply.get_header_name() == "game_error") return fail(result);
    OnRequestSuccess(result);
}

void online_component::OnScheduleTimeout(int kind) {
    if (kind == kReplyTimeout) fail(errorOf(kNoResult));
}

void online_component::OnRequestSuccess(const Json::Value& result) {
    GetObserver()->OnRequestSuccess(GetFunctionID(), result);
}

void online_component::fail(const Json::Value& error) {
    const platform::Ref<online_component> keptAlive(this);  // the manager may be its only holder
    // Cleared before Update, so that the request already counts as ended there.
    inProcess_ = false;
    get_request_manager().Update();
    if (GetObserver()) GetObserver()->OnRequestFailed(GetFunctionID(), error);
}
