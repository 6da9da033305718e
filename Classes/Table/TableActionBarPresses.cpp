/*
 * Turns presses on the action bar into moves or presets. On the user's turn, while betting is
 * open, onPressed works out the amounts afresh and hands them to the method for that button, which
 * sends the move and ends in finishTurn. At other times the press toggles a preset in the
 * protocol. A quick raise sends nothing itself: it only sets the slider, and the raise button then
 * bets the amount.
 */
#include "Classes/Engine/Tracking/TrackSystem.h"
#include "Classes/Table/TableServices.h"
#include "Classes/Table/TableVisit.h"
#include "Classes/TableComponents/ConfirmBar.h"

using namespace table;
using tracking::Choice;

namespace {

// Pointers to the protocol's getter and setter let one piece of code serve all four presets, with
// the action as index.
struct Preset {
    bool (ClientProtocol::*isArmed)() const;
    void (ClientProtocol::*setArmed)(bool);
};

// In the order of TableActionBar::Action.
constexpr Preset kPresets[] = {
    {&ClientProtocol::getm_autoFold, &ClientProtocol::setm_autoFold},
    {&ClientProtocol::getm_autoCall, &ClientProtocol::setm_autoCall},
    {&ClientProtocol::getm_callAny, &ClientProtocol::setm_callAny},
    {&ClientProtocol::getm_autoAllin, &ClientProtocol::setm_autoAllin},
};

bool bettingIsOpen() {
    return room().roomState == RoomStateWord::Betting;
}

}  // namespace

bool TableActionBar::isArmed(Action action) {
    return std::invoke(kPresets[action].isArmed, protocol());
}

void TableActionBar::setArmed(Action action, bool armed) {
    std::invoke(kPresets[action].setArmed, protocol(), armed);
}

void TableActionBar::onPressed(Action action) {
    const TablePalyerInfo* own = ownRecord();
    // Also a touch that began before the move went out and ends after, on a button that was greyed meanwhile.
    if (!own || protocol().hasMovedThisTurn()) return;
    // Even on the user's own turn, a press outside the betting state arms a preset and sends no
    // move.
    if (!userIsToAct() || !bettingIsOpen()) return togglePreset(action);
    switch (action) {
        case kFold: return GamePaly_Fold();
        case kCall: return GamePaly_CheckRoCall(amountsOf(*own));
        case kRaise: return GamePaly_ConfimRoReise(amountsOf(*own));
        case kAllIn: return GamePaly_All_In(amountsOf(*own));
    }
}

void TableActionBar::togglePreset(Action action) {
    // Read before all presets are withdrawn. A press on the armed button therefore leaves none
    // armed, and a press on another moves the preset there, so at most one remains.
    const bool arms = !isArmed(action);
    UnHighSelfButtonAutoStyle();
    setArmed(action, arms);
    button(action).setHighlighted(arms);
}

void TableActionBar::GamePaly_Fold() {
    protocol().HandleMsg(NET_REQ_R_FOLD);
    finishTurn(Choice::Fold, 0);
}

void TableActionBar::GamePaly_CheckRoCall(const Amounts& amounts) {
    // A check goes out as a bet of 0.
    protocol().HandleMsg(NET_REQ_R_BET, amounts.toCall);
    finishTurn(amounts.toCall == 0 ? Choice::Check : Choice::Call, amounts.toCall);
}

// The first press opens the slider, and the second bets its amount.
void TableActionBar::GamePaly_ConfimRoReise(const Amounts& amounts) {
    if (!slider_->getIsShow()) return openSlider(amounts);
    const std::int64_t chips = slider_->HideConfirmBar(0);
    if (chips <= amounts.stack) protocol().HandleMsg(NET_REQ_R_BET, chips);
    finishTurn(Choice::Raise, chips);
}

void TableActionBar::GamePaly_All_In(const Amounts& amounts) {
    // With 1000 chips, 200 to call and a maxRaise of 600, the bet is 600. With 300 chips and 500
    // to call, it is the whole 300.
    const std::int64_t chips = amounts.stack >= amounts.toCall ? amounts.maxRaise : amounts.stack;
    protocol().HandleMsg(NET_REQ_R_BET, chips);
    finishTurn(Choice::AllIn, chips);
}

// The bar does not wait for the server's answer.
void TableActionBar::finishTurn(Choice choice, std::int64_t chips) {
    // Clears the presets, closes the slider and greys the buttons, so that the bar is idle until
    // it is activated again.
    reset();
    table_.turn.RemoveRT_TimerFormSeverID(room().ownSeat);
    track(Behavior::GameChoice, {{BehaviorParam::Choice, choice}, {BehaviorParam::ChoiceChips, chips}});
}

void TableActionBar::openSlider(const Amounts& amounts) {
    slider_->ShowConfirmBar(amounts.minRaise, amounts.maxRaise, 0);
    showSliderCaption(true);
}

void TableActionBar::quickRaise(const QuickRaiseStep& step) {
    const UserTable* own = table_.seats.ownSeat();
    if (!own || !own->canBet() || !bettingIsOpen()) return;
    const Amounts amounts = amountsOf(*own->player);

    // An open slider is raised from its current value, so repeated presses add up. A closed one
    // starts from minRaise if there is something to call, and otherwise from 0.
    std::int64_t base = 0;
    if (slider_->getIsShow()) {
        base = slider_->getCurValue();
    } else {
        if (own->player->getm_curRunMoney() > room().maxBetChip) return;
        if (amounts.toCall > 0) base = amounts.minRaise;
        openSlider(amounts);
    }
    // With the slider at 300, a step worth 100 and a maxRaise of 350, the slider stops at 350.
    slider_->setCurValue(std::min(base + minimumBetTimes(step.bigBlinds), amounts.maxRaise));
}
