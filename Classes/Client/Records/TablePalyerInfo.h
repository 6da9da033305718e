#pragma once

#include <cstdint>
#include <string>

#include "Classes/Client/Card_Data.h"

enum class PlayerState { Waiting = 0, InHand = 2, Folded = 3, AllIn = 4 };
enum class BetKind { Check = 0, Call = 1, AllIn = 2, Raise = 3 };

// One seat of a table. An empty seat keeps most fields of its last occupant, and every hand starts with all
// seats InHand: only getm_MarkHaveUser() tells whether somebody sits here.
class TablePalyerInfo {
public:
    // Keeps the head picture, the last settlement and the kind of the last bet.
    void resetToInit();

    int getm_seatNum() const { return seat_; }
    void setm_seatNum(int value) { seat_ = value; }
    bool getm_MarkHaveUser() const { return occupied_; }
    void setm_MarkHaveUser(bool value) { occupied_ = value; }

    // The occupant
    int getm_playerID() const { return playerId_; }  // -1 after a stand-up
    void setm_playerID(int value) { playerId_ = value; }
    const std::string& getm_playerName() const { return name_; }
    void setm_playerName(const std::string& text) { name_ = text; }
    const std::string& getm_headImg() const { return headUrl_; }
    void setm_headImg(const std::string& text) { headUrl_ = text; }
    const std::string& getm_avatar() const { return avatar_; }
    void setm_avatar(const std::string& text) { avatar_ = text; }
    int getm_sex() const { return sex_; }
    void setm_sex(int value) { sex_ = value; }
    int getm_skin() const { return skin_; }
    void setm_skin(int value) { skin_ = value; }
    int getm_vipLevel() const { return vipLevel_; }
    void setm_vipLevel(int value) { vipLevel_ = value; }
    int getm_equipeItem() const { return item_; }
    void setm_equipeItem(int value) { item_ = value; }
    int getm_equipeTitle() const { return title_; }
    void setm_equipeTitle(int value) { title_ = value; }
    int getm_waitBetTime() const { return turnTime_; }
    void setm_waitBetTime(int value) { turnTime_ = value; }

    // Chips
    std::int64_t getm_carryMoney() const { return buyIn_; }
    void setm_carryMoney(std::int64_t value) { buyIn_ = value; }
    std::int64_t getm_totalMoney() const { return stack_; }  // not yet bet
    void setm_totalMoney(std::int64_t value) { stack_ = value; }
    std::int64_t getm_curRunMoney() const { return streetBet_; }  // put in during this street
    void setm_curRunMoney(std::int64_t value) { streetBet_ = value; }
    std::int64_t getm_CurBetNum() const { return lastBet_; }
    void setm_CurBetNum(std::int64_t value) { lastBet_ = value; }
    std::int64_t getm_temp_totalMoney() const { return stackBeforePayOut_; }
    void setm_temp_totalMoney(std::int64_t value) { stackBeforePayOut_ = value; }
    std::int64_t getm_WinChip() const { return won_; }  // in the last settlement
    void setm_WinChip(std::int64_t value) { won_ = value; }

    // The hand
    PlayerState getm_playerState() const { return state_; }
    void setm_playerState(PlayerState value) { state_ = value; }
    BetKind getm_CheckBetChipMode() const { return lastBetKind_; }
    void setm_CheckBetChipMode(BetKind value) { lastBetKind_ = value; }
    const std::string& getm_pokerEnum() const { return handTypeKey_; }  // a text key, or empty
    void setm_pokerEnum(const std::string& text) { handTypeKey_ = text; }
    Card_Data* getm_HankCrad_1() { return &holeCards_[0]; }  // known from the showdown on
    Card_Data* getm_HankCrad_2() { return &holeCards_[1]; }
    const Card_Data* getm_HankCrad_1() const { return &holeCards_[0]; }
    const Card_Data* getm_HankCrad_2() const { return &holeCards_[1]; }

private:
    int seat_ = 0;
    bool occupied_ = false;

    int playerId_ = 0;
    std::string name_;
    std::string headUrl_;
    std::string avatar_;
    int sex_ = 0;
    int skin_ = 0;
    int vipLevel_ = 0;
    int item_ = 0;
    int title_ = 0;
    int turnTime_ = 0;

    std::int64_t buyIn_ = 0;
    std::int64_t stack_ = 0;
    std::int64_t streetBet_ = 0;
    std::int64_t lastBet_ = 0;
    std::int64_t stackBeforePayOut_ = 0;
    std::int64_t won_ = 0;

    PlayerState state_ = PlayerState::Waiting;
    BetKind lastBetKind_ = BetKind::Check;
    std::string handTypeKey_;
    Card_Data holeCards_[2];
};
