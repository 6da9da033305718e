#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Classes/Client/Records/PlayStatistics.h"
#include "Classes/Client/Records/PlayerProfile.h"
#include "Classes/Engine/ConfigSystem/ConfigSystem.h"

enum class CardPage {
    None = 0,
    Profile = 1,
    Photos = 2,
    Statistics = 3,
    Achievements = 4,
    ChipGift = 5,  // the answer to NET_REQ_GIVE_CHIP
    TrueEye = 7,   // statistics that a true-eye item has revealed
};

// A thing to throw at a seat, and how many of it are held.
struct FaceType {
    int faceID = 0;
    int count = 0;
};

// One photo of a player's card.
struct ImgHallType {
    int id = 0;
    std::string imgUrl;
    int ownerId = 0;
    int zanCount = -1;  // the card does not tell the two counts
    int commentCount = -1;
    bool isNew = false;
};

// One page of another player's card. Only the fields of that page are filled.
class PlayerDetailed : public PlayerProfile, public PlayStatistics {
public:
    CardPage getFunc() const { return page_; }
    void setFunc(CardPage value) { page_ = value; }
    int getId() const { return id_; }  // -1 on an empty photo or achievement page
    void setId(int value) { id_ = value; }
    int getmDataSize() const { return listSize_; }  // entries in the page's list
    void setmDataSize(int value) { listSize_ = value; }

    // Profile page
    const std::string& getHeadIconUrl() const { return headUrl_; }
    void setHeadIconUrl(const std::string& text) { headUrl_ = text; }
    int getLikeCnt() const { return likes_; }
    void setLikeCnt(int value) { likes_ = value; }
    int getCommentCnt() const { return comments_; }
    void setCommentCnt(int value) { comments_ = value; }
    int getGiveChipCnt() const { return chipGifts_; }  // statistics page too
    void setGiveChipCnt(int value) { chipGifts_ = value; }
    int getRoomId() const { return roomId_; }  // -1 when at no table
    void setRoomId(int value) { roomId_ = value; }
    std::int64_t getBigBlindChip() const { return bigBlind_; }
    void setBigBlindChip(std::int64_t value) { bigBlind_ = value; }
    bool getAlreadyGiveChip() const { return chipsGiven_; }
    void setAlreadyGiveChip(bool value) { chipsGiven_ = value; }
    bool getAlreadyFriend() const { return isFriend_; }  // photo page too
    void setAlreadyFriend(bool value) { isFriend_ = value; }
    bool getisCanReport() const { return canReport_; }
    void setisCanReport(bool value) { canReport_ = value; }
    bool getPlayerAllowFollowMark() const { return allowsFollowing_; }
    void setPlayerAllowFollowMark(bool value) { allowsFollowing_ = value; }

    // Photo page
    int getPlayerAllowSeePhotoMark() const { return audience_; }  // a PhotoAudience
    void setPlayerAllowSeePhotoMark(int value) { audience_ = value; }

    // Statistics page
    int getGiveGiftCnt() const { return gifts_; }
    void setGiveGiftCnt(int value) { gifts_ = value; }
    std::int64_t getbigChip() const { return biggestPot_; }
    void setbigChip(std::int64_t value) { biggestPot_ = value; }
    int getitemCount() const { return trueEyes_; }  // the user's true-eye items
    void setitemCount(int value) { trueEyes_ = value; }
    int getItemLastTime() const { return trueEyeSeconds_; }  // until the next may be used
    void setItemLastTime(int value) { trueEyeSeconds_ = value; }

    // Chip gift
    bool getIsSuc() const { return succeeded_; }
    void setIsSuc(bool value) { succeeded_ = value; }

    std::vector<FaceType> faces;      // profile page
    std::vector<ImgHallType> photos;  // photo page
    std::vector<int> achievementIds;  // achievement page

private:
    CardPage page_ = CardPage::None;
    int id_ = 0;
    int listSize_ = 0;

    std::string headUrl_;
    int likes_ = 0;
    int comments_ = 0;
    int chipGifts_ = 0;
    int roomId_ = -1;
    std::int64_t bigBlind_ = 0;
    bool chipsGiven_ = false;
    bool isFriend_ = false;
    bool canReport_ = false;
    bool allowsFollowing_ = true;

    int audience_ = kPhotosForFriends;

    int gifts_ = 0;
    std::int64_t biggestPot_ = 0;
    int trueEyes_ = 0;
    int trueEyeSeconds_ = 0;

    bool succeeded_ = false;
};
