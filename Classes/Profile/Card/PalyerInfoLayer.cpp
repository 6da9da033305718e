/*
 * Fills the info page of the card shown at a table and sends what the user starts there.
 * ShowLayer() opens the card through the base class, and the player's record later arrives in
 * updatePlayerInfo(), which writes the profile and decides which buttons may be used.
 * ChangeShowItem() turns the four interaction tiles to chips or to expressions, and the tile
 * handler reads the same showItem_ to choose the message. Actions are sent without waiting for an
 * answer, and the card starts to close right after them.
 */
#include "Classes/Profile/Card/PalyerInfoLayer.h"

#include "Classes/Client/Records/NetDataSet.h"
#include "Classes/Client/Records/PlayerDetailed.h"
#include "Classes/Engine/Tools/localTools.h"
#include "Classes/Engine/Tracking/TrackSystem.h"
#include "Classes/Profile/Card/ReportLayer.h"
#include "Classes/Public/Screen/Buttons.h"
#include "Classes/Public/Screen/Layouts.h"
#include "Classes/Table/HoldToTalk.h"
#include "Classes/Table/TableServices.h"

using namespace platform;
using namespace table;

namespace {

// Each tile carries both offers, and showItem_ decides which one counts. The first tile gives 50
// chips in one mode and sends expression 902001 in the other.
struct Interaction {
    const char* button;
    std::int64_t chips;
    int expressionId;
};
constexpr Interaction kInteractions[]{
    {"B_Interaction_1", 50, 902001},
    {"B_Interaction_2", 250, 902002},
    {"B_Interaction_3", 1000, 902003},
    {"B_Interaction_4", 2500, 902004},
};

// Every sex needs a row of its own: showProfile() changes icon and text only on a match, so
// without one they would still show the player before.
struct SexLook {
    Sex sex;
    const char* icon;
    const char* textKey;
};
constexpr SexLook kSexLooks[]{
    {Sex::NotSet, "Public/Public_weizhi.png", "STR_INFORMATION_PERSONAL_ADDRESS_NULL"},
    {Sex::Male, "Public/Public_male.png", "STR_INFORMATION_PERSONAL_MALE"},
    {Sex::Female, "Public/Public_female.png", "STR_INFORMATION_PERSONAL_FEMALE"},
};

// Without a record for the user's own seat nothing is affordable. The exact amount is enough: with
// 1000 chips the tiles for 50, 250 and 1000 open and the one for 2500 stays locked.
bool userCanAfford(std::int64_t chips) {
    const TablePalyerInfo* own = protocol().GetUserInfoBySeverID(room().ownSeat);
    return own && own->getm_totalMoney() >= chips;
}

void showProfile(const Node* panel, const PlayerDetailed& record) {
    setCaption(panel, "Name", record.getName());
    setCaption(panel, "Text_LV", std::to_string(record.getLv()));
    setCaption(panel, "Chip_db/ChipInfo", localTools::itoStr(record.getChipCnt()));
    setCaption(panel, "zuanshi_db/zuanshiInfo", localTools::itoStr(record.getDiamond()));
    for (const SexLook& look : kSexLooks) {
        if (look.sex != record.getSex()) continue;
        panel->find<Widget>("Icon_Sex")->setPicture(look.icon);
        setCaption(panel, "Text_Sex", textOf(look.textKey));
    }

    std::string address = record.getAddersss();
    // A single space counts as no address, just like an empty string.
    if (address.empty() || address == " ") address = textOf("STR_INFORMATION_PERSONAL_ADDRESS_NULL");
    setCaption(panel, "Text_Adderss", textOf("STR_INFORMATION_PERSONAL_ADDRESS") + address);
    const std::string& signature = record.getSignature();
    setCaption(panel, "UserInfo_Panel/Signature",
               signature.empty() ? textOf("STR_INFORMATION_PERSONAL_SIGNATURE_DEFAULT") : signature);
}

}  // namespace

bool PalyerInfoLayer::init() {
    // The base class comes first, because button() searches the info panel that the base class
    // holds.
    if (!CardLayer::init()) return false;
    const auto wire = [this](const char* name, const char* pressedIcon, std::function<void()> action) {
        useRoundPressEffect(button(name), pressedIcon);
        // The check is made at the tap and not at the wiring, so taps during the opening or
        // closing motion are dropped.
        button(name)->onTap([this, action] {
            if (takesInput()) action();
        });
    };
    wire("Button_Give", "Png/PlayerInfo/PlayerInfo_zensongcouma02.png",
         [this] { ChangeShowItem(ShowItem::Chips); });
    wire("Button_Exp", "Png/PlayerInfo/PlayerInfo_hudongbiaoqing02.png",
         [this] { ChangeShowItem(ShowItem::Expressions); });
    wire("Button_Add", "Public/Public_tianjiahaoyou0102.png", [this] { Bt_AddEvent(); });
    useRoundPressEffect(button("Button_Sns"));
    // This button needs the single touch phases, as a recording runs from the press to the
    // release; a plain tap would only report the end.
    button("Button_Sns")->onTouch(std::bind_front(&PalyerInfoLayer::Bt_SnsEvent, this));
    for (int index = 0; index < std::ssize(kInteractions); ++index)
        button(kInteractions[index].button)->onTap([this, index] { Bt_Interaction_Event(index); });

    // The ring gets raw touches, so the press sound is played by hand. Only the Ended phase opens
    // the report card.
    panelOf(Tab::Main)->childByName<Widget>("HandMask")->onTouch([this](Widget*, TouchPhase phase) {
        if (!takesInput()) return;
        if (phase == TouchPhase::Began) playSound(kPressSound);
        if (phase == TouchPhase::Ended) onHeadTap();
    });
    return true;
}

void PalyerInfoLayer::ShowLayer(int playerId) {
    // If the card is not closed, the call leaves everything as it is, the chosen offer included.
    if (!openFor(playerId, Tab::Main)) return;
    markFresh(Tab::Main);  // the info tab counts as fresh from the opening on
    // A choice of chips made for the last player is not carried over. The tiles follow when
    // updatePlayerInfo() passes this value to ChangeShowItem().
    showItem_ = ShowItem::Expressions;
}

void PalyerInfoLayer::closeIfShowing(int playerId) {
    // No test for an open card is needed, since HideLayer() does nothing on a closed one.
    if (playerId == playerId_) HideLayer();
}

Button* PalyerInfoLayer::button(std::string_view name) const {
    return panelOf(Tab::Main)->find<Button>(name);
}

bool PalyerInfoLayer::mayInteract() const {
    return !showsUser() && userIsSeated();
}

void PalyerInfoLayer::updatePlayerInfo(const PlayerDetailed& record) {
    const Node* panel = panelOf(Tab::Main);
    showProfile(panel, record);
    showHead(panel->childByName("HandMask"), "HandIcon", record, headScale_);
    const bool isBlocked = std::ranges::count(protocol().getShieldUids(), playerId_) > 0;
    panel->find("HandMask/MaskIcon")->setVisible(isBlocked && !showsUser());

    for (const char* name : {"Button_Exp", "Button_Give", "Button_Sns"})
        setUsable(button(name), mayInteract());
    // Asking for friendship needs no seat at the table, unlike the three actions above.
    setUsable(button("Button_Add"), !showsUser() && !record.getAlreadyFriend());
    // Draws the tiles again for the same offer, because their locks depend on the player shown and
    // on the user's present money.
    ChangeShowItem(showItem_);
}

void PalyerInfoLayer::onHeadTap() {
    // One report card at a time, and none for the user himself.
    if (showsUser() || reportCard()) return;
    Node* blockMark = panelOf(Tab::Main)->find("HandMask/MaskIcon");
    // The report card gets the address of canReport_ and the block mark's node, not copies, so
    // both must stay in place while it is open.
    addReportCard(ReportLayer::create(playerName_, blockMark, playerId_, &canReport_), "ReportLayer");
}

// ---- Table actions

void PalyerInfoLayer::ChangeShowItem(ShowItem set) {
    showItem_ = set;
    const bool givesChips = set == ShowItem::Chips;
    button("Button_Give")->setHighlighted(givesChips);
    button("Button_Exp")->setHighlighted(!givesChips);
    for (const Interaction& interaction : kInteractions) {
        Button* tile = button(interaction.button);
        // Expressions cost nothing here and need only a player one may interact with; chips must
        // be affordable as well.
        const bool usable = mayInteract() && (!givesChips || userCanAfford(interaction.chips));
        tile->setPicture(givesChips ? "Public/Public_hudong02.png" : "Public/Public_hudong01.png");
        tile->setEnabled(usable);
        tile->childByName("suo")->setVisible(!usable);
        tile->childByName("Exp")->setVisible(!givesChips);
        tile->childByName("Icon")->setVisible(givesChips);
        tile->childByName("Info")->setVisible(givesChips);
        setCaption(tile, "Info", std::to_string(interaction.chips));
    }
}

void PalyerInfoLayer::Bt_Interaction_Event(int index) {
    // The tiles are wired without the check that the other buttons get, so it stands here. After
    // one tap HideLayer() has begun the closing, and a quick second tap sends nothing.
    if (!takesInput()) return;
    const Interaction& interaction = kInteractions[index];
    if (showItem_ == ShowItem::Chips) {
        protocol().HandleMsg(NET_REQ_R_GIVE_CHIP,
                             NetDataSet{.playerID = playerId_, .chip = interaction.chips});
        track(Behavior::GiveChips,
              {{BehaviorParam::GiftButton, interaction.chips}, {BehaviorParam::PlayerId, playerId_}});
    } else {
        protocol().HandleMsg(NET_REQ_R_EXPRESSION,
                             NetDataSet{.playerID = playerId_, .faceID = interaction.expressionId});
    }
    HideLayer();
}

// A release counts also on a card that has closed under the finger, or the recording would go on unseen.
void PalyerInfoLayer::Bt_SnsEvent(Widget* sender, TouchPhase phase) {
    if (phase == TouchPhase::Began && !takesInput()) return;
    // This HoldToTalk object lives for one phase only, so its members cannot carry anything from
    // the press to the release.
    if (HoldToTalk(*this, playerId_).follow(*sender, phase)) HideLayer();
}

void PalyerInfoLayer::Bt_AddEvent() {
    if (showsUser()) return;
    track(Behavior::AddFriend, {{BehaviorParam::PlayerId, playerId_}});
    protocol().HandleMsg(NET_REQ_FRIEND_ADD, NetDataSet{.playerID = playerId_});
    HideLayer();
    // Stays unusable until the next record passes through updatePlayerInfo(), which sets it anew.
    setUsable(button("Button_Add"), false);
}
