/*
 * Handles the replies about the login and the account: it copies them into UserInfo, the settings
 * and the lists of LandProtocol, then tells the screen and the tracking. A login fills UserInfo
 * first, then the lobby's lists, and only then posts its result, so the receiving screen finds
 * everything in place. The other handlers change at most a flag or the address, and the address
 * and rating replies are stored without a post.
 */
#include "Classes/Client/LandProtocol.h"
#include "Classes/Client/PreferenceKeys.h"
#include "Classes/Client/Records/ShownTexts.h"
#include "Classes/Client/UserInfo.h"
#include "Classes/Client/Wire/Readers.h"
#include "Classes/Client/Wire/Results.h"
#include "Classes/Engine/ConfigSystem/ConfigSystem.h"
#include "Classes/Engine/Tracking/TrackSystem.h"
#include "Platform/Base/Log.h"
#include "Platform/Storage/Preferences.h"

using namespace json;
using namespace wire;
using results::layerOf;
using results::post;

namespace {

// Each getNotify() takes one text out of the queue, so a text that shall run three times has to
// stand in it three times.
constexpr int kTickerRepeats = 3;

// Has to run before anything that asks UserInfo for the user's id, such as the tracking at the end
// of onLogin.
void takeUser(const Json::Value& result) {
    UserInfo* user = UserInfo::getInstance();
    const int id = readInt(result, "uid");
    user->setUid(id);
    user->setUserId(id);
    user->setHeadIconName(headIconName(id));
    user->setOnlineCnt(readInt(result, "onlineCount"));
    user->setLv(readInt(result, "level"));
    user->setSex(readEnum<Sex>(result, "sex"));
    user->setAddersss(readShownText(result, "address", kLongestAddress));
    user->setRoomCode(readInt(result, "roomid"));
    takePurse(result);
    takeExperience(result);
    takeLobbyCounters(result);
}

Acivty_Info toActivity(const Json::Value& entry) {
    const int id = readInt(entry, "id");
    // The file name is built from the id alone: id 7 gives acivity_7.png.
    return {id, platform::format("acivity_%d.png", id), readText(entry, "picture")};
}

LoginAward::LoginAwardItem toAwardDay(const Json::Value& entry) {
    return {readLowBits<std::int16_t>(entry, "logingday"), readInt(entry, "itemId"),
            readInt(entry, "awardItemImgId")};
}

void takePrivacySettings(const Json::Value& result) {
    auto* config = engine::ConfigSystem::getInstance();
    config->setallow_FTF(readBool(result, "followFlag"));
    config->setrecieve_IM(readBool(result, "invateFlag"));
    config->setWho_CSMP(readInt(result, "photoFlag"));
    config->setMailAddr(readText(result, "mail"));
}

// The id is handed over before the event, so that the event is tracked under this user.
void trackLogin(int userId, tracking::UserAge age) {
    TrackSystem::getInstancd()->setUserID(userId);
    track(Behavior::Login,
          {{BehaviorParam::UserAge, age}, {BehaviorParam::LoginResult, tracking::LoginResult::Succeeded}});
}

}  // namespace

void LandProtocol::onLogin(Result result) {
    takeUser(result);
    generateNetData(result);
    // One reply serves two screens: the login screen if it is running, otherwise the loading
    // screen.
    post(layerOf(isRunningScreen(SceneId::Login) ? SceneId::Login : SceneId::Loading), NET_SUC_LOGIN);
    trackLogin(UserInfo::getInstance()->getUserId(),
               readBool(result, "firstLogin") ? tracking::UserAge::New : tracking::UserAge::Old);
}

// Activities, photo news and recommended players are replaced as a whole, so pointers into the old
// lists are no longer good after this.
void LandProtocol::generateNetData(Result result) {
    activities_ = readList(result, "activity", toActivity);
    friendsWithNewPhotos_ = readList(result, "imgMsg", toListedPlayer);
    recommendedPlayers_ = readList(result, "pList", toWallPlayer);

    // Only the first entry of msg is used. Its copies go to the end of the queue, behind texts
    // that still wait there.
    const std::string ticker = readShownText(readArray(result, "msg")[0], "msg", kLongestMessage);
    if (!ticker.empty()) tickerTexts_.insert(tickerTexts_.end(), kTickerRepeats, ticker);
    // A reply without this field keeps the notice from before.
    if (has(result, "sysNotice")) systemNotice_ = readText(result, "sysNotice");

    loginAward_ = {readInt(result, "loginDay"), readBool(result, "isCanRecive"),
                   readList(result, "logAward", toAwardDay)};
    takePrivacySettings(result);
}

void LandProtocol::onRegistered(Result result) {
    post(layerOf(SceneId::Login), NET_SUC_REGISTER);
    // The id comes from the reply, because registering does not fill UserInfo here.
    trackLogin(readInt(result, "playerID"), tracking::UserAge::New);
}

void LandProtocol::onPasswordSent(Result) {
    post(layerOf(SceneId::Login), NET_SUC_RETRIEVE_PASSWORD);
    track(Behavior::GetBackCode, {{BehaviorParam::RetrieveResult, tracking::RetrieveResult::Sent}});
}

void LandProtocol::onAccountBound(Result result) {
    using tracking::BindResult;
    const bool bound = readBool(result, "success");
    if (bound) UserInfo::getInstance()->setIsBind(true);
    // Posted for a refusal too; the screen tells the outcomes apart by the bool.
    post(layerOf(SceneId::Profile), NET_SUC_BIND_ACCOUNT, bound);
    track(Behavior::Bind, {{BehaviorParam::BindResult, bound ? BindResult::Bound : BindResult::EmailTaken}});
}

void LandProtocol::onAddressUpdated(Result result) {
    if (readBool(result, "success"))
        UserInfo::getInstance()->setAddersss(readShownText(result, "address", kLongestAddress));
}

void LandProtocol::onRatingAward(Result result) {
    const bool granted = readBool(result, "success");
    // The preference is written only when the answer differs from what UserInfo already holds.
    if (granted == UserInfo::getInstance()->getGooglePlayCommentAward()) return;
    UserInfo::getInstance()->setGooglePlayCommentAward(granted);
    platform::preferences::setBool(kRatingAwardKey, granted);
}
