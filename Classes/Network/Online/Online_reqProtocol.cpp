/*
 * Builds the JSON bodies of the account, lobby and social requests and sends them. The public
 * methods fill an object, often with a "func" that names the operation within a package name, and
 * end in send, directly or through sendMailAction. There the FunctionId is stored and the package
 * goes to send_request of the base class. The outcome comes back through that class, which hands
 * the stored id to the observer. Since an object stores one id, a second send would relabel the
 * outcome of the first.
 */
#include "Classes/Network/Online/Online_reqProtocol.h"

#include "Classes/Engine/Json/Object.h"
#include "Classes/Engine/Tools/localTools.h"
#include "Classes/Engine/Tracking/TrackSystem.h"
#include "Classes/Network/Connection/Package/package.h"
#include "Classes/Network/Online/online_account_login.h"

using json::object;

namespace {

// The package names that several requests share; the others are written where they are used.
constexpr const char* kPlayerData = "player_data";
constexpr const char* kFriends = "player_frd";
constexpr const char* kAchievements = "player_achieve";
constexpr const char* kMail = "player_announcement";

// These go out as numbers, 1 for the list and 2 for the claim, so inserting or moving an entry
// changes what is sent.
enum AchievementFunc { kListAchievements = 1, kClaimAchievement };
// Numbered from 1 as well, up to 5 for kReadMail.
enum MailFunc { kListMail = 1, kDeleteMail, kTakeGift, kAcceptFriend, kReadMail };

}  // namespace

void Online_reqProtocol::send(FunctionId id, const char* name, const Json::Value& body,
                              std::string_view ext) {
    // Must come before send_request, which may fail at once and then reports to the observer under
    // this id.
    functionId_ = id;
    send_request(package::build_req(name, body, ext));
}

void Online_reqProtocol::sendRegister(int type, const std::string& account, const std::string& password) {
    send(FunctionId::Register, "player_register", accountBody(type, account, password));
    // Runs after the request is handed over, even when sending has already failed.
    TrackSystem::getInstancd()->loginBegin();
}

void Online_reqProtocol::sendGetBackPassword(const std::string& account) {
    send(FunctionId::GetBackPassword, "player_retrievepwd", object({{"account", account}}));
}

void Online_reqProtocol::sendBindingID(const std::string& account, const std::string& password) {
    // The address is noted before the outcome is known, so it stays noted if the binding fails.
    TrackSystem::getInstancd()->setBindEmail(account);
    send(FunctionId::BindingID, kPlayerData,
         object({{"func", "bind_account"}, {"bindAccount", account}, {"bindPwd", password}}));
}

void Online_reqProtocol::sendUpDateAddr(const std::string& country, const std::string& area,
                                        const std::string& locality) {
    send(FunctionId::UpDateAddr, kPlayerData,
         object({{"func", "update_player_addr"},
                 {"country", country},
                 {"administrative_area", area},
                 {"locality", locality}}));
}

void Online_reqProtocol::sendGetGooglePlayCommentAward() {
    send(FunctionId::GooglePlayCommentAward, "google_play", object({}));
}

void Online_reqProtocol::sendExitGame() {
    // The id None means that an observer cannot recognise an outcome of this request by its id.
    send(FunctionId::None, "game_exit", object({}));
}

void Online_reqProtocol::sendUpDateMainUi() {
    send(FunctionId::UpDateMainUi, kPlayerData, object({{"func", "player_new_data"}}));
}

void Online_reqProtocol::sendGetRecommendPlayer(int kind) {
    constexpr const char* kFuncs[] = {"player_defalut", "player_address", "player_alive"};
    // Kinds 1 to 3 pick entries 0 to 2, so kind 2 sends "player_address". With any other kind the
    // request still goes out, with an empty body.
    const bool isKnown = kind >= 1 && kind <= std::ssize(kFuncs);
    send(FunctionId::RecommendPlayer, kPlayerData,
         isKnown ? object({{"func", kFuncs[kind - 1]}}) : object({}));
}

void Online_reqProtocol::sendObtainAlms() {
    send(FunctionId::ObtainAlms, kPlayerData, object({{"func", "player_alms"}}));
}

void Online_reqProtocol::sendGetAchieveList() {
    // The claim uses the same package name; only the number in "func" tells the two apart.
    send(FunctionId::AchieveList, kAchievements, object({{"func", kListAchievements}}));
}

void Online_reqProtocol::sendGetAchieveAward(int achievementId) {
    send(FunctionId::AchieveAward, kAchievements,
         object({{"func", kClaimAchievement}, {"achieveID", achievementId}}));
}

void Online_reqProtocol::sendGetPlayerInfo(int playerId, const std::string& func, int sex,
                                           const std::string& name, std::string signature) {
    // These two fields go out for every func; sex, name and signature count only for "update".
    Json::Value body = object({{"playerID", playerId}, {"func", func}});
    if (func == "update") {
        // The signature is a copy of the caller's, so filtering it here leaves the caller's text
        // alone. On this return nothing has been sent, so the observer hears neither success nor
        // failure and must not be left waiting.
        if (localTools::filterZh(signature) && signature.empty()) return;
        // A sex of 0 and an empty name are left out of the body, while "sign" is always set in an
        // update.
        if (sex != 0) body["sex"] = sex;
        if (!name.empty()) body["name"] = name;
        body["sign"] = signature;
    }
    send(FunctionId::PlayerInfo, kPlayerData, body);
}

void Online_reqProtocol::sendUploadFile(int type, std::string_view bytes) {
    // The file travels as the extra bytes of the package, outside the JSON; the body only tells
    // its type.
    send(FunctionId::UploadFile, "upload_file", object({{"type", type}}), bytes);
}

void Online_reqProtocol::sendGetPicDetails(int playerId, int photoId, int page, int rows,
                                           const std::string& comment, const std::string& func) {
    Json::Value body = object({{"playerID", playerId}, {"imgID", photoId}, {"func", func}});
    if (func == "img_details") {
        body["page"] = page;
        body["rows"] = rows;
    }
    // An empty comment is left out, but the request still goes out without a "context".
    if (func == "img_commnet" && !comment.empty()) body["context"] = comment;
    send(FunctionId::PicDetails, "img_details", body);
}

void Online_reqProtocol::sendGetItemsList(int playerId) {
    send(FunctionId::ItemsList, kPlayerData, object({{"func", "player_item"}, {"playerID", playerId}}));
}

void Online_reqProtocol::sendGoodsExchange(int itemId) {
    send(FunctionId::GoodsExchange, "goods_handler", object({{"func", "item_exchange"}, {"itemID", itemId}}));
}

void Online_reqProtocol::sendGetRankData(int type) {
    send(FunctionId::RankData, "rank_list", object({{"type", type}}));
}

void Online_reqProtocol::sendAddFriend(int friendId) {
    send(FunctionId::AddFriend, kFriends, object({{"func", "add_friend"}, {"frdID", friendId}}));
}

void Online_reqProtocol::sendDelFriend(int friendId) {
    send(FunctionId::DelFriend, kFriends, object({{"func", "del_friend"}, {"frdID", friendId}}));
}

void Online_reqProtocol::sendSearchFriend(const std::string& name, int page, int rows) {
    send(FunctionId::SearchFriend, kFriends,
         object({{"func", "find_friend"}, {"name", name}, {"page", page}, {"rows", rows}}));
}

void Online_reqProtocol::sendGetFriendList(int page, int rows, const std::string& func) {
    // The caller chooses func, and whatever it is, the outcome arrives under the one id
    // FriendList.
    send(FunctionId::FriendList, kFriends, object({{"func", func}, {"page", page}, {"rows", rows}}));
}

void Online_reqProtocol::sendGetMessageList(int type) {
    send(FunctionId::Message, kMail, object({{"func", kListMail}, {"type", type}}));
}

// Shared by the four actions on a single message. They report under the same id as the message
// list, so an observer cannot tell by the id whether a list or an action was answered.
void Online_reqProtocol::sendMailAction(int func, int type, int messageId) {
    send(FunctionId::Message, kMail, object({{"func", func}, {"type", type}, {"msgID", messageId}}));
}

void Online_reqProtocol::sendDeleteMessage(int type, int messageId) {
    sendMailAction(kDeleteMail, type, messageId);
}

void Online_reqProtocol::sendReceiveAward(int type, int messageId) {
    sendMailAction(kTakeGift, type, messageId);
}

void Online_reqProtocol::sendAcceptFriend(int type, int messageId) {
    sendMailAction(kAcceptFriend, type, messageId);
}

void Online_reqProtocol::sendReadSystemMsg(int type, int messageId) {
    // For type 1 and message 7 this sends func 5, type 1 and msgID 7.
    sendMailAction(kReadMail, type, messageId);
}
