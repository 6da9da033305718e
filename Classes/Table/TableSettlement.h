#pragma once

#include <cstdint>

class ChipPile;
struct ChipPool_To_User;
struct TableVisit;
struct UserTable;

// The end of a hand, as a chain of steps: the missing public cards, the players' cards, the pots one by one,
// wins and losses, and last the word to the server that the table is ready. A new hand cuts the chain off.
class TableSettlement {
public:
    // How long a hand's type stays over a seat; negative for a whole showdown.
    struct CaptionKind {
        const char* name;
        float seconds;
    };
    static constexpr CaptionKind kBriefCaption{"BinkTimer", 2};
    static constexpr CaptionKind kShowdownCaption{"longTimer", -1};

    explicit TableSettlement(TableVisit& table) : table_(table) {}

    void updateGameOver();
    void updateGameOver_ReleasePalyInfo();
    void stopPayOut();

    // Shows the type of the hand at that seat, if a player is still in the hand there.
    void CreateCardType(int seat, CaptionKind kind) const;

private:
    using Step = void (TableSettlement::*)();

    void continueWith(Step step, float delay);
    void updateGameOver_ShowPublicCard();
    void updateGameOver_ShowHandCard();
    void showHand(const UserTable& seat) const;
    void payPotsOffTheFelt() const;
    void updateGameOver_AssignChip_Start();
    void updateGameOver_AssignChip_Timer();
    void updateGameOver_AssignChip(const ChipPool_To_User& payOut) const;
    void flyToWinner(const ChipPile& pot, const UserTable& winner, std::int64_t share) const;
    void updateGameOver_AssignChip_End();
    void updateGameOver_Reward();
    float showResults() const;
    void dropCardsOfAbandonedHand() const;

    TableVisit& table_;
};
