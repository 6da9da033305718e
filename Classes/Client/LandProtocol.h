#pragma once

#include <json/forwards.h>

#include <array>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Classes/Client/Records/Goods.h"
#include "Classes/Client/Records/MessageData.h"
#include "Classes/Client/Records/NoticeRecords.h"
#include "Classes/Client/Records/PhotoRecords.h"
#include "Classes/Client/Records/PlayerInfo.h"
#include "Classes/Client/Records/PlayerProfile.h"
#include "Classes/Client/Records/RankData.h"
#include "Classes/Client/Records/RewardRecords.h"
#include "Classes/Network/Online/common/online_observer.h"
#include "Platform/Base/Ref.h"

class Online_reqProtocol;
struct UserAddr;

enum class PlayerDataFunc { Read, Update };
enum class PlayerDataResult { Refused = 0, Loaded = 1, Updated = 2, UpdatedWithHead = 3 };

// The screens' way to the game server for the login, the account, the lobby and the social lists. It keeps
// the lists that the replies fill: a pointer into one is good until the next reply or release of that list.
//
// Beside each request stands its result (NET_SUC_...), the data that this carries during the delivery, and
// the screen whose main layer gets it. A failed request ends in NET_ERR_GAME, without data, to the running
// screen.
class LandProtocol : public online_observer {
public:
    static LandProtocol* getInstance();
    static void destoryInstance();

    // The account. sendLogin() takes it from UserInfo.
    void sendLogin();  // LOGIN; login screen if it runs, else loading
    void sendRegister(const std::string& account, const std::string& password);  // REGISTER; login
    void sendGetBackPassword(const std::string& account);                        // RETRIEVE_PASSWORD; login
    void sendBindingID(const std::string& account,
                       const std::string& password);  // BIND_ACCOUNT, bool; profile
    void sendExitGame();
    void sendUpDateAddr(const UserAddr& address);
    void sendGetGooglePlayCommentAward();

    // The lobby gets these.
    void sendUpDateMainUi();                      // MAIN_UI
    void sendGetRecommendPlayer(WallKind kind);   // PLAYER_WALL, WallKind
    void sendObtainAlms();                        // ALMS
    void sendGetAchieveList();                    // ACHIEVE_LIST, AchieveData
    void sendGetAchieveAward(int achievementId);  // ACHIEVE_AWARD, AchieveData::AchieveListItemData

    // The profile screen gets these.
    // PLAYER_DATA, PlayerDataResult. An update leaves out an unset sex and an empty name.
    void sendGetPlayerData(int playerId, PlayerDataFunc func, Sex sex = Sex::NotSet,
                           const std::string& name = {}, const std::string& signature = {});
    void sendupLoadPic(UploadKind kind, std::string_view bytes);  // UPLOAD_PHOTO, or NET_ERR_GAME
    // PHOTO_DETAILS; on success only PHOTO_LIKE, PHOTO_COMMENT or PHOTO_DELETE. None carries data.
    void sendGetPicDetails(int playerId, int photoId, int page, int rows, const std::string& comment,
                           PhotoFunc func);
    void sendGetItemsList(int playerId);  // ITEMS
    void sendGoodsExchange(int itemId);   // ITEM_EXCHANGE, Goods

    // RANK_1 to RANK_5; leader boards. Sends nothing while that board is held.
    void sendGetRankData(RankType type);

    // FRIEND_LIST; lobby or search if it runs, else friends. Sends nothing while that list has entries.
    void sendGetFriendList(int page, int rows, FriendListKind kind);
    // FRIEND_SEARCH; friends if it runs, else search.
    void sendSearchFriend(const std::string& name, int page, int rows);
    void sendAddFriend(int playerId);  // FRIEND_ADD, on success only; search
    void sendDelFriend(int playerId);  // FRIEND_DELETE, bool; friends

    // MESSAGE, MailboxReply; mailbox.
    void sendGetMessageList(MailboxType type);
    void sendDeleteMessage(MailboxType type, int messageId);
    void sendReceiveAward(MailboxType type, int messageId);
    void sendAcceptFriend(MailboxType type, int messageId);
    void sendReadSystemMsg(MailboxType type, int messageId);

    // The lobby's lists.
    std::vector<Acivty_Info>& getActiveListData() { return activities_; }
    PlayerList& getFriendUpdataData() { return friendsWithNewPhotos_; }
    PlayerList& getPlayerInfo() { return recommendedPlayers_; }
    PlayerList& getNearbyPlayerInfo() { return nearbyPlayers_; }
    PlayerList& getActivePlayerInfo() { return activePlayers_; }
    // Each appends one entry.
    void setActiveListData(const Acivty_Info& activity) { activities_.push_back(activity); }
    void setFriendUpdataData(const PlayerInfo& player) { friendsWithNewPhotos_.push_back(player); }
    void setPlayerInfo(const PlayerInfo& player) { recommendedPlayers_.push_back(player); }
    void setNearbyPlayerInfo(const PlayerInfo& player) { nearbyPlayers_.push_back(player); }
    void setActivePlayerInfo(const PlayerInfo& player) { activePlayers_.push_back(player); }

    PlayerList* getWall(WallKind kind);  // the recommended, nearby or active players; null for None
    void clearSysHeadData(WallKind kind);
    const std::string& getSysNoticeUrl() const { return systemNotice_; }
    LoginAward* getLoginAward() { return orNull(loginAward_); }

    // The ticker's queue.
    const std::deque<std::string>& getNotifys() const { return tickerTexts_; }
    void setNotify(const std::string& text) { tickerTexts_.push_back(text); }
    std::string getNotify();  // takes out the oldest; empty when there is none

    // The user's photos and bag.
    std::vector<Player_upLoadPic_info>& getplayerUpPic() { return ownPhotos_; }
    void setplayerUpPic(const Player_upLoadPic_info& photo) { ownPhotos_.push_back(photo); }  // appends
    Player_upLoadPic_info* getplayupPic(int photoId);
    void deletePlayupPic(int photoId);
    Image_Details* getImgDetails() { return orNull(photoDetails_); }
    ItemVector* getItemVector() { return orNull(bag_); }
    void releaseItem() { bag_.reset(); }

    RankData* getRankingData(RankType type);  // null when it is not held
    void releaseRankData() { boards_ = {}; }

    PlayerList& getFriendList(FriendListKind kind);
    int getFriendNumber() const { return friendCount_; }
    void setFriendNumber(int count) { friendCount_ = count < 0 ? 0 : count; }
    int getFriendMaxNumber() const { return friendLimit_; }
    void friendListClear(FriendListKind kept);  // empties the other two
    void releaseFriendData() { friendLists_ = {}; }

    // The results grow page by page until they are released.
    PlayerList& getSearchPlayerList() { return search_.players; }
    int getSearchNumber() const { return search_.total; }
    int getSearchMaxNumber() const { return search_.limit; }
    void releaseSearchFriendData() { search_ = {}; }

    // The mailbox grows with every list until it is released.
    MessageData* getMessage() { return orNull(mailbox_); }
    void releaseMessage() { mailbox_.reset(); }

    void OnRequestSuccess(FunctionId function, const Json::Value& result) override;
    void OnRequestFailed(FunctionId function, const Json::Value& error) override;
    void on_net_error(const ErrorCode& code) override;

private:
    using Result = const Json::Value&;

    struct Search {
        PlayerList players;
        int total = 0;
        int limit = 0;
    };

    template <class T>
    static T* orNull(std::optional<T>& record) {
        return record ? &*record : nullptr;
    }

    platform::Ref<Online_reqProtocol> request();

    // LandProtocol/Account.cpp
    void onLogin(Result result);
    void generateNetData(Result result);
    void onRegistered(Result result);
    void onPasswordSent(Result result);
    void onAccountBound(Result result);
    void onAddressUpdated(Result result);
    void onRatingAward(Result result);

    // LandProtocol/Lobby.cpp
    void parseUpdateMainUI(Result result);
    void parseRecommendPlayer(Result result);
    void parseAchieveList(Result result);
    void parseAchieveAward(Result result);
    void onAlms(Result result);

    // LandProtocol/Profile.cpp
    void onPlayerData(Result result);
    void parsePlayData(Result result);
    void onUpload(Result result);
    void parseUpLoadPic(Result result);
    void onPhotoReply(Result result);
    void parseImgDetails(Result result);
    void parseItemsList(Result result);
    void parseItemsExchange(Result result);

    // LandProtocol/Social.cpp
    void parseRankingData(Result result);
    void onFriendList(Result result);
    void parseFriendList(Result result);
    void onSearch(Result result);
    void parseSearchPlayerList(Result result);
    void onFriendAdded(Result result);
    void onFriendDeleted(Result result);
    void parseMessage(Result result);

    std::vector<Acivty_Info> activities_;
    PlayerList friendsWithNewPhotos_;
    PlayerList recommendedPlayers_;
    PlayerList nearbyPlayers_;
    PlayerList activePlayers_;
    std::deque<std::string> tickerTexts_;
    std::string systemNotice_;
    std::optional<LoginAward> loginAward_;

    std::vector<Player_upLoadPic_info> ownPhotos_;
    std::optional<Image_Details> photoDetails_;
    std::optional<ItemVector> bag_;

    std::array<std::optional<RankData>, kRankTypeCount> boards_;
    std::array<PlayerList, 3> friendLists_;  // in the order of FriendListKind
    int friendCount_ = 0;
    int friendLimit_ = 0;
    Search search_;
    std::optional<MessageData> mailbox_;
};
