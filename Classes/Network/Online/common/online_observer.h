#pragma once

#include <json/forwards.h>

#include "Classes/Network/Connection/online_connection_observer.h"

// Tells the replies of the request framework apart.
enum class FunctionId {
    None = 0,  // also the exit request's
    PlayerInfo = 65,
    RankData,
    AddFriend,
    DelFriend,
    SearchFriend,
    FriendList,
    Login,
    UploadFile,
    PicDetails,
    GetBackPassword,
    Register,
    AchieveList,
    AchieveAward,
    Message,
    RecommendPlayer,
    GoodsExchange,
    UpDateAddr,
    UpDateMainUi,
    ItemsList,
    BindingID,
    GooglePlayCommentAward,
    ObtainAlms,
};

// Whoever gets the outcome of requests. Destroying it closes those that are still under way.
class online_observer {
public:
    virtual ~online_observer();

    virtual void OnRequestSuccess(FunctionId, const Json::Value& /*result*/) {}
    virtual void OnRequestFailed(FunctionId, const Json::Value& /*error*/) {}
    virtual void on_net_error(const ErrorCode&) {}
};
