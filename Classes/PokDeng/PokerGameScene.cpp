/*
 * Runs pok deng on the shared table code, which kPokDeng adapts to this game. On entry the scene
 * sets the table's id and kind, calls enterTable, and with a current visit wires its buttons and
 * hides the parts that are not used. Button touches come together in OnBtnClick, which tells them
 * apart by name. Leaving releases the game and sets the kind back.
 */
#include "Classes/PokDeng/PokerGameScene.h"

#include "Classes/Engine/Tracking/TrackSystem.h"
#include "Classes/Holdem/ShopAtTable.h"
#include "Classes/PokDeng/HistoryLayer.h"
#include "Classes/PokDeng/PokerRoomScene.h"
#include "Classes/Table/TableServices.h"
#include "Classes/Table/TableVisit.h"
#include "Platform/Base/Log.h"
#include "Platform/Scene/Stage.h"

using namespace platform;
using namespace table;

namespace {

// Seats count from 0, so this is the last one; the room list, in contrast, draws the banker as
// seat 0.
constexpr int kBankerSeat = kPokDengSeatCount - 1;
constexpr int kLargestBetFactor = 1000;
constexpr std::string_view kChipButtonPrefix = "B_Bet";

// How the user entered the room decides, whatever seat was wanted.
std::optional<int> seatForEntryKind(int /*wantedSeat*/) {
    switch (TrackSystem::getInstancd()->getpoker_enter_room()) {
        case PokerInRoomType::Banker: return kBankerSeat;
        case PokerInRoomType::Player: return SitDownSendInfo::kAnySeat;
        // The other kinds, the visitor among them, give no seat at all, which is not the same as
        // kAnySeat.
        default: return {};
    }
}

constexpr TableVariant kPokDeng{
    .layoutFile = "UI/GameScene/GameScenePokerDing.csb",
    .captionKey = "STR_POKERTABLEBOARD_ID",
    .stakes =
        [] {
            // Worked out on each call, so the stakes follow the current room although the variant
            // itself is a constant.
            return std::pair{room().minBetMoney, minimumBetTimes(kLargestBetFactor)};
        },
    .fewestSeats = 2,
    .mostSeats = kPokDengSeatCount,
    .fewestSeatsOfFullLayout = kPokDengSeatCount,
    .hasBanker = true,
    .hasQuickRaise = false,
    .stateWithTurnRing = PlayerState::Waiting,
    .warnsOfEveryTurn = true,
    .animatesEveryThrow = true,
    .commands = {NET_REQ_R_POKER_SIT_DOWN, NET_REQ_R_POKER_STAND_UP, NET_REQ_R_POKER_EXIT},
    .results = {NET_SUC_R_POKER_SIT_DOWN, NET_SUC_R_POKER_STAND_UP, NET_SUC_R_POKER_EXIT},
    .buyInDialog = SitDownTipLayer::Table::PokDeng,
    .seatToAskFor = seatForEntryKind,
    .showRoomList = [] { Stage::get().runScene(PokerRoomScene::createScene()); },
};

}  // namespace

// StudioLayer is the first base and so already built when TableHost is given the reference to this
// object.
PokerGameScene::PokerGameScene() : TableHost(*this, kPokDeng, kShopAtTable) {}

bool PokerGameScene::init() {
    registerWithBus();
    return CFLayer::init();
}

void PokerGameScene::onEnter() {
    StudioLayer::onEnter();
    // The protocol and the voice player know a table only by this id; the kind picks the seat records.
    screens().setCurSceneID(SceneId::HoldemTable);
    // Id and kind are both set before enterTable, so that the table code already finds them.
    screens().setm_iGameType(GameType::PokDeng);
    enterTable();
    // The steps below use currentVisit() unchecked, so they must not run without one.
    if (!currentVisit()) return;

    layoutPart("book_bg").setVisible(false);
    wireBankerControls();
    ShowDecideBtns(false, true);
    InitBetBtnInfo();
    SetDearShow(false);
    HideBefore();
}

void PokerGameScene::onExit() {
    StudioLayer::onExit();
    releaseGame();
    // The scene id is shared with hold'em, so a kind left at PokDeng would carry over to a later
    // table that does not set its own.
    screens().setm_iGameType(GameType::Holdem);
}

Node& PokerGameScene::layoutPart(std::string_view name) const {
    // Neither lookup is checked, so the layout must be loaded and contain the name.
    return *childByTag(TableView::kLayoutTag)->childByName(name);
}

Button* PokerGameScene::chipButton(int number) const {
    // The name is the prefix and the number, so 3 looks for "B_Bet3". The null for a number that
    // does not exist is what ends the loops over these buttons.
    return currentVisit()->view.buttonLayer().childByName<Button>(std::string(kChipButtonPrefix) +
                                                                  std::to_string(number));
}

void PokerGameScene::wireBankerControls() {
    const ButtonHandler handler = std::bind_front(&PokerGameScene::OnBtnClick, this);
    currentVisit()->view.button("B_history").onTouch(handler);
    // Relies on numbers without a gap: if "B_Bet4" were missing, the buttons from 5 on would get
    // no handler.
    for (int number = 1; chipButton(number); ++number) AddBtnClickedAction(chipButton(number), handler);
    setClickForBtns(&layoutPart("DecisionLayer"), handler);
}

void PokerGameScene::ShowDecideBtns(bool visible, bool enabled) {
    // Children that are not buttons turn into null in the cast, and ShowBetBtn skips them.
    for (Node* child : layoutPart("DecisionLayer").children())
        ShowBetBtn(dynamic_cast<Button*>(child), visible, enabled);
}

void PokerGameScene::InitBetBtnInfo() {
    int index = 0;
    for (const int chips : room().betButtons) {
        log("%d---------%d", index, chips);
        // The index is raised first, so value 0 goes to "B_Bet1". Values beyond the last button
        // are skipped, and buttons beyond the last value keep the title of the layout.
        if (Button* button = chipButton(++index)) button->setTitle(chipText(chips));
    }
}

void PokerGameScene::SetDearShow(bool visible) {
    if (const auto* banker = currentVisit()->seats.GetLoaclUserTableBySeveID(kBankerSeat))
        banker->seatNode->setVisible(visible);
}

void PokerGameScene::HideBefore() {
    for (const char* name : {"B_All_In", "B_Raise_Panel", "B_Fold", "B_Check", "B_Raise"}) {
        // The lookup is not checked, so each name listed above must exist in the button layer.
        currentVisit()->view.buttonLayer().childByName(name)->setVisible(false);
    }
}

void PokerGameScene::ShowBetBtns(bool visible) {
    if (!currentVisit()) return;
    for (int number = 1; chipButton(number); ++number) {
        // Showing the buttons again does not bring the handler back; wireBankerControls is what
        // sets it.
        chipButton(number)->onTouch({});
        chipButton(number)->setVisible(visible);
    }
}

void PokerGameScene::ShowBetBtn(Button* button, bool visible, bool enabled) {
    if (!button) return;
    button->setVisible(visible);
    button->setEnabled(enabled);
}

void PokerGameScene::OnBtnClick(Widget* sender, TouchPhase phase) {
    // The handler gets every phase of a touch; acting on the end alone makes one press count once.
    if (phase != TouchPhase::Ended) return;
    const std::string& name = sender->name();
    log("OnBtnClick--%s", name.c_str());
    if (name == "B_history") {
        addChild(HistoryLayer::create());
    } else if (name.starts_with(kChipButtonPrefix)) {
        // The rest of the name is the number, so "B_Bet3" gives 3. It must start with a digit, as
        // std::stoi throws otherwise. The tap is logged and places no bet.
        log("bet is  clicked----%d", std::stoi(name.substr(kChipButtonPrefix.size())));
    }
}
