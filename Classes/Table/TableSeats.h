#pragma once

#include <span>
#include <vector>

#include "Classes/Table/UserTable.h"
#include "Platform/Scene/Touch.h"

struct AutoSitDownAddChip;
struct TableVisit;

// The seats round the table: who is shown in them, where they are, and what a tap on one does. Seat numbers
// are the server's and may be anything; one that the table does not have is ignored.
class TableSeats {
public:
    enum HoleCard { kFirstCard, kSecondCard };
    static constexpr std::array kHoleCards{kFirstCard, kSecondCard};
    static constexpr const char* kCardBack = "Png/GameScene/GameScene_dipai.png";

    explicit TableSeats(TableVisit& table) : table_(table) {}

    // Makes the empty seats and their bet boards.
    void initGameShow();

    // ---- Finding and counting

    std::span<UserTable> all() { return seats_; }
    int count() const { return static_cast<int>(seats_.size()); }
    // The seats that rotate: all but a banker's.
    std::span<UserTable> ring();
    UserTable* GetLoaclUserTableBySeveID(int seat);
    UserTable* ownSeat();
    UserTable* seatOfPlayer(int playerId);
    std::optional<PlayerPanel> GetTableUserIcon(int seat);
    SelfCardSetShow* ownCards();
    int occupiedCount() const;
    int getCurPalyerNumber() const;  // still in the hand

    // ---- Coming and going

    void updateLoaclTablePalySitDown(int seat);
    void updateLoaclTablePalySitUp(int seat);
    void updateLoaclTanlePalyExit(int seat);
    void updateAutoPalyerCarryChip(const AutoSitDownAddChip& rebuy);
    PlayerPanel showPlayer(UserTable& seat, int headZ);
    void markEmptySeats(UserTable::SeatState state);
    void showBuyInDialog(int seat);

    // ---- Turning the table until the user's seat is at the bottom (TableSeatsRotation.cpp)

    void MoveSelfTablePaler(UserTable& own);
    void SetMoveSelfTablePaler(UserTable& own);

    // ---- The face-down cards in front of the seats

    static int holeCardTag(const UserTable& seat, HoleCard which);
    platform::Node* holeCard(const UserTable& seat, HoleCard which) const;
    platform::Node& addHoleCard(const UserTable& seat, HoleCard which, int z) const;
    void fadeHoleCards(const UserTable& seat, float duration) const;

    // ---- Ending a hand

    void ColseAllTimerSet();
    void RemoveAllUserCard(int keepSeat);
    // After a fold or a stand-up at that seat: stops the play if nobody is left to play against.
    void stopPlayIfDecided(int seat);
    // Closes the bet boards and takes the last hand's marks off the players.
    void clearHand();

private:
    int zOfPlace(int place) const;
    void UserIconButtonTouchEvent(const platform::Widget& sender, platform::TouchPhase phase);
    void welcomeUser(UserTable& own, const PlayerPanel& panel);
    void shrinkOwnSeat(UserTable& own);

    bool isInRing(const UserTable& seat);
    platform::Vec2 ownSeatOffset(const UserTable& own);
    void rotatePlaces(int firstPlace);
    void slideToPlace(const UserTable& seat);
    void jumpToPlace(const UserTable& seat);
    void growOwnSeat(const UserTable& own, float delay);

    TableVisit& table_;
    std::vector<UserTable> seats_;
};
