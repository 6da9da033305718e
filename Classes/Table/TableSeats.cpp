/*
 * Builds the seats of a table and changes them when players come and go, when a seat is tapped and
 * when a hand ends. Each element of seats_ ties a server seat to its player's record, its nodes
 * and its place on the screen. Its index is the server seat and stays fixed, while localSlot and
 * place change as the table turns. initGameShow has to run first, because it sizes the vector that
 * the lookups check against. Sitting down runs through showPlayer and, for the user, on to
 * welcomeUser and the turning of the table; standing up takes that apart and may stop the play.
 */
#include "Classes/Table/TableSeats.h"

#include <algorithm>

#include "Classes/Table/TableMotion.h"
#include "Classes/Table/TablePlayerCard.h"
#include "Classes/Table/TableServices.h"
#include "Classes/Table/TableVisit.h"
#include "Classes/TableComponents/Chat/InviteLayer.h"
#include "Classes/TableComponents/ScoreBoard.h"
#include "Platform/Base/Log.h"

using namespace platform;
using namespace table;

namespace {

// Each plus the server seat
constexpr int kBetBoardTag = 2021;
// UserIconButtonTouchEvent subtracts this again to find the tapped seat: tag 2056 is server seat
// 3.
constexpr int kSeatTag = 2053;

// A hole card's tag: the seat in the hundreds, the card in the tens.
constexpr int kHoleCardTagsPerSeat = 100;
constexpr int kHoleCardTagStep = 10;

constexpr int kPanelZ = 10;
enum PanelZ { kHeadZ = 10, kShadeZ = 100, kSkinZ = 200 };

constexpr float kStackFadeTime = 0.2f;

// In the small layout the place first picks a row of kSeatPlaces through kFiveSeatRows, and a
// place beyond those rows gets a default SeatPlace. The full layout indexes kSeatPlaces directly,
// so the number of seats has to fit it.
SeatPlace placeAt(int place, bool fullLayout) {
    if (fullLayout) return kSeatPlaces[place];
    return place < std::ssize(kFiveSeatRows) ? kSeatPlaces[kFiveSeatRows[place]] : SeatPlace{};
}

Widget& emptyMark(const UserTable& seat) {
    return *seat.seatNode->childByName<Widget>("Info");
}

// The layout of the children comes last, since the new picture can change the size of the node
// they sit in.
void setSeatPicture(const UserTable& seat, const char* picture) {
    seat.seatNode->setPicture(picture);
    seat.seatNode->sizeToContent();
    seat.seatNode->layOutChildren();
}

}  // namespace

void TableSeats::initGameShow() {
    const TableView& view = table_.view;
    // Actions and callbacks, such as those of growOwnSeat, keep references to the elements, so the
    // vector must not be resized while they can still run.
    seats_.resize(view.mLoaclGameRoomInfo.LoaclGame_MaxPlayerNum);
    for (int number = 0; number < count(); ++number) {
        UserTable& seat = seats_[number];
        // Slot and server seat agree only until the first rotation.
        seat.serverSeat = seat.localSlot = number;
        seat.place = placeAt(number, count() >= table_.variant.fewestSeatsOfFullLayout);
        seat.player = protocol().GetUserInfoBySeverID(number);

        const auto node = view.makeSeat();
        node->setPosition(seat.place.seat);
        node->onTouch([this](Widget* sender, TouchPhase phase) { UserIconButtonTouchEvent(*sender, phase); });
        view.layer(TableLayer::Seats).addChild(node, zOfPlace(number), kSeatTag + number);
        seat.seatNode = node;

        const auto board = ScoreBoard::create();
        board->setPosition(seat.place.betBoard);
        board->setLabelSide(seat.place.betLabel);
        view.layer(TableLayer::BetBoards).addChild(board, 0, kBetBoardTag + number);
        seat.scoreBoard = board;
    }
}

// Seats nearer to the viewer are drawn over those behind them.
int TableSeats::zOfPlace(int place) const {
    // With 9 seats, places 0 to 4 get 9, 8, 7, 6, 5 and places 5 to 8 get 5, 6, 7, 8, so the order
    // falls off evenly on both sides of place 0.
    return 2 * place < count() ? count() - place : place;
}

// A banker has the last server seat: of 10 seats, 0 to 8 form the ring. Without a banker all of
// them do.
std::span<UserTable> TableSeats::ring() {
    return all().first(table_.variant.hasBanker ? count() - 1 : count());
}

// Gives null for a number out of range and also when the record at that index carries another seat
// number, so callers must check the result.
UserTable* TableSeats::GetLoaclUserTableBySeveID(int seat) {
    const bool exists = seat >= 0 && seat < count() && seats_[seat].player->getm_seatNum() == seat;
    return exists ? &seats_[seat] : nullptr;
}

UserTable* TableSeats::ownSeat() {
    return GetLoaclUserTableBySeveID(room().ownSeat);
}

UserTable* TableSeats::seatOfPlayer(int playerId) {
    const auto seat =
        std::ranges::find_if(seats_, [playerId](const UserTable& each) { return each.holds(playerId); });
    return seat == seats_.end() ? nullptr : &*seat;
}

// Empty both for a seat that does not exist and for one with no panel on it.
std::optional<PlayerPanel> TableSeats::GetTableUserIcon(int seat) {
    const UserTable* found = GetLoaclUserTableBySeveID(seat);
    return found ? found->panel() : std::nullopt;
}

SelfCardSetShow* TableSeats::ownCards() {
    const auto panel = GetTableUserIcon(room().ownSeat);
    return panel ? panel->ownCards() : nullptr;
}

int TableSeats::occupiedCount() const {
    return static_cast<int>(std::ranges::count_if(seats_, &UserTable::isOccupied));
}

int TableSeats::getCurPalyerNumber() const {
    return static_cast<int>(std::ranges::count_if(seats_, &UserTable::isInHand));
}

// Can be called again for a seat that is already shown: the panel is built once, and later calls
// only refresh the head, the stack and the marks.
PlayerPanel TableSeats::showPlayer(UserTable& seat, int headZ) {
    if (!seat.panel()) {
        // Comes before the panel is placed, because the panel is centred by the size that this
        // picture gives the node.
        if (seat.showsUser()) setSeatPicture(seat, "Png/GameScene/GameScene_txk1.png");
        const auto root = table_.view.makePlayerPanel(seat.showsUser());
        root->setPosition(seat.seatNode->size().center());
        root->childByName("Mask")->setZ(kShadeZ);
        root->childByName("PiFu")->setZ(kSkinZ);
        seat.seatNode->addChild(root, kPanelZ, PlayerPanel::kTag);
    }
    seat.seatState = UserTable::SeatState::Occupied;
    emptyMark(seat).setVisible(false);

    // Looked up again, since the panel may have been added only just above.
    const PlayerPanel panel = *seat.panel();
    panel.showHead(*seat.player, headZ);
    seat.showStack();
    return panel;
}

void TableSeats::markEmptySeats(UserTable::SeatState state) {
    const bool invites = state == UserTable::SeatState::Inviting;
    for (UserTable& seat : seats_) {
        if (!seat.isOccupied()) seat.seatState = state;
        // Occupied seats get the picture too, though their mark is hidden, so it is already right
        // when their player leaves.
        emptyMark(seat).setPicture(invites ? "Png/GameScene/GameScene_zxyq.png"
                                           : "Png/GameScene/GameScene_zx.png");
        emptyMark(seat).sizeToContent();
    }
}

void TableSeats::updateLoaclTablePalySitDown(int number) {
    UserTable* seat = GetLoaclUserTableBySeveID(number);
    // The player's record has to be filled in before this call; an unoccupied seat is left as it
    // is.
    if (!seat || !seat->isOccupied()) return;
    const PlayerPanel panel = showPlayer(*seat, kHeadZ);
    panel.shade().setOpacity(kOpaque);  // until the next hand deals the player in
    // Other players' stacks fade in at once below. The user's own waits for the end of
    // growOwnSeat, when his seat has arrived and grown.
    panel.hideStack();
    if (seat->showsUser()) {
        welcomeUser(*seat, panel);
    } else {
        panel.fadeInStack(kStackFadeTime);
    }
}

void TableSeats::welcomeUser(UserTable& own, const PlayerPanel& panel) {
    auto* dialog = table_.view.findPopup<SitDownTipLayer>(kBuyInSlot);
    if (dialog && dialog->getIsShow()) dialog->HideLayer();
    panel.addOwnExtras();
    markEmptySeats(UserTable::SeatState::Inviting);
    table_.bar.ShowButton();
    table_.bar.reset();
    table_.menu.offerStandingUp();
    MoveSelfTablePaler(own);
}

void TableSeats::updateLoaclTablePalySitUp(int number) {
    log("GameScene::updateLoaclTablePalySitUp = %d", number);
    UserTable* seat = GetLoaclUserTableBySeveID(number);
    if (!seat) return;
    seat->bettor = UserTable::kNobody;  // what goes back of his bet went with him
    // Remembered now, before the player's record is changed further down.
    const bool isOwn = seat->showsUser();
    if (isOwn) shrinkOwnSeat(*seat);
    const auto panel = seat->panel();
    // A seat without a panel needs no more than the lost bet and, for the user, the smaller seat.
    if (!panel) return;

    panel->root().removeFromParent();
    emptyMark(*seat).setVisible(true);
    // Comes before the marks and the counts below, which go by who is still seated.
    seat->player->setm_MarkHaveUser(false);
    // When the user himself stands up, the marks return to plain empty ones whatever userIsSeated
    // still says. When somebody else does, they go on inviting as long as the user sits.
    markEmptySeats(!isOwn && userIsSeated() ? UserTable::SeatState::Inviting : UserTable::SeatState::Empty);
    if (isOwn) {
        table_.bar.reset();
        table_.bar.HideButton();
    }
    fadeHoleCards(*seat, kQuickFade);
    if (auto* card = table_.view.findPopup<TablePlayerCard>(kPlayerCardSlot))
        card->closeIfShowing(seat->player->getm_playerID());
    if (occupiedCount() == 0) fadeOutAnew(table_.view.dealerButton(), kQuickFade);
    stopPlayIfDecided(number);
}

// The seat may still be on its way to the bottom.
void TableSeats::shrinkOwnSeat(UserTable& own) {
    setSeatPicture(own, "Png/GameScene/GameScene_txk.png");
    // This also drops the closing callback of growOwnSeat, which would otherwise fade in a stack
    // for somebody who has left.
    own.seatNode->stopAllActions();
    // Undoes the shift of ownSeatOffset, and puts a seat stopped in mid-slide where the slide was
    // to end.
    own.seatNode->setPosition(own.place.seat);
    own.seatNode->setScale(1);
}

void TableSeats::updateLoaclTanlePalyExit(int seat) {
    // With a real seat, leaving is just a stand-up. Only kNoSeat takes the user out of the table.
    if (seat != kNoSeat) return updateLoaclTablePalySitUp(seat);
    table_.view.unMaskPanel();
    table_.leaveForRoomList();
}

void TableSeats::updateAutoPalyerCarryChip(const AutoSitDownAddChip& rebuy) {
    const UserTable* seat = GetLoaclUserTableBySeveID(rebuy.seat);
    // The player is compared as well as the seat, so chips meant for somebody who has left are not
    // shown on his successor.
    if (seat && seat->panel() && seat->holds(rebuy.playerID)) seat->panel()->showStack(rebuy.chip);
}

void TableSeats::UserIconButtonTouchEvent(const Widget& sender, TouchPhase phase) {
    if (phase == TouchPhase::Began) playSound("Sound/sfx_button_press.ogg");
    if (phase != TouchPhase::Ended) return;
    // A tag outside the range counts as seat 0, which keeps the index within the vector.
    const bool tagIsKnown = sender.tag() >= kSeatTag && sender.tag() < kSeatTag + count();
    const UserTable& seat = seats_[tagIsKnown ? sender.tag() - kSeatTag : 0];

    // The order of the cases matters: a seated banker shows his card like anyone else, but his
    // empty seat can be neither taken nor offered to a friend.
    if (seat.isOccupied()) {
        if (auto* card = table_.view.popup<TablePlayerCard>(kPlayerCardSlot)) {
            card->ShowLayer(seat.player->getm_playerID());
        }
    } else if (!isInRing(seat)) {
        log("zhuang jia have no person------------------");
    } else if (!userIsSeated()) {
        showBuyInDialog(seat.serverSeat);
    } else if (auto* invitations = table_.view.popup<InviteLayer>(kInviteSlot)) {
        invitations->ShowLayer(seat.place.seat);
    }
}

void TableSeats::showBuyInDialog(int seat) {
    auto* dialog = table_.view.popup<SitDownTipLayer>(kBuyInSlot);
    if (!dialog) return;
    dialog->setCurScene(table_.variant.buyInDialog);
    dialog->ShowLayer(seat);
}

// The + 1 starts the cards at ten: seat 0 has 10 and 20, and the second card of seat 3 has 300 +
// 20 = 320.
int TableSeats::holeCardTag(const UserTable& seat, HoleCard which) {
    return kHoleCardTagsPerSeat * seat.serverSeat + kHoleCardTagStep * (which + 1);
}

Node* TableSeats::holeCard(const UserTable& seat, HoleCard which) const {
    return table_.view.layer(TableLayer::HoleCards).childByTag(holeCardTag(seat, which));
}

Node& TableSeats::addHoleCard(const UserTable& seat, HoleCard which, int z) const {
    const auto card = ImageView::create(kCardBack);
    card->setPosition(seat.place.holeCards[which].position);
    card->setRotation(seat.place.holeCards[which].angle);
    // The card still exists, so it is found, moved and removed like the others; RemoveAllUserCard
    // knows it by its opacity of 0.
    if (seat.isOwnSeat()) card->setOpacity(0);  // the user sees the enlarged cards instead
    table_.view.layer(TableLayer::HoleCards).addChild(card, z, holeCardTag(seat, which));
    return *card;
}

void TableSeats::fadeHoleCards(const UserTable& seat, float duration) const {
    for (const HoleCard which : kHoleCards) fadeAndRemove(holeCard(seat, which), duration);
}

void TableSeats::ColseAllTimerSet() {
    for (UserTable& seat : seats_) {
        seat.mValue = seat.player->getm_totalMoney();
        seat.closeTurnRing();
    }
}

// Spares only the face-down cards of `keepSeat`; the enlarged own cards are hidden before that
// check and so go in any case.
void TableSeats::RemoveAllUserCard(int keepSeat) {
    for (const UserTable& seat : seats_) {
        if (const auto panel = seat.panel(); panel && panel->hideOwnCards())
            log("HideCard RemoveAllUserCard");
        if (seat.serverSeat == keepSeat) continue;
        for (const HoleCard which : kHoleCards) {
            Node* card = holeCard(seat, which);
            if (!card) continue;
            // A card still moving would otherwise go on with its old actions during the fade.
            card->stopAllActions();
            card->opacity() == 0 ? card->removeFromParent() : fadeAndRemove(card, kQuickFade);
        }
    }
}

// After a stand-up, the cards of this seat are fading already, and RemoveAllUserCard would break
// that fade off and start another. That is why the seat is passed on as the one to keep.
void TableSeats::stopPlayIfDecided(int seat) {
    if (getCurPalyerNumber() > 1) return;
    ColseAllTimerSet();
    RemoveAllUserCard(seat);
    if (table_.bar.getmloaclbuttonEvent()) table_.bar.unEntButton();
}

void TableSeats::clearHand() {
    for (const UserTable& seat : seats_) {
        seat.emptyBetBoard();
        seat.scoreBoard->SetScoreBoard(false);
        seat.showStack();
        seat.closeTurnRing();
        // Bet boards and turn rings are reset at empty seats too; only this part needs a player's
        // panel.
        if (const auto panel = seat.panel()) panel->clearHand();
    }
}
