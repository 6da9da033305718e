/*
 * Turns the screens' calls into requests to the game server, each created with this object as its
 * observer. Login has a request class of its own; the others go through Online_reqProtocol. Apart
 * from the guards on rank boards and friend lists, a call is passed on unconditionally, and none
 * of them changes the stored lists: that is left to the handlers of the replies.
 */
#include "Classes/Client/LandProtocol.h"
#include "Classes/Client/UserAddr.h"
#include "Classes/Client/UserInfo.h"
#include "Classes/Client/Wire/Readers.h"
#include "Classes/Engine/SocialLogin/GetSdkUserInfo.h"
#include "Classes/Engine/Tracking/TrackSystem.h"
#include "Classes/Network/Online/Online_reqProtocol.h"
#include "Classes/Network/Online/online_account_login.h"
#include "Platform/Base/Log.h"

namespace {

// The enum's number itself goes into the request, so renumbering or reordering such an enum
// changes what the server receives.
template <class Enum>
int code(Enum value) {
    return static_cast<int>(value);
}

}  // namespace

// Makes a new request for each call. The returned Ref is a temporary that ends with the sending
// statement, so this class keeps no handle to a pending request.
platform::Ref<Online_reqProtocol> LandProtocol::request() {
    return Online_reqProtocol::CreateRequest(this);
}

void LandProtocol::sendLogin() {
    const UserInfo* user = UserInfo::getInstance();
    const GetSdkUserInfo* social = GetSdkUserInfo::getIntance();
    platform::log("name:%s,headurl:%s", social->getName().c_str(), social->getHeadUrl().c_str());
    // Type, account and password have to be in UserInfo before this call; name and head picture
    // come from the social login instead.
    online_account_login::CreateRequest(this)->Send(code(user->getType()), user->getAccount(),
                                                    user->getPassword(), social->getHeadUrl(),
                                                    social->getName());
    platform::log("LandProtocol::sendLogin() end");
}

void LandProtocol::sendRegister(const std::string& account, const std::string& password) {
    // The kind is fixed here, whatever type UserInfo holds.
    request()->sendRegister(code(LoginKind::Account), account, password);
}

void LandProtocol::sendGetBackPassword(const std::string& account) {
    request()->sendGetBackPassword(account);
}

void LandProtocol::sendBindingID(const std::string& account, const std::string& password) {
    request()->sendBindingID(account, password);
}

void LandProtocol::sendExitGame() {
    request()->sendExitGame();
    // Tracked as soon as the request is sent, without waiting for a reply.
    track(Behavior::Logout, {{BehaviorParam::LogoutVoluntary, true}, {BehaviorParam::LogoutSucceeded, true}});
}

void LandProtocol::sendUpDateAddr(const UserAddr& address) {
    // The address in UserInfo stays as it is until onAddressUpdated() gets a success.
    request()->sendUpDateAddr(address.country, address.province, address.city);
}

void LandProtocol::sendGetGooglePlayCommentAward() {
    request()->sendGetGooglePlayCommentAward();
}

void LandProtocol::sendUpDateMainUi() {
    request()->sendUpDateMainUi();
}

void LandProtocol::sendGetRecommendPlayer(WallKind kind) {
    // The wall is asked for by number, but its reply names it by text, which
    // parseRecommendPlayer() translates back.
    request()->sendGetRecommendPlayer(code(kind));
}

void LandProtocol::sendObtainAlms() {
    request()->sendObtainAlms();
}

void LandProtocol::sendGetAchieveList() {
    request()->sendGetAchieveList();
}

void LandProtocol::sendGetAchieveAward(int achievementId) {
    request()->sendGetAchieveAward(achievementId);
}

void LandProtocol::sendGetPlayerData(int playerId, PlayerDataFunc func, Sex sex, const std::string& name,
                                     const std::string& signature) {
    // onPlayerData() recognises loaded data by this same word playerdata, so both places have to
    // change together.
    const char* funcName = func == PlayerDataFunc::Update ? "update" : "playerdata";
    request()->sendGetPlayerInfo(playerId, funcName, code(sex), name, signature);
}

void LandProtocol::sendupLoadPic(UploadKind kind, std::string_view bytes) {
    // The view does not own its bytes, so the caller's buffer has to stay alive during the call.
    request()->sendUploadFile(code(kind), bytes);
}

void LandProtocol::sendGetPicDetails(int playerId, int photoId, int page, int rows,
                                     const std::string& comment, PhotoFunc func) {
    // One request serves details, like, comment and delete; only the name made from func tells
    // them apart.
    request()->sendGetPicDetails(playerId, photoId, page, rows, comment, wire::nameOf(func));
}

void LandProtocol::sendGetItemsList(int playerId) {
    request()->sendGetItemsList(playerId);
}

void LandProtocol::sendGoodsExchange(int itemId) {
    // The bag is not touched yet; parseItemsExchange() changes it once the server has granted the
    // exchange.
    request()->sendGoodsExchange(itemId);
}

void LandProtocol::sendGetRankData(RankType type) {
    // The type is checked first, so a board is looked up only for a type that exists. To load a
    // held board anew, call releaseRankData() before this.
    if (exists(type) && !getRankingData(type)) request()->sendGetRankData(code(type));
}

void LandProtocol::sendGetFriendList(int page, int rows, FriendListKind kind) {
    // Emptiness is the only sign of a loaded list, so a list that came back empty is asked for
    // again. A reload needs friendListClear() or releaseFriendData() first.
    if (getFriendList(kind).empty()) request()->sendGetFriendList(page, rows, wire::nameOf(kind));
}

void LandProtocol::sendSearchFriend(const std::string& name, int page, int rows) {
    // No guard here, unlike the two above: repeating a search sends it again.
    request()->sendSearchFriend(name, page, rows);
}

void LandProtocol::sendAddFriend(int playerId) {
    request()->sendAddFriend(playerId);
}

void LandProtocol::sendDelFriend(int playerId) {
    request()->sendDelFriend(playerId);
}

void LandProtocol::sendGetMessageList(MailboxType type) {
    // Mailboxes go out by number. The calls below add the message id, so they need the type of the
    // mailbox that holds the message.
    request()->sendGetMessageList(code(type));
}

void LandProtocol::sendDeleteMessage(MailboxType type, int messageId) {
    request()->sendDeleteMessage(code(type), messageId);
}

void LandProtocol::sendReceiveAward(MailboxType type, int messageId) {
    request()->sendReceiveAward(code(type), messageId);
}

void LandProtocol::sendAcceptFriend(MailboxType type, int messageId) {
    request()->sendAcceptFriend(code(type), messageId);
}

void LandProtocol::sendReadSystemMsg(MailboxType type, int messageId) {
    request()->sendReadSystemMsg(code(type), messageId);
}
