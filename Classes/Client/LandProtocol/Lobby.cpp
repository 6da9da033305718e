/*
 * Handles the lobby's replies and keeps the player walls and the ticker queue that the lobby
 * reads. Walls, purse and counters are stored before the post, so the lobby can read them on
 * delivery; achievements are not kept here and travel only with the post.
 */
#include "Classes/Client/LandProtocol.h"
#include "Classes/Client/Records/ShownTexts.h"
#include "Classes/Client/UserInfo.h"
#include "Classes/Client/Wire/Readers.h"
#include "Classes/Client/Wire/Results.h"

using namespace json;
using namespace wire;
using results::post;

namespace {

platform::Node* lobby() {
    return results::layerOf(SceneId::Lobby);
}

// The names are compared letter by letter as the reply spells them, so a change of spelling here
// would turn that wall into None.
WallKind wallNamed(const std::string& func) {
    if (func == "player_defalut") return WallKind::Recommended;
    if (func == "player_address") return WallKind::Nearby;
    if (func == "player_alive") return WallKind::Active;
    return WallKind::None;
}

AchieveData::AchieveListItemData toAchievement(const Json::Value& entry) {
    return {.id = readInt(entry, "id"),
            .desc = readShownText(entry, "desc", kLongestMessage),
            .currFinish = readInt64(entry, "currFinish"),
            .condition = readInt64(entry, "condition"),
            .awardType = readInt(entry, "awardType"),
            .award = readInt(entry, "award"),
            .itemName = readShownText(entry, "itemName", kLongestTitle),
            .finish = readBool(entry, "finish")};
}

}  // namespace

std::string LandProtocol::getNotify() {
    if (tickerTexts_.empty()) return {};
    // The text is moved out before pop_front() destroys the entry.
    std::string text = std::move(tickerTexts_.front());
    tickerTexts_.pop_front();
    return text;
}

PlayerList* LandProtocol::getWall(WallKind kind) {
    switch (kind) {
        case WallKind::Recommended: return &recommendedPlayers_;
        case WallKind::Nearby: return &nearbyPlayers_;
        case WallKind::Active: return &activePlayers_;
        default: return nullptr;
    }
}

void LandProtocol::clearSysHeadData(WallKind kind) {
    if (PlayerList* wall = getWall(kind)) wall->clear();
}

void LandProtocol::parseRecommendPlayer(Result result) {
    const WallKind kind = wallNamed(readText(result, "func"));
    // An unknown name gives None and therefore no wall: no list changes, but the lobby still gets
    // its post, with None. A known wall is replaced, not extended.
    if (PlayerList* wall = getWall(kind)) *wall = readList(result, "pList", toWallPlayer);
    post(lobby(), NET_SUC_PLAYER_WALL, kind);
}

void LandProtocol::parseUpdateMainUI(Result result) {
    UserInfo* user = UserInfo::getInstance();
    user->setChipCnt(readChips(result, "chipAmount"));
    user->setDiamond(readInt64(result, "diamondAmount"));
    user->setOnlineCnt(readInt(result, "onLineCount"));
    takeLobbyCounters(result);
    friendsWithNewPhotos_ = readList(result, "friendImgs", toListedPlayer);
    recommendedPlayers_ = readList(result, "pList", toWallPlayer);
    post(lobby(), NET_SUC_MAIN_UI);
}

void LandProtocol::parseAchieveList(Result result) {
    post(lobby(), NET_SUC_ACHIEVE_LIST, AchieveData{readList(result, "achieveList", toAchievement)});
}

void LandProtocol::parseAchieveAward(Result result) {
    // Here the reply itself has the fields of one achievement, so the converter for list entries
    // reads it directly.
    post(lobby(), NET_SUC_ACHIEVE_AWARD, toAchievement(result));
}

void LandProtocol::onAlms(Result result) {
    // A missing success field does not count as a refusal. A reply with only chip 500 sets the
    // chips to 500; with success false beside it the chips stay as they are. The lobby is told in
    // both cases.
    const bool refused = has(result, "success") && !readBool(result, "success");
    if (!refused && has(result, "chip")) UserInfo::getInstance()->setChipCnt(readChips(result, "chip"));
    post(lobby(), NET_SUC_ALMS);
}
