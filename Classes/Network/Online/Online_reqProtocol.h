/*
 * Declares a request object that is made for one observer, sends through one of its methods and
 * later reports the outcome to that observer. The send methods return nothing: success and failure
 * both arrive through the callbacks of the observer, marked with the id that the method stored.
 */
#pragma once

#include <string>
#include <string_view>

#include "Classes/Network/Online/common/online_component.h"

// Every account, lobby and social request but the login. An object sends one:
//
//     Online_reqProtocol::CreateRequest(this)->sendGetRankData(type);
class Online_reqProtocol : public online_component {
public:
    using online_component::online_component;
    // The result may be a temporary, since the request is held elsewhere from its sending to its
    // end.
    static platform::Ref<Online_reqProtocol> CreateRequest(online_observer* observer) {
        return platform::make<Online_reqProtocol>(observer);
    }

    // None until a send method has run; the base class reads it when it reports the outcome.
    FunctionId GetFunctionID() const override { return functionId_; }
    const char* GetFunctionName() const override { return "Online_reqProtocol"; }

    // ---- Account
    void sendRegister(int type, const std::string& account, const std::string& password);
    void sendGetBackPassword(const std::string& account);
    void sendBindingID(const std::string& account, const std::string& password);
    void sendUpDateAddr(const std::string& country, const std::string& area, const std::string& locality);
    void sendGetGooglePlayCommentAward();
    void sendExitGame();

    // ---- Lobby
    void sendUpDateMainUi();
    // The kind counts from 1, not from 0.
    void sendGetRecommendPlayer(int kind);
    void sendObtainAlms();
    void sendGetAchieveList();
    void sendGetAchieveAward(int achievementId);

    // ---- Profile
    // For the func "update", a signature of nothing but CJK ideographs sends no request at all.
    void sendGetPlayerInfo(int playerId, const std::string& func, int sex, const std::string& name,
                           std::string signature);
    void sendUploadFile(int type, std::string_view bytes);
    // Page and rows are used only for the func "img_details", the comment only for "img_commnet";
    // otherwise they are ignored.
    void sendGetPicDetails(int playerId, int photoId, int page, int rows, const std::string& comment,
                           const std::string& func);
    void sendGetItemsList(int playerId);
    void sendGoodsExchange(int itemId);

    // ---- Social
    void sendGetRankData(int type);
    void sendAddFriend(int friendId);
    void sendDelFriend(int friendId);
    void sendSearchFriend(const std::string& name, int page, int rows);
    void sendGetFriendList(int page, int rows, const std::string& func);
    // This and the four methods below report under FunctionId::Message.
    void sendGetMessageList(int type);
    void sendDeleteMessage(int type, int messageId);
    void sendReceiveAward(int type, int messageId);
    void sendAcceptFriend(int type, int messageId);
    void sendReadSystemMsg(int type, int messageId);

private:
    // Only sendUploadFile gives extra bytes; the other requests leave them empty.
    void send(FunctionId id, const char* name, const Json::Value& body, std::string_view ext = {});
    void sendMailAction(int func, int type, int messageId);

    // Kept in the object because the outcome can arrive long after the send method has returned.
    FunctionId functionId_ = FunctionId::None;
};
