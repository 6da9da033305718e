/*
 * Creates and destroys the one LandProtocol and leads each reply from the network to the member
 * that handles it. Successes go through a table from function id to handler, while refused
 * requests and network errors both end as NET_ERR_GAME on the running screen's layer.
 */
#include "Classes/Client/LandProtocol.h"
#include "Classes/Client/Wire/Results.h"
#include "Classes/Engine/Tools/Singleton.h"
#include "Classes/Network/Connection/OnlineConnection.h"

LandProtocol* LandProtocol::getInstance() {
    return Singleton<LandProtocol>::get();
}

// The lists are members of this object, so no pointer or reference from its getters may be used
// afterwards.
void LandProtocol::destoryInstance() {
    Singleton<LandProtocol>::destroy();
}

void LandProtocol::OnRequestSuccess(FunctionId function, const Json::Value& result) {
    using P = LandProtocol;
    // A reply whose id has no row is dropped silently, so a new kind of reply needs a row here.
    // The table stands inside the member function because the handlers are private.
    static constexpr std::pair<FunctionId, void (P::*)(Result)> kHandlers[] = {
        {FunctionId::PlayerInfo, &P::onPlayerData},
        {FunctionId::RankData, &P::parseRankingData},
        {FunctionId::AddFriend, &P::onFriendAdded},
        {FunctionId::DelFriend, &P::onFriendDeleted},
        {FunctionId::SearchFriend, &P::onSearch},
        {FunctionId::FriendList, &P::onFriendList},
        {FunctionId::Login, &P::onLogin},
        {FunctionId::UploadFile, &P::onUpload},
        {FunctionId::PicDetails, &P::onPhotoReply},
        {FunctionId::GetBackPassword, &P::onPasswordSent},
        {FunctionId::Register, &P::onRegistered},
        {FunctionId::AchieveList, &P::parseAchieveList},
        {FunctionId::AchieveAward, &P::parseAchieveAward},
        {FunctionId::Message, &P::parseMessage},
        {FunctionId::RecommendPlayer, &P::parseRecommendPlayer},
        {FunctionId::GoodsExchange, &P::parseItemsExchange},
        {FunctionId::UpDateAddr, &P::onAddressUpdated},
        {FunctionId::UpDateMainUi, &P::parseUpdateMainUI},
        {FunctionId::ItemsList, &P::parseItemsList},
        {FunctionId::BindingID, &P::onAccountBound},
        {FunctionId::GooglePlayCommentAward, &P::onRatingAward},
        {FunctionId::ObtainAlms, &P::onAlms},
    };
    for (const auto& [id, handle] : kHandlers) {
        // The loop does not stop at a match; a second row with the same id would run as well, in
        // table order.
        if (id == function) (this->*handle)(result);
    }
}

void LandProtocol::OnRequestFailed(FunctionId, const Json::Value&) {
    results::post(results::runningLayer(), NET_ERR_GAME);
}

void LandProtocol::on_net_error(const ErrorCode& code) {
    // Reconnecting is handed over as a callback, so it is not started here. The post below does
    // not wait for it.
    results::showNetworkError(code, [] { OnlineConnection::getInstance()->ReConnect(); });
    results::post(results::runningLayer(), NET_ERR_GAME);
}
