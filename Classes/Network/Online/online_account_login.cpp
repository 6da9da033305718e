/*
 * Builds the login body from the account and the facts of the device, sends it as an
 * "account_login" request, and on success stores the session before the base class goes on with
 * the result.
 */
#include "Classes/Network/Online/online_account_login.h"

#include "Classes/Engine/CurrentUser.h"
#include "Classes/Engine/Device/DeviceFacts.h"
#include "Classes/Engine/Json/Json.h"
#include "Classes/Engine/Tracking/TrackSystem.h"
#include "Classes/Network/Connection/Package/package.h"

Json::Value accountBody(int type, const std::string& account, const std::string& password) {
    constexpr int kChannel = 11;
    Json::Value body;
    body["type"] = type;
    body["account"] = account;
    body["password"] = password;
    body["anonymousid"] = GetAnonymousId();
    body["channel"] = kChannel;
    body["version"] = GetGameVersion();
    body["mac"] = GetDeviceMAC();
    body["udid"] = GetDeviceUdid();
    body["platform"] = GetDeviceType();
    body["mode"] = GetDeviceMode();
    body["osversion"] = GetDeviceOSVersion();
    return body;
}

void online_account_login::Send(int type, const std::string& account, const std::string& password,
                                const std::string& headUrl, const std::string& name) {
    constexpr int kEnglish = 0;
    Json::Value body = accountBody(type, account, password);
    // The fields added from here on belong to the login alone; accountBody, which registration
    // shares, must not carry them.
    body["devicetoken"] = GetDeviceToken();
    body["language"] = kEnglish;
    body["fb_nick"] = name;
    body["fb_url"] = headUrl;
    send_request(package::build_req("account_login", body));
    TrackSystem::getInstancd()->loginBegin();
}

void online_account_login::OnRequestSuccess(const Json::Value& result) {
    // Stored first, so that whatever the base class sets off with the result already finds the new
    // session in currentUser().
    currentUser().session = json::readText(result, "userssion");
    online_component::OnRequestSuccess(result);
}
