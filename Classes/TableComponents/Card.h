#pragma once

#include "Platform/Actions/Action.h"

// The display sizes of a card.
enum class _Card_Type_ {
    Table = 0,  // public cards
    Large = 1,  // the enlarged own cards, a profile's best hand
    Small = 2,  // the hands shown at the seats
};

// A playing card, centred on its origin; 84 x 112 points before its display size is applied. A flip turns an
// inner holder, so the card's own placement and actions stay free for its owner.
class Card : public platform::Node {
public:
    // Null for a suit outside 0-3 or a point outside 2-14.
    static platform::Ref<Card> createByType(int suit, int point, _Card_Type_ type, bool faceUp) {
        return platform::makeAndInit<Card>(suit, point, type, faceUp);
    }
    bool init(int suit, int point, _Card_Type_ type, bool faceUp) {
        return initByType(suit, point, type, faceUp);
    }

    int suit() const { return suit_; }
    int point() const { return point_; }
    bool isFaceUp() const { return faceUp_; }

    void setCardType(_Card_Type_ type);

    // Shows one side at once and stops the card's own actions. A running flip goes on, and still swaps the
    // sides.
    void SetPlane(bool faceUp);

    // The degrees that the card must turn to stand edge-on to the camera; 0 while it is not on screen.
    float SetFunAngle(bool /*unused*/ = false) const;

    // Turns the card over. `onEnd` gets the holder. With `run` false the action is only built.
    platform::ActionRef Rotion(float duration, platform::ActionRef alongside = nullptr,
                               std::function<void(Node*)> onEnd = {}, bool run = true);

private:
    bool initByType(int suit, int point, _Card_Type_ type, bool faceUp);
    bool createUI(const std::string& layoutFile);
    void RotionPlane();
    void showSide(bool faceUp);
    void alignHolderWithSide();

    int suit_ = 0;
    int point_ = 0;
    bool faceUp_ = true;
    platform::Ref<Node> holder_;
    platform::Ref<Node> face_;
    platform::Ref<Node> back_;
};
