#pragma once

#include <cstdint>
#include <string>

// What the statistics pages show of a player, the user included. Rates are percentages. The server sends
// negative numbers for a player whose statistics are hidden.
class PlayStatistics {
public:
    static constexpr int kHidden = -1;

    int getWinTime() const { return wins_; }  // hands won
    void setWinTime(int value) { wins_ = value; }
    int getLoseTime() const { return losses_; }
    void setLoseTime(int value) { losses_ = value; }
    float getWinRate() const { return winRate_; }
    void setWinRate(float value) { winRate_ = value; }
    float getAllInRate() const { return allInRate_; }
    void setAllInRate(float value) { allInRate_ = value; }
    float getShowCardRate() const { return showRate_; }
    void setShowCardRate(float value) { showRate_ = value; }
    float getFlodCardRate() const { return foldRate_; }
    void setFlodCardRate(float value) { foldRate_ = value; }
    std::int64_t getMostWinChip() const { return mostWon_; }  // in one hand
    void setMostWinChip(std::int64_t value) { mostWon_ = value; }
    std::int64_t getHistoryMostChip() const { return mostHeld_; }
    void setHistoryMostChip(std::int64_t value) { mostHeld_ = value; }
    const std::string& getBestCard() const { return bestCards_; }  // five card codes in a row
    void setBestCard(const std::string& text) { bestCards_ = text; }

    // Card 0-4 of the best hand: the suit digit followed by the point ("314", "29"). Empty when there is
    // none.
    std::string getCard(int index) const;

private:
    int wins_ = 0;
    int losses_ = 0;
    float winRate_ = 0;
    float allInRate_ = 0;
    float showRate_ = 0;
    float foldRate_ = 0;
    std::int64_t mostWon_ = 0;
    std::int64_t mostHeld_ = 0;
    std::string bestCards_;
};
