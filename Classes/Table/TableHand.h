#pragma once

#include "Classes/Client/Records/TablePalyerInfo.h"
#include "Classes/Table/TableSeats.h"

class Card;

// Shows a hand up to its showdown: blinds, the deal, bets and folds, and the public cards.
class TableHand {
public:
    explicit TableHand(TableVisit& table) : table_(table) {}

    // ---- The start and the deal (TableHandDeal.cpp)

    void updateLoaclGameStart();
    // For a user who arrives during the deal: the first cards lie there, and the second ones are dealt.
    void JoinHankCardFalsh();
    void stopDeal() const;
    // Whether the room's record holds two real cards for the user.
    static bool ownCardsAreValid();
    static void loadOwnCards(SelfCardSetShow& cards);

    // ---- Betting (TableHandBets.cpp)

    // The record still has the stack and the street's bet from before this bet.
    void updateLoaclTanlePalyBet(int seat);
    void updateLoaclTanlePalyFold(int seat);

    // ---- Public cards (TableHandStreets.cpp)

    void updateNextRun();
    // Both give null or false for what is no card.
    Card* addPublicCard(int index, bool faceUp) const;
    bool dealPublicCard(int index, float delay) const;
    void fadePublicCards() const;

private:
    // Lets the last card be seen before the first turn begins.
    static constexpr int kTurnAfterCardsMs = 150;

    static void playDealSound();

    void moveDealerButton() const;
    void postBlinds() const;
    void startDeal(int stepsDone);
    void updateDealCard_Timer();
    void updateDealCardOne(const UserTable& seat) { dealCard(seat, TableSeats::kFirstCard); }
    void updateDealCardTwo(const UserTable& seat) { dealCard(seat, TableSeats::kSecondCard); }
    void dealCard(const UserTable& seat, TableSeats::HoleCard which);
    void onCardLanded(const UserTable& seat, TableSeats::HoleCard which) const;
    void updateDealCardOver() const;

    // Plays the sound of the bet's kind too.
    static BetKind CheckBetMoneyMode(const TablePalyerInfo& player);
    // A duration of 0 chooses the board's own flight.
    void moveToBetBoard(const UserTable& seat, std::int64_t chips, platform::Vec2 from, int z,
                        float duration = 0) const;
    void throwAwayCards(const UserTable& seat) const;

    void updatePublicDealCard_Over() const;

    TableVisit& table_;
};
