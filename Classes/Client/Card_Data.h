#pragma once

// A playing card; -1 in both fields is no card.
struct Card_Data {
    int suit = -1;   // 0 spades, 1 hearts, 2 clubs, 3 diamonds
    int point = -1;  // 2-14; 14 is the ace

    int GetSuit() const { return suit; }
    int GetPoint() const { return point; }

    bool operator==(const Card_Data&) const = default;
};
