/*
 * Turns pieces of parsed JSON messages into the client's records, or writes them straight to the
 * shared UserInfo. The small readers hold the rules for bad input and the larger ones are built
 * from them: readChips fetches a member, toChips converts it and addChips limits it. The take
 * functions replace what was there, while the append functions go on from what the record holds
 * and stop at a cap.
 */
#include "Classes/Client/Wire/Readers.h"

#include <algorithm>
#include <limits>

#include "Classes/Client/Records/PlayerInfo.h"
#include "Classes/Client/Records/Room_Info.h"
#include "Classes/Client/Records/ShownTexts.h"
#include "Classes/Client/UserInfo.h"
#include "Platform/Base/Log.h"
#include "Platform/Base/Utf8.h"

using namespace json;

namespace wire {
namespace {

// 2^60 leaves headroom in 64 bits: seven such amounts still add up to less than 2^63.
constexpr std::int64_t kChipLimit = std::int64_t{1} << 60;
constexpr int kSuitCount = 4;
constexpr int kLowestPoint = 2;
constexpr int kAce = 14;

struct PhotoFuncName {
    PhotoFunc func;
    const char* name;
};
// Read in both directions, by nameOf() and by readPhotoFunc(). The match is exact, so the
// spellings here must stay those that the messages use.
constexpr PhotoFuncName kPhotoFuncs[] = {
    {PhotoFunc::Details, "img_details"}, {PhotoFunc::Like, "img_zan"},
    {PhotoFunc::Report, "img_reprot"},   {PhotoFunc::HeadReport, "headimg_reprot"},
    {PhotoFunc::Delete, "img_del"},      {PhotoFunc::Comment, "img_commnet"},
};

}  // namespace

void leaveOut(const char* key, std::size_t entries, std::size_t most) {
    // The comparison comes first because the difference of two unsigned sizes would otherwise wrap
    // to a huge number.
    if (entries > most) platform::log("left out %zu of the %zu entries of %s", entries - most, entries, key);
}

namespace {

PlayerInfo playerWithHead(const Json::Value& entry, const char* headKey) {
    PlayerInfo player;
    player.setPlayerID(readInt(entry, "idBgt"));
    // Uses the id that was set just before, so the two lines cannot change places.
    player.setPlayerHeadIconName(headIconName(player.getPlayerID()));
    player.setPlayerHeadIconUrl(readText(entry, headKey));
    return player;
}

}  // namespace

int toSeat(const Json::Value& value) {
    return value.isInt() ? value.asInt() : kNoSeat;
}

int readSeat(const Json::Value& parent, const char* key) {
    return toSeat(member(parent, key));
}

std::int64_t toChips(const Json::Value& value) {
    return addChips(toInt64(value), 0);
}

std::int64_t readChips(const Json::Value& parent, const char* key) {
    return toChips(member(parent, key));
}

std::int64_t addChips(std::int64_t total, std::int64_t change) {
    const auto limited = [](std::int64_t chips) { return std::clamp(chips, -kChipLimit, kChipLimit); };
    // Both parts are limited before they are added, so the sum is at most 2^61 in size and cannot
    // overflow; the outer call then brings it back. A total of 2^60 plus a change of 5 stays 2^60.
    return limited(limited(total) + limited(change));
}

std::string readShownText(const Json::Value& parent, const char* key, std::size_t longest) {
    return platform::shortened(json::readText(parent, key), longest);
}

std::string readHandTypeKey(const Json::Value& parent) {
    return has(parent, "pokerType") ? "STR_CARDTYPE_" + readText(parent, "pokerType") : std::string();
}

float readRate(const Json::Value& parent, const char* key) {
    constexpr double kLargest = std::numeric_limits<float>::max();
    // Casting a double that float cannot hold is undefined, so the clamp has to come before the
    // cast.
    return static_cast<float>(std::clamp(readReal(parent, key), -kLargest, kLargest));
}

Card_Data toCard(const Json::Value& card) {
    const int suit = readInt(card, "suit");
    const int point = readInt(card, "rank");
    // An ace is 14 only: a rank of 1 gives the empty card, as does a suit of 4.
    const bool exists = suit >= 0 && suit < kSuitCount && point >= kLowestPoint && point <= kAce;
    return exists ? Card_Data{suit, point} : Card_Data{};
}

void appendPublicCards(Room_Info& room, const Json::Value& cards) {
    for (const Json::Value& card : cards) {
        // The count is also the next free index. A card that does not exist still takes a place,
        // as an empty one, so later cards keep their positions.
        if (room.publicCardCount < Room_Info::kMaxPublicCards)
            room.publicCards[room.publicCardCount++] = toCard(card);
    }
}

void takeOwnCards(Room_Info& room, const Json::Value& cards) {
    room.ownCards = {toCard(cards[0]), toCard(cards[1])};
}

void takePurse(const Json::Value& result) {
    UserInfo::getInstance()->setChipCnt(readChips(result, "chip"));
    UserInfo::getInstance()->setDiamond(readInt64(result, "diamond"));
}

void takeExperience(const Json::Value& source) {
    // A value wider than int keeps only its low 32 bits: 4294967301 becomes 5.
    UserInfo::getInstance()->setCurExp(readLowBits(source, "exp"));
    UserInfo::getInstance()->setMaxExp(readLowBits(source, "needExp"));
}

void takeLobbyCounters(const Json::Value& result) {
    UserInfo* user = UserInfo::getInstance();
    user->setHeadUrl(readText(result, "img"));
    user->setMsgCount(readInt(result, "msgCount"));
    user->setGames(readInt(result, "playTimes"));
    user->setIsObtainAlms(readBool(result, "almsFlag"));
    user->setAlmsTime(readInt(result, "almsQry"));
    user->setAlmsNumber(readInt(result, "almsChip"));
}

void readProfile(const Json::Value& source, PlayerProfile& profile) {
    profile.setName(readShownText(source, "name", kLongestName));
    profile.setSex(readEnum<Sex>(source, "sex"));
    profile.setLv(readInt(source, "level"));
    profile.setChipCnt(readChips(source, "chip"));
    profile.setDiamond(readInt64(source, "diamond"));
    profile.setAddersss(readShownText(source, "address", kLongestAddress));
    profile.setSignature(readShownText(source, "sign", kLongestSignature));
}

void readStatistics(const Json::Value& source, PlayStatistics& statistics) {
    statistics.setWinTime(readInt(source, "win"));
    statistics.setLoseTime(readInt(source, "loss"));
    statistics.setWinRate(readRate(source, "winRate"));
    statistics.setAllInRate(readRate(source, "allin"));
    statistics.setShowCardRate(readRate(source, "show"));
    statistics.setFlodCardRate(readRate(source, "flod"));
    statistics.setMostWinChip(readChips(source, "mostWin"));
    statistics.setBestCard(readText(source, "bestCard"));
}

PlayerInfo toWallPlayer(const Json::Value& entry) {
    return playerWithHead(entry, "SinaBlogHeadPortrait");
}

PlayerInfo toListedPlayer(const Json::Value& entry) {
    PlayerInfo player = playerWithHead(entry, "headImg");
    player.setPlayerName(readShownText(entry, "PlayerName", kLongestName));
    return player;
}

const char* nameOf(FriendListKind kind) {
    switch (kind) {
        case FriendListKind::NewPhotos: return "find_frd_img";
        case FriendListKind::Online: return "find_frd_online";
        default: return "find_frd_login";
    }
}

const char* nameOf(PhotoFunc func) {
    // Compares only the func column. A value without a row, such as PhotoFunc::None, reaches the
    // table's end and gives an empty name.
    const auto* row = std::ranges::find(kPhotoFuncs, func, &PhotoFuncName::func);
    return row == std::end(kPhotoFuncs) ? "" : row->name;
}

PhotoFunc readPhotoFunc(const Json::Value& result) {
    const std::string name = readText(result, "func");
    for (const PhotoFuncName& row : kPhotoFuncs) {
        if (name == row.name) return row.func;
    }
    return PhotoFunc::None;
}

// Leaves photo.comments alone, so comments gathered earlier stay; appendComments() adds to them.
void readPhoto(const Json::Value& base, Image_Details& photo) {
    photo.id = readInt(base, "id");
    photo.url = readText(base, "url");
    photo.zanCount = readInt(base, "zan");
    photo.commentCount = readInt(base, "comment");
    photo.isZan = readBool(base, "isZan");
    photo.reprot = readBool(base, "reprot");
}

void appendComments(const Json::Value& result, Image_Details& photo) {
    // min() keeps the unsigned difference from wrapping if the photo already holds more than the
    // cap. With 990 comments there is room for 10, so of a reply with 15 the first 10 are added
    // and the log tells of 5 left out.
    const std::size_t room = kMostEntries - std::min(photo.comments.size(), kMostEntries);
    forFirst(result, "comments", room, [&](const Json::Value& entry) {
        photo.comments.push_back({readInt(entry, "idBgt"), readShownText(entry, "PlayerName", kLongestName),
                                  readText(entry, "headImg"),
                                  readShownText(entry, "context", kLongestMessage)});
    });
}

}  // namespace wire
