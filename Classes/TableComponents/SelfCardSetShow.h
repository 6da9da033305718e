#pragma once

#include "Classes/Client/Card_Data.h"
#include "Platform/Scene/Node.h"

// The user's two hole cards, large and fanned. They rise from the origin, and all below it is cut off.
class SelfCardSetShow : public platform::Node {
public:
    static platform::Ref<SelfCardSetShow> create() { return platform::make<SelfCardSetShow>(); }
    SelfCardSetShow();

    // Places the card, still unseen. What is no card is ignored.
    void SetCard1(Card_Data card) { place(0, card); }
    void SetCard2(Card_Data card) { place(1, card); }

    // Slides the placed card up after `delay` seconds. It looks the same on rejoining a hand as in a deal.
    void SetShowCard1(bool /*rejoining*/, float delay) { slideIn(0, delay); }
    void SetShowCard2(bool /*rejoining*/, float delay) { slideIn(1, delay); }

    void HideCard();        // both sink, and are then removed
    void ReleaseAllCard();  // at once
    int getIsShow() const;  // the number of cards, sinking ones included

private:
    void onExit() override { removeAllChildren(); }
    void place(int index, Card_Data data);
    void slideIn(int index, float delay);

    platform::Ref<Node> window_;
};
