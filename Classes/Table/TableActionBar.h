#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "Classes/Engine/Tracking/Behavior.h"

class ConfirmBar;
class TablePalyerInfo;
struct TableVisit;

namespace platform {
class Button;
}

// The user's four action buttons, the raise slider and the quick raises. The bar is hidden while the user
// stands, and active while the user is in the hand: then a button acts on the user's turn and arms a preset
// on any other.
class TableActionBar {
public:
    explicit TableActionBar(TableVisit& table) : table_(table) {}

    void initButton();

    bool getmloaclbuttonShow() const { return mloaclbuttonShow; }
    void setmloaclbuttonShow(bool shown) { mloaclbuttonShow = shown; }
    bool getmloaclbuttonEvent() const { return mloaclbuttonEvent; }
    void setmloaclbuttonEvent(bool active) { mloaclbuttonEvent = active; }

    void ShowButton() { setShown(true); }
    void HideButton() { setShown(false); }
    void initButtonText();
    void EntButton();
    void unEntButton();
    // Words the captions for the moment and, unless `onlyText`, greys out what has become impossible.
    void updateSelfButton(bool onlyText);
    void UnHighSelfButtonAutoStyle();
    void ShowBet4Button();
    void HideBet4Button();

    void activate(bool onlyText);  // for a new hand or street
    void deactivate();             // with the quick raises
    void reset();                  // the same, back to the plain captions
    void onOthersRaise();
    // Discards the slider's amount.
    void closeSlider();

private:
    // Each is a button, and the preset that it arms.
    enum Action { kFold, kCall, kRaise, kAllIn };
    static constexpr std::array kActions{kFold, kCall, kRaise, kAllIn};

    struct QuickRaiseStep {
        const char* button;
        int bigBlinds;
    };
    static constexpr std::array<QuickRaiseStep, 4> kQuickRaises{
        {{"B_Bet1", 5}, {"B_Bet2", 10}, {"B_Bet3", 20}, {"B_Bet4", 50}}};

    // The user's figures, in chips to add to the street's bet.
    struct Amounts {
        std::int64_t stack;
        std::int64_t toCall;
        std::int64_t minRaise;
        std::int64_t maxRaise;

        bool canRaise() const { return stack >= minRaise && stack >= toCall && minRaise < maxRaise; }
    };

    const TablePalyerInfo* ownRecord() const;           // null while the user stands
    const TablePalyerInfo* ownRecordUnlessOut() const;  // null too when folded or all-in
    static Amounts amountsOf(const TablePalyerInfo& own);

    platform::Button& button(Action action) const;
    void setCaption(Action action, const std::string& text) const;
    void setCaptionColor(Action action, bool usable) const;
    void setUsable(Action action, bool usable) const;
    void withdraw(Action action) const;
    void setShown(bool shown);
    void showSliderCaption(bool sliderIsOpen) const;

    // TableActionBarPresses.cpp
    void onPressed(Action action);
    static bool isArmed(Action action);
    static void setArmed(Action action, bool armed);
    void togglePreset(Action action);
    void GamePaly_Fold();
    void GamePaly_CheckRoCall(const Amounts& amounts);
    void GamePaly_ConfimRoReise(const Amounts& amounts);
    void GamePaly_All_In(const Amounts& amounts);
    void finishTurn(tracking::Choice choice, std::int64_t chips);
    void openSlider(const Amounts& amounts);
    void quickRaise(const QuickRaiseStep& step);

    TableVisit& table_;
    ConfirmBar* slider_ = nullptr;
    bool mloaclbuttonShow = false;
    bool mloaclbuttonEvent = false;
};
