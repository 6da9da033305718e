// What the login screen takes from the notice service: the ticker, the version and a few addresses.

#include "Classes/Client/Records/ShownTexts.h"
#include "Classes/Client/ServerAddress.h"
#include "Classes/Client/UserInfo.h"
#include "Classes/Client/Wire/Readers.h"
#include "Classes/Engine/ConfigSystem/ConfigSystem.h"
#include "Classes/Engine/Device/DeviceFacts.h"
#include "Classes/Engine/Json/Json.h"
#include "Classes/Engine/Settings.h"
#include "Classes/Engine/Tracking/TrackSystem.h"
#include "Classes/Lobby/Decoration.h"
#include "Classes/Lobby/Login/LoginScene.h"
#include "Platform/Base/Log.h"
#include "Platform/Storage/Preferences.h"
#include "Platform/Widgets/Text.h"

using namespace platform;

namespace {

constexpr const char* kRequestTag = "Notify";
constexpr int kShowingsOfNotice = 3;

std::optional<Json::Value> readReply(const http::Response& response) {
    log("%s completed", kRequestTag);
    if (!response.ok()) {
        log("error buffer: %s", response.error.c_str());
        if (!response.succeeded) log("response failed");
        return {};
    }
    log("spriteUrl update scuess %s", excerpt(response.body).c_str());
    auto reply = json::parse(response.body);
    return reply && !reply->isNull() ? reply : std::nullopt;
}

void trackNewDevice() {
    constexpr const char* kTrackedKey = "newDevice";
    if (preferences::getBool(kTrackedKey)) return;
    preferences::setBool(kTrackedKey, true);
    track(Behavior::NewDevice);
}

}  // namespace

void LoginScene::getNoticeByHttp() {
    noticeRequest_ = http::get(
        noticeUrl(UserInfo::getInstance()->getLanguage()),
        [this](const http::Response& response) { onHttpRequestCompleted(response); },
        http::kMaxServiceBodyBytes);
}

void LoginScene::onHttpRequestCompleted(const http::Response& response) {
    log("LoginScene::onHttpRequestCompleted start");
    if (!isRunningScreen(SceneId::Login)) return;
    const auto reply = readReply(response);
    if (!reply) return;

    notices_.clear();
    for (const Json::Value& notice : json::readArray(*reply, "notice")) {
        notices_.insert(notices_.end(), kShowingsOfNotice,
                        wire::readShownText(notice, "msg", kLongestMessage));
    }
    config().setMailAddr(json::readText(*reply, "mail"));
    log("LoginScene::onHttpRequestCompleted 1");
    showMessage();
    log("LoginScene::onHttpRequestCompleted 2");

    if (const Json::Value& version = json::member(*reply, "v"); version.isString()) {
        serverVersion_ = version.asString();
        upDateVersion();
    }
    const ServerAddress server = storedServerAddress();
    UserInfo::getInstance()->setIp(server.host);
    UserInfo::getInstance()->setPort(server.port);
    TrackSystem::getInstancd()->setTrackIP(json::readText(*reply, "trackingIP"));
    trackNewDevice();
    log("LoginScene::onHttpRequestCompleted end");
}

// The last text stays in the queue, and so repeats for ever.
void LoginScene::showMessage() {
    if (!isRunningScreen(SceneId::Login)) return;
    const std::string text = notices_.empty() ? "" : notices_.front();
    if (notices_.size() > 1) notices_.pop_front();
    runTicker(ticker_, text, [this] {
        if (!notices_.empty()) showMessage();
    });
}

void LoginScene::upDateVersion() {
    const std::string& own = GetGameVersion();
    buttons_->find<Text>("login_version")->setText(serverVersion_.empty() ? own : serverVersion_ + " " + own);
}
