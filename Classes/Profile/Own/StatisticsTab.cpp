// The profile's last tab: the user's record at the tables.

#include "Classes/Client/UserInfo.h"
#include "Classes/Engine/TextSystem/Texts.h"
#include "Classes/Engine/Tools/localTools.h"
#include "Classes/Profile/BestHand.h"
#include "Classes/Profile/Own/PersonalInfoScene.h"
#include "Classes/Public/Screen/Captions.h"
#include "Classes/Public/Screen/Layouts.h"
#include "Platform/Base/Log.h"

using namespace platform;

namespace {

// One line of the panel: the caption's node, the ending of its text key, the value's node and the
// value itself. A new figure needs only an entry in showFigures and nodes of those names in the
// layout.
struct Row {
    // A value that follows its caption is shifted when the translated caption changes width; one
    // that stays keeps its designed place.
    enum class Value { Stays, FollowsCaption };

    const char* caption;
    const char* key;
    const char* valueName;
    std::string value;
    Value placement;
};

// Takes the ending of a key only: "WINS" looks up STR_INFORMATION_STATISTICS_WINS.
std::string captionText(const std::string& key) {
    return textOf("STR_INFORMATION_STATISTICS_" + key);
}

// The rate must already be in percent, as nothing is multiplied here: 45.678 shows as 45.68%, and
// 0.45 would show as 0.45%.
std::string percent(float rate) {
    return format("%.2f%%", rate);
}

void showFigures(const Node* panel, const UserInfo& user) {
    using enum Row::Value;
    using localTools::itoStr;
    const Row rows[]{
        {"Sta_PlayerIDText", "ID", "Sta_PlayerID", std::to_string(user.getUserId()), FollowsCaption},
        {"Sta_WinText", "WINS", "Sta_Win", std::to_string(user.getWinTime()), Stays},
        {"Sta_LoseText", "LOSE", "Sta_Lose", std::to_string(user.getLoseTime()), Stays},
        {"Sta_WinRateText", "WINRATE", "Sta_WinRate", percent(user.getWinRate()), FollowsCaption},
        {"Sta_ShowCardText", "SHOWINRIVER", "Sta_ShowCardRate", percent(user.getShowCardRate()),
         FollowsCaption},
        {"Sta_FlodText", "FOLDINPREFLOP", "Sta_FlodRate", percent(user.getFlodCardRate()), FollowsCaption},
        {"Sta_AllInText", "ALLININPREFLOP", "Sta_AllInRate", percent(user.getAllInRate()), FollowsCaption},
        {"Sta_HistoryMaxChipText", "HIGHESTCHIP", "Sta_HistoryMaxChip", itoStr(user.getHistoryMostChip()),
         Stays},
        {"Sta_MaxWinChipText", "MOSTWIN", "Sta_MaxWinChip", itoStr(user.getMostWinChip()), Stays},
    };
    setCaption(panel, "Sta_WinLoseTitle", captionText("GAMES"));
    for (const Row& row : rows) {
        if (row.placement == FollowsCaption) {
            // Only the value's node is moved here; its text is set below, for both kinds of row.
            setCaptionAndShift(panel, row.caption, captionText(row.key), {row.valueName});
        } else {
            setCaption(panel, row.caption, captionText(row.key));
        }
        setCaption(panel, row.valueName, row.value);
    }
}

// A line such as "Gave gifts 3 times".
void showTimes(const Node* panel, const std::string& key, int count, const char* caption,
               const char* countName, const char* timesName) {
    // The three parts stand in one line, so each text pushes those after it: the caption moves the
    // count and the word, then the count moves the word alone. A longer count, say 120 instead of
    // 3, thus doesn't run into the word.
    setCaptionAndShift(panel, caption, captionText(key), {countName, timesName});
    setCaptionAndShift(panel, countName, std::to_string(count), {timesName});
    setCaption(panel, timesName, captionText(key + "_TIMES"));
}

void showBestHand(Node* panel, const UserInfo& user) {
    const float gain = setCaptionAndShift(panel, "Sta_BestCards", captionText("BESTCARDS"), {});
    for (int index = 0; index < kBestHandSize; ++index) {
        Node* place = panel->find(format("Sta_Card%d", index + 1));
        // Each card moves by half of what the caption gained, against its growth: a caption 20
        // wider puts the cards 10 further left.
        place->setPositionX(place->position().x - gain / 2);
        // Clears the card of an earlier update, which would otherwise stay beneath the new one.
        place->removeAllChildren();
        place->addChild(makeBestHandCard(user, index, 1));
    }
}

}  // namespace

void PersonalInfoScene::updateStatisticalLayer() {
    const UserInfo& user = *UserInfo::getInstance();
    Node* panel = visit_.tabs[kStatistics]->childByName("Panel");
    showFigures(panel, user);
    showBestHand(panel, user);
    showTimes(panel, "GIVECHIPTOFRIEND", user.getGiveGiftTime(), "Sta_GiveGiftsText", "Sta_GiveGifts",
              "Sta_GiftTimesText");
    showTimes(panel, "GIVECHIPINGAME", user.getGiveChipTime(), "Sta_GiveChipText", "Sta_GiveChip",
              "Sta_GiveChipTimes");
    placeHead(panel->find("sta_sprHead"), "Myhead", true);
}
