/*
 * Fills the two parts of a leader board from RankData: the panel with the user's own standing and
 * a single row of the list. Both get their figure and its icon from valueOf() and show the
 * movement in rank through showRankChange(). Nothing is remembered between calls, and nodes are
 * looked up by name, so the names here must match the layouts. The panel can be filled again for
 * another board, whereas a row is meant to be filled once.
 */
#include "Classes/Social/Ranking/BoardViews.h"

#include <cstdlib>

#include "Classes/Engine/Tools/localTools.h"
#include "Classes/Public/Pictures/SpriteUrlNode.h"
#include "Classes/Public/Screen/Layouts.h"
#include "Platform/Base/Log.h"
#include "Platform/Widgets/Text.h"

using namespace platform;

namespace {

using Entry = RankData::rankPlayData;

constexpr float kOwnHeadScale = 0.61f;
constexpr float kRowHeadScale = 0.335f;
// Row tags count up from here: the third row, at place 2, gets 10002.
constexpr int kFirstRowTag = 10000;
constexpr int kNotRanked = 0;
constexpr const char* kUnknownLeader = "??????";
constexpr Color kRiseColor = Color::hex(0xE61E1E);
constexpr Color kFallColor = Color::hex(0x0EFC8C);

constexpr const char* kMedals[] = {"Png/RankScene/Ranking_dy.png", "Png/RankScene/Ranking_de.png",
                                   "Png/RankScene/Ranking_ds.png"};
constexpr const char* kLeaderNames[] = {"ra_tfield_name1", "ra_tfield_name2", "ra_tfield_name3"};

struct Value {
    const char* icon;
    std::string text;
};

// Each board reads a field of its own from the entry. The win rate is printed as it stands, with
// no scaling: 51.5 becomes "51.50%", so the field has to hold a percentage and not a fraction.
Value valueOf(const Entry& entry, RankType type) {
    using localTools::itoStr;
    constexpr const char* kChip = "Public/Public_chouma1.png";
    switch (type) {
        case RankType::TotalChips: return {kChip, itoStr(entry.rankingData1)};
        case RankType::WinRate: return {"Png/RankScene/Ranking_cm.png", format("%.2f%%", entry.rankingData2)};
        case RankType::ChipsWon: return {kChip, itoStr(entry.rankingData3)};
        case RankType::HandsWon: return {"Png/RankScene/Ranking_pjs.png", itoStr(entry.rankingData4)};
        // Leaves the switch for the return below, which thus also serves a value outside the enum.
        case RankType::Activity: break;
    }
    return {"Png/RankScene/Ranking_hyd.png", format("%.2f", entry.rankingData5)};
}

void showValue(Widget* icon, Text* number, const Value& value) {
    icon->setPicture(value.icon);
    number->setText(value.text);
}

// The arrow carries the sign and the number only the distance: 3 and -3 both show "3" under
// different arrows, and 0 shows the level picture with the number hidden.
void showRankChange(Widget* arrow, Text* number, std::int64_t placesGained) {
    arrow->setPicture(placesGained > 0   ? "Png/RankScene/Ranking_ss.png"
                      : placesGained < 0 ? "Png/RankScene/Ranking_xj.png"
                                         : "Png/RankScene/Ranking_ph.png");
    number->setVisible(placesGained != 0);
    number->setText(std::to_string(std::abs(placesGained)));
}

// The head goes behind its ring.
void addHead(Node* ring, const Entry& player, float scale, const char* name) {
    const auto head = makeRoundHead(player.playerId, player.headImg, scale);
    // The head becomes a sibling of the ring, so the ring's position can be used unchanged.
    head->setPosition(ring->position());
    ring->parent()->addChild(head, ring->z() - 1, name);
}

}  // namespace

void updateLeftPanel(Node* panel, const RankData& board, RankType type) {
    const Entry& user = board.base;
    // The panel stays when the board changes and the head is the same on each of them, so it is
    // added only the first time.
    if (!panel->childByName("rankHead"))
        addHead(panel->find("ra_wanjiaxingxi02"), user, kOwnHeadScale, "rankHead");
    showValue(panel->find<Widget>("ra_Ranking_bscm"), panel->find<Text>("ra_bmp_myselfRank"),
              valueOf(user, type));

    auto* rank = panel->find<Text>("ra_bmp_myselfRanking");
    rank->setText(std::to_string(user.rank));
    // The rank and the "noEnterRank" node exclude each other: a rank of 0 hides the number and
    // shows the node.
    rank->setVisible(user.rank != kNotRanked);
    panel->find("noEnterRank")->setVisible(user.rank == kNotRanked);
    auto* change = panel->find<Text>("ra_bmp_myselfChange");
    showRankChange(panel->find<Widget>("rankChange"), change, user.upRanking);
    // No change also takes the fall colour, which does not matter because showRankChange() has
    // hidden the number.
    change->setColor(user.upRanking > 0 ? kRiseColor : kFallColor);

    setCaption(panel, "ra_bmp_time", board.getTime());
    setCaption(panel, "ra_bmp_date", board.getDate());
    setCaption(panel, "ra_bmp_yDate", board.getYesterdayDate());
    // With only two leaders in hRank, the third name shows the question marks.
    for (std::size_t i = 0; i < std::size(kLeaderNames); ++i)
        setCaption(panel, kLeaderNames[i], i < board.hRank.size() ? board.hRank[i].name : kUnknownLeader);
}

void fillRankRow(Node* row, const Entry& player, int place, RankType type) {
    row->setTag(kFirstRowTag + place);

    // Medals go by the place in the list, whatever the rank says.
    const bool hasMedal = place < std::ssize(kMedals);
    row->find<Widget>("ra_Ranking_fg")
        ->setPicture(hasMedal ? "Png/RankScene/Ranking_fg.png" : "Png/RankScene/Ranking_fg1.png");
    // Places 0, 1 and 2 get a medal and its backdrop. From place 3 on the row shows the rank held
    // in the player's entry, not one counted from the place.
    row->find("ra_capBg")->setVisible(hasMedal);
    row->find<Widget>("ra_Ranking_dy")->setPicture(hasMedal ? kMedals[place] : "");
    setCaption(row, "ra_bmp_rank", hasMedal ? "" : std::to_string(player.rank));

    // Added without a test for an earlier head, so filling the same row twice would stack two of
    // them.
    addHead(row->find("ra_Ranking_tx"), player, kRowHeadScale, "head_icon");
    row->find("ra_Ranking_online")->setVisible(player.online);
    setCaption(row, "ra_bmp_name", player.name);
    showValue(row->find<Widget>("ra_Ranking_bs"), row->find<Text>("ra_bmp_rankData"), valueOf(player, type));
    showRankChange(row->find<Widget>("ra_Ranking_ss"), row->find<Text>("ra_bmp_change"), player.upRanking);
}
