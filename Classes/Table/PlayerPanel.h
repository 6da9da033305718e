#pragma once

#include <cstdint>
#include <string>

#include "Classes/Client/Card_Data.h"
#include "Platform/Scene/Node.h"

class GameExpPancel;
class ReckonTimerSet;
class SelfCardSetShow;
class TablePalyerInfo;

// A seated player's head, with the stack, the marks and the effects on it. The panel lives from the sit-down
// to the stand-up; this is only a handle to it, to be looked up anew in every step.
class PlayerPanel {
public:
    static constexpr int kTag = 2009;

    explicit PlayerPanel(platform::Node& root) : root_(&root), skin_(root.childByName("PiFu")) {}

    platform::Node& root() const { return *root_; }
    float height() const { return skin_->size().height; }

    // ---- The player

    void showHead(const TablePalyerInfo& player, int z) const;
    void showStack(std::int64_t chips) const;
    void hideStack() const;
    void fadeInStack(float duration) const;

    // ---- The user's extras; the getters give null at any other seat

    void addOwnExtras() const;
    SelfCardSetShow* ownCards() const;
    GameExpPancel* experienceBar() const;
    bool hideOwnCards() const;  // false when none were shown

    // ---- During a hand

    platform::Node& shade() const { return *root_->childByName("Mask"); }
    platform::Node& allInMark() const { return *skin_->childByName("AllIn"); }
    void playFold() const;
    void showFolded() const;

    ReckonTimerSet* turnRing() const;
    void addTurnRing(ReckonTimerSet& ring) const;
    void closeTurnRing() const;

    // A negative time keeps the caption for a whole showdown.
    void showHandType(const std::string& text, const std::string& name, float seconds) const;
    // False when no caption of that name is there.
    bool rewriteHandType(const std::string& text, const std::string& name) const;
    void dismissHandType() const;

    // ---- The end of a hand (PlayerPanelResults.cpp)

    void revealCards(Card_Data first, Card_Data second) const;
    void fadeRevealedCards() const;
    void removeRevealedCards() const;
    void flashForChips() const;
    void showWin(std::int64_t chips) const;
    void showLoss(std::int64_t chips) const;
    void fadeResult() const;

    // Takes away all that the last hand left, at once.
    void clearHand() const;

    // ---- Talk

    void showBubble(platform::Node& bubble) const;

private:
    bool isOwn() const { return root_->name() == "SelfObj"; }
    platform::Vec2 pointOnSkin(platform::Vec2 share) const;
    float effectScale() const;
    platform::Node& winGlow() const { return *root_->childByName("Show"); }
    platform::Node& addAmount(const std::string& text, const char* font, const char* name) const;
    void playWinFlash() const;
    void removeResult() const;

    platform::Node* root_;
    platform::Node* skin_;
};
