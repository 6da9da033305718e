/*
 * Asks for the pages of a player's card and builds a PlayerDetailed from each reply. The page
 * number in "func" chooses the reader, and it stays in the card so that the receiver can tell
 * which fields were filled. All pages arrive under NET_SUC_PLAYER_INFO. The statistics reader
 * serves the statistics page and both ways in which a true eye reply can come.
 */
#include "Classes/Client/ClientProtocol.h"
#include "Classes/Client/Records/NetDataSet.h"
#include "Classes/Client/Records/PlayerDetailed.h"
#include "Classes/Client/UserInfo.h"
#include "Classes/Client/Wire/Readers.h"
#include "Classes/Client/Wire/Requests.h"
#include "Classes/Client/Wire/Results.h"
#include "Classes/Engine/Tracking/TrackSystem.h"

using namespace json;
using namespace wire;

namespace {

// The card's id when a page names no player.
constexpr int kNoOwner = -1;

Json::Value cardQuery(int playerId, CardPage page) {
    return object({{"playerID", playerId}, {"func", static_cast<int>(page)}});
}

void readProfilePage(const Json::Value& result, PlayerDetailed& card) {
    readProfile(result, card);
    card.setId(readInt(result, "id"));
    // The icon name is made from the card's id, so the id has to be set first.
    card.setHeadIconName(headIconName(card.getId()));
    card.setHeadIconUrl(readText(result, "img"));
    card.setisCanReport(readBool(result, "isCanReport"));
    card.setAlreadyFriend(readBool(result, "isFrd"));
    card.setLikeCnt(readInt(result, "zan"));
    card.setCommentCnt(readInt(result, "comment"));
    card.setGiveChipCnt(readInt(result, "give"));
    card.setBigBlindChip(readChips(result, "big"));
    // This field and the next two may be missing from a reply; the card then keeps its default
    // instead of a false zero.
    if (has(result, "roomid")) card.setRoomId(readInt(result, "roomid"));
    // The sense is reversed: showGive true means that the gift can still be given, so
    // AlreadyGiveChip becomes false.
    if (has(result, "showGive")) card.setAlreadyGiveChip(!readBool(result, "showGive"));
    if (has(result, "followFlag")) card.setPlayerAllowFollowMark(readBool(result, "followFlag"));
    card.faces = readList(result, "face", [](const Json::Value& face) {
        return FaceType{readInt(face, "faceID"), readInt(face, "count")};
    });
    card.setmDataSize(static_cast<int>(card.faces.size()));
}

void readPhotoPage(const Json::Value& result, PlayerDetailed& card) {
    // A reply without the flag counts as photos for anyone, which also leaves the friend mark
    // below false.
    const int audience = has(result, "photoFlag") ? readInt(result, "photoFlag") : kPhotosForAnyone;
    card.setPlayerAllowSeePhotoMark(audience);
    // Only a friend is sent photos that are for friends.
    card.setAlreadyFriend(audience == kPhotosForFriends && !member(result, "imgHall").isNull());
    card.photos = readList(result, "imgHall", [](const Json::Value& photo) {
        return ImgHallType{.id = readInt(photo, "id"),
                           .imgUrl = readText(photo, "imgUrl"),
                           .ownerId = readInt(photo, "idBgt"),
                           .isNew = readBool(photo, "new")};
    });
    // This page has no id of its own, so the owner is taken from the last photo. An empty list
    // gives -1.
    card.setId(card.photos.empty() ? kNoOwner : card.photos.back().ownerId);
    card.setmDataSize(static_cast<int>(card.photos.size()));
}

void readStatisticsPage(const Json::Value& result, PlayerDetailed& card) {
    readStatistics(result, card);
    card.setId(readInt(result, "id"));
    card.setGiveChipCnt(readInt(result, "giveChip"));
    card.setGiveGiftCnt(readLowBits(result, "giveGift"));
    card.setbigChip(readChips(result, "bigChip"));
    card.setitemCount(readInt(result, "itemCount"));
    card.setItemLastTime(readLowBits(result, "time"));
}

// The player is named in each entry and the last one stands. Two entries of player 7 give two
// achievement ids and card id 7; no entries leave -1 and a size of 0.
void readAchievementPage(const Json::Value& result, PlayerDetailed& card) {
    card.setId(kNoOwner);
    for (const Json::Value& entry : readArray(result, "achieve")) {
        card.achievementIds.push_back(readInt(entry, "achieveId"));
        card.setId(readInt(entry, "playerID"));
    }
    card.setmDataSize(static_cast<int>(card.achievementIds.size()));
}

// Needs a card that readStatisticsPage has filled, as it goes by the win time and the id. Hidden
// statistics and the player's own card are not recorded.
void trackStatisticsSeen(const PlayerDetailed& card) {
    if (card.getWinTime() == PlayStatistics::kHidden || card.getId() == UserInfo::getInstance()->getUserId())
        return;
    track(Behavior::TakeStatistics, {{BehaviorParam::PlayerId, card.getId()}});
}

}  // namespace

void ClientProtocol::req_palyerinfo(int playerId, CardPage page) {
    // Page queries and chip gifts share cardRequestId_, so the later request of either kind
    // replaces the earlier id.
    cardRequestId_ = request("player_interaction", cardQuery(playerId, page));
}

void ClientProtocol::req_useEye(int playerId) {
    req_palyerinfo(playerId, CardPage::TrueEye);
}

void ClientProtocol::req_palyerinfoGiveChip(const NetDataSet& gift) {
    // A chip gift is a card query with two more fields, and its reply comes back through the
    // ChipGift case of on_palyerinfo.
    Json::Value body = cardQuery(gift.playerID, CardPage::ChipGift);
    body["pageType"] = gift.pageType;
    body["chip"] = gift.chip;
    cardRequestId_ = request("player_interaction", body);
}

void ClientProtocol::on_palyerinfo(Body result) {
    PlayerDetailed card;
    card.setFunc(readEnum<CardPage>(result, "func"));
    switch (card.getFunc()) {
        case CardPage::Profile: readProfilePage(result, card); break;
        case CardPage::Photos: readPhotoPage(result, card); break;
        case CardPage::Statistics:
        case CardPage::TrueEye:
            readStatisticsPage(result, card);
            trackStatisticsSeen(card);
            break;
        case CardPage::Achievements: readAchievementPage(result, card); break;
        case CardPage::ChipGift: card.setIsSuc(readBool(result, "success")); break;
        // An unknown page is still posted, with nothing but its function set.
        default: break;
    }
    results::post(receiver(), NET_SUC_PLAYER_INFO, card);
}

void ClientProtocol::on_useEye(Body result) {
    // A failed use posts nothing. A successful one fills the card as the TrueEye case does but
    // leaves no TakeStatistics record.
    if (!readBool(result, "success")) return;
    PlayerDetailed card;
    card.setFunc(readEnum<CardPage>(result, "func"));
    readStatisticsPage(result, card);
    results::post(receiver(), NET_SUC_PLAYER_INFO, card);
}
