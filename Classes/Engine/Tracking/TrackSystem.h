#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "Classes/Engine/Tracking/Behavior.h"
#include "Classes/Engine/Tracking/TrackValue.h"

struct TrackArgument {
    BehaviorParam param;
    TrackValue value;
};

// Builds one record and posts it:
//     track(Behavior::Stand, {{BehaviorParam::StandReason, tracking::StandReason::TimeOver}});
void track(Behavior behavior, std::initializer_list<TrackArgument> arguments = {});

// The behaviour code under "keyBechaviorType", and values under their parameter codes ("13", "23Ex").
using TrackMap = std::map<std::string, TrackValue>;

// What records need of the user's and the table's state, which live above the tracker.
class TrackSubject {
public:
    virtual ~TrackSubject() = default;
    virtual std::int64_t userId() const = 0;
    virtual std::string userAddress() const = 0;
    virtual std::int64_t roomId() const = 0;
    virtual int roomSeats() const = 0;
};

// The game's own behaviour tracker. Screens tell it facts as they arise; each record is rendered from these
// and the caller's values and posted at once. Nobody waits for the answer.
class TrackSystem {
public:
    enum HandCardKind { kFirstHandCard = 1, kSecondHandCard = 2 };

    static TrackSystem* getInstancd();

    // The subject must last as long as the process. Without one its facts read as 0 or empty.
    static void setSubject(const TrackSubject* subject);

    // Goes back to the configured address: the one that the notice service names is not used.
    void setTrackIP(const std::string& address);

    void setUserID(int id) { userId_ = id; }
    void setAutoLogin(bool automatic) { autoLogin_ = automatic; }
    void setLoginPlace(LoginPlace place) { loginPlace_ = place; }
    void loginBegin() { loginStart_ = makeCurrentTime(); }
    void setBindEmail(const std::string& email) { bindEmail_ = email; }
    void setRetirevePWDEmail(const std::string& email) { retrieveEmail_ = email; }

    void setInRoomType(InRoomType type) { inRoomType_ = type; }
    void setSitType(SitType type) { sitType_ = type; }
    void setSeatNum(int seat) { seat_ = seat; }
    int getSeatNum() const { return seat_; }
    void setPublicCardCount(int count) { publicCardCount_ = count; }
    void setHandCards(int kind, int suit, int point);                 // kind: a HandCardKind
    void setPublicCards(const std::vector<std::vector<int>>& cards);  // each {suit, point}
    void setPokerType(const std::string& name);
    void setPlaying(bool playing) { playing_ = playing; }
    bool isPlaying() const { return playing_; }
    void setpoker_enter_room(PokerInRoomType type) { pokerEnterRoom_ = type; }
    PokerInRoomType getpoker_enter_room() const { return pokerEnterRoom_; }

    void setFriend(bool isFriend) { isFriend_ = isFriend; }
    void setPlayerWallType(PlayerWallType type) { playerWallType_ = type; }
    void setFindPlayerPlace(FindPlayerPlace place) { findPlayerPlace_ = place; }
    void setSearchWord(const std::string& word) { searchWord_ = word; }

    void setInShopPlace(InShopPlace place) { inShopPlace_ = place; }
    void buyBegin() { buyStart_ = makeCurrentTime(); }
    void setGoodsID(int id) { goodsId_ = id; }

    // A map without a valid behaviour code sends nothing; any other missing key reads as 0, false or empty.
    void addTrackData(const TrackMap& values);

    // Rendering LoginResult, LogoutSucceeded and SitType also changes the tracker's state.
    std::string makeBehaviorStr(const TrackMap& values, BehaviorParam param);

    static std::string makeCard(int suit, int point);
    static std::int64_t makeCurrentTime();  // milliseconds since 1970

    // Keeps empty pieces, except after the last separator.
    static std::vector<std::string> splitStr(const std::string& text, char separator);

private:
    TrackSystem();

    void sendTrackDatas();
    TrackValue valueOf(const TrackMap& values, BehaviorParam param) const;
    void applySideEffect(BehaviorParam param, const TrackValue& value);

    std::vector<std::string> queue_;
    std::string url_;
    std::string gameVersion_;
    std::string deviceId_;
    std::string deviceType_;
    bool loggedIn_ = false;

    int userId_ = 0;
    bool autoLogin_ = true;
    LoginPlace loginPlace_{};
    std::int64_t loginStart_ = 0;
    std::string bindEmail_;
    std::string retrieveEmail_;

    InRoomType inRoomType_{};
    SitType sitType_{};
    int seat_ = -1;  // while the user stands
    int publicCardCount_ = 0;
    std::string handCards_;
    std::string publicCards_;
    std::string pokerType_;
    bool playing_ = false;
    PokerInRoomType pokerEnterRoom_{};

    bool isFriend_ = false;
    PlayerWallType playerWallType_{};
    FindPlayerPlace findPlayerPlace_{};
    std::string searchWord_;

    InShopPlace inShopPlace_{};
    std::int64_t buyStart_ = 0;
    int goodsId_ = 0;
};
