/*
 * Keeps the user's action buttons, the raise slider and the quick raises in step with the hand.
 * Two flags steer it: mloaclbuttonShow says that the buttons are faded in, and mloaclbuttonEvent
 * that they are active. The chip figures are not stored but worked out by amountsOf whenever they
 * are needed. initButton must run before the rest, since it creates the slider that closing and
 * deactivating use. After that, activate and deactivate switch the bar, and updateSelfButton
 * refines captions and greying in between.
 */
#include "Classes/Table/TableActionBar.h"

#include "Classes/Table/TableMotion.h"
#include "Classes/Table/TableServices.h"
#include "Classes/Table/TableVisit.h"
#include "Classes/TableComponents/ConfirmBar.h"
#include "Platform/Widgets/Text.h"

using namespace platform;
using namespace table;

namespace {

// The plain text is the caption on the user's own turn. For kCall it is the check caption, which
// also stands when a call is not possible.
struct ActionWidgets {
    const char* button;
    const char* caption;
    const char* plainTextKey;
};

// In the order of TableActionBar::Action.
constexpr ActionWidgets kWidgets[] = {
    {"B_Fold", "T_Flod", "STR_COREPLAY_BUTTON_FOLD"},
    {"B_Check", "T_Check", "STR_COREPLAY_BUTTON_CHECK"},
    {"B_Raise", "T_Raise", "STR_COREPLAY_BUTTON_RAISE"},
    {"B_All_In", "T_All_in", "STR_COREPLAY_BUTTON_ALLIN"},
};

constexpr Color kUsableColor{187, 88, 88};
constexpr Color kGreyedColor{120, 118, 118};

constexpr int kSliderTag = 2063;
constexpr int kSliderZ = 0;
// The slider sits at the raise button's own position, so the button must lie above it to take the
// second press, the one that bets.
constexpr int kRaiseButtonZ = 1;

}  // namespace

void TableActionBar::initButton() {
    for (const Action action : kActions) {
        // The buttons stay transparent until ShowButton fades them in.
        button(action).setOpacity(0);
        button(action).onTap([this, action] { onPressed(action); });
    }
    button(kRaise).setZ(kRaiseButtonZ);

    const auto slider = ConfirmBar::create();
    slider->setPosition(button(kRaise).position());
    table_.view.buttonLayer().addChild(slider, kSliderZ, kSliderTag);
    slider_ = slider;

    if (table_.variant.hasQuickRaise) {
        for (const QuickRaiseStep& step : kQuickRaises) {
            // Holding the step by reference is sound because kQuickRaises is static and outlives
            // the handler.
            table_.view.button(step.button).onTap([this, &step] { quickRaise(step); });
        }
    }
    // Must come last, as reset closes the slider and so needs slider_ to be set.
    reset();
}

const TablePalyerInfo* TableActionBar::ownRecord() const {
    const UserTable* own = table_.seats.ownSeat();
    return own ? own->player : nullptr;
}

const TablePalyerInfo* TableActionBar::ownRecordUnlessOut() const {
    const TablePalyerInfo* own = ownRecord();
    const bool isOut = own && (own->getm_playerState() == PlayerState::Folded ||
                               own->getm_playerState() == PlayerState::AllIn);
    return isOut ? nullptr : own;
}

// The server takes no more for a call than another player still in the hand can match.
TableActionBar::Amounts TableActionBar::amountsOf(const TablePalyerInfo& own) {
    const std::int64_t maxRaise = protocol().GetAllInBetNum(room().ownSeat);
    // With 400 as the highest bet and 150 already put in, 250 are left to call; if maxRaise is
    // 200, toCall becomes 200. A user who is already at the highest bet gets 0 and not a negative
    // number. The stack does not limit this figure, so callers compare the two themselves.
    const std::int64_t toCall = std::max<std::int64_t>(0, room().maxBetChip - own.getm_curRunMoney());
    return {.stack = own.getm_totalMoney(),
            .toCall = std::min(toCall, maxRaise),
            .minRaise = protocol().getMinBetChip(),
            .maxRaise = maxRaise};
}

Button& TableActionBar::button(Action action) const {
    return table_.view.button(kWidgets[action].button);
}

void TableActionBar::setCaption(Action action, const std::string& text) const {
    button(action).childByName<Text>(kWidgets[action].caption)->setText(text);
}

void TableActionBar::setCaptionColor(Action action, bool usable) const {
    button(action).childByName(kWidgets[action].caption)->setColor(usable ? kUsableColor : kGreyedColor);
}

void TableActionBar::setUsable(Action action, bool usable) const {
    button(action).setBright(usable);
    button(action).setEnabled(usable);
    setCaptionColor(action, usable);
}

// The preset lives in the protocol and the highlight on the button, so both are cleared here
// together.
void TableActionBar::withdraw(Action action) const {
    setArmed(action, false);
    button(action).setHighlighted(false);
}

void TableActionBar::setShown(bool shown) {
    mloaclbuttonShow = shown;
    for (const Action action : kActions) {
        // Touch goes off as the fade-out starts, so a vanishing button takes no press. It is
        // separate from the enabled state, which setUsable controls.
        button(action).setTouchEnabled(shown);
        (shown ? fadeInAnew : fadeOutAnew)(&button(action), kSlowFade);
    }
}

// While the slider is open, it shows the amount that the raise button would bet.
void TableActionBar::showSliderCaption(bool sliderIsOpen) const {
    button(kRaise).setHighlighted(sliderIsOpen);
    button(kRaise).childByName(kWidgets[kRaise].caption)->setOpacity(sliderIsOpen ? 0 : kOpaque);
}

// HideConfirmBar returns the chosen amount, which is dropped here. The raise caption is brought
// back even if the slider was already closed.
void TableActionBar::closeSlider() {
    if (slider_->getIsShow()) slider_->HideConfirmBar(0);
    showSliderCaption(false);
}

// Greyed buttons get the colour of usable ones too, until the bar is activated or deactivated.
void TableActionBar::initButtonText() {
    for (const Action action : kActions) {
        setCaption(action, textOf(kWidgets[action].plainTextKey));
        setCaptionColor(action, true);
    }
}

// Makes the bar active, unless the user stands, has folded or is all-in; then the flag and the
// buttons stay as they were.
void TableActionBar::EntButton() {
    const TablePalyerInfo* own = ownRecordUnlessOut();
    if (!own) return;
    mloaclbuttonEvent = true;
    const Amounts amounts = amountsOf(*own);
    if (amounts.stack > 0) setUsable(kFold, true);
    setUsable(kCall, amounts.stack >= amounts.toCall);
    // Off turn this button arms the call-any preset, which needs no room for a raise.
    setUsable(kRaise, !userIsToAct() || amounts.canRaise());
    setUsable(kAllIn, amounts.stack > 0);
}

void TableActionBar::unEntButton() {
    UnHighSelfButtonAutoStyle();
    mloaclbuttonEvent = false;
    // Has to be asked before closeSlider, which hides the slider.
    if (slider_->getIsShow()) HideBet4Button();
    closeSlider();
    for (const Action action : kActions) setUsable(action, false);
}

// Does nothing unless the bar is both active and shown and the user can bet. Raise and all-in are
// only ruled out here; it is EntButton that makes them usable again.
void TableActionBar::updateSelfButton(bool onlyText) {
    const UserTable* own = table_.seats.ownSeat();
    if (!mloaclbuttonEvent || !mloaclbuttonShow || !own || !own->canBet()) return;
    const Amounts amounts = amountsOf(*own->player);
    const bool ownTurn = userIsToAct();
    // Calling with the last chip is left to the all-in button.
    const bool canCall = amounts.stack > amounts.toCall;

    setCaption(kFold,
               textOf(ownTurn ? kWidgets[kFold].plainTextKey : "STR_COREPLAY_BUTTON_PREP_CHECKORFOLD"));
    // With 300 chips and 100 to call the caption names the 100. With nothing to call, or with 100
    // chips and 100 to call, it is the plain one.
    setCaption(kCall, canCall && amounts.toCall > 0
                          ? formatText("STR_COREPLAY_BUTTON_CALL", chipText(amounts.toCall))
                          : textOf(kWidgets[kCall].plainTextKey));
    setCaption(kRaise, textOf(ownTurn ? kWidgets[kRaise].plainTextKey : "STR_COREPLAY_BUTTON_PREP_CALLANY"));
    if (onlyText) return;

    // A preset that has become impossible must be disarmed along with the greying, or it would
    // stay set in the protocol.
    const auto ruleOut = [this](Action action) {
        setUsable(action, false);
        withdraw(action);
    };
    canCall ? setUsable(kCall, true) : ruleOut(kCall);
    // On the user's turn a raise must fit the figures. On any other turn the button means call
    // any, and having chips is enough.
    if (ownTurn ? !amounts.canRaise() : amounts.stack == 0) ruleOut(kRaise);
    if (amounts.stack == 0) ruleOut(kAllIn);
}

void TableActionBar::UnHighSelfButtonAutoStyle() {
    for (const Action action : kActions) withdraw(action);
}

// Unless a raise is possible, the quick raises are only greyed, and their visibility and titles
// are left alone.
void TableActionBar::ShowBet4Button() {
    const TablePalyerInfo* own = ownRecordUnlessOut();
    if (!own || !table_.variant.hasQuickRaise) return;
    const bool canRaise = amountsOf(*own).canRaise();
    for (const QuickRaiseStep& step : kQuickRaises) {
        Button& quick = table_.view.button(step.button);
        quick.setEnabled(canRaise);
        quick.setBright(canRaise);
        if (!canRaise) continue;
        quick.setVisible(true);
        quick.setTitle(chipText(minimumBetTimes(step.bigBlinds)));
    }
}

void TableActionBar::HideBet4Button() {
    if (!table_.variant.hasQuickRaise) return;
    for (const QuickRaiseStep& step : kQuickRaises) {
        table_.view.button(step.button).setVisible(false);
        table_.view.button(step.button).setTitle({});
    }
}

void TableActionBar::activate(bool onlyText) {
    // The order matters: this paints all captions plain and usable, EntButton then greys and sets
    // the active flag, and updateSelfButton returns early without that flag.
    initButtonText();
    EntButton();
    updateSelfButton(onlyText);
}

void TableActionBar::deactivate() {
    unEntButton();
    // unEntButton hides the quick raises only when the slider was open, so they are hidden here in
    // any case.
    HideBet4Button();
}

void TableActionBar::reset() {
    // Comes before deactivate, which greys the captions that this colours as usable.
    initButtonText();
    deactivate();
}

// The user must act again, and a call that was armed for the smaller amount does not cover the raise.
void TableActionBar::onOthersRaise() {
    const UserTable* own = table_.seats.ownSeat();
    if (!own || !own->canBet()) return;
    // An active bar loses just its call preset; the other three stay armed. An inactive one, as
    // finishTurn leaves it after the user's move, is made active again if there are chips left.
    if (mloaclbuttonEvent) {
        withdraw(kCall);
    } else if (own->player->getm_totalMoney() > 0) {
        EntButton();
    }
}
