/*
 * Lets a standing user pick a buy-in with a slider and sends the request for the seat, or opens
 * the shop when the chips do not reach the room's minimum. Opening fills the widgets from the
 * room, the user's chips and the stored choices, then fades in. Slider moves keep the chosen
 * amount in mCarryChip, and pressing the button limits it once more before it is sent and stored.
 * mIsShow tells whether the dialog is meant to be open and mIsRun blocks opening and closing
 * during a fade, so one transition ends before the next begins.
 */
#include "Classes/TableComponents/SitDownTipLayer.h"

#include <algorithm>

#include "Classes/Client/ShopEntrance.h"
#include "Classes/Client/UserInfo.h"
#include "Classes/Engine/ConfigSystem/ConfigSystem.h"
#include "Classes/Engine/SoundSystem/SoundSystem.h"
#include "Classes/Engine/TextSystem/Texts.h"
#include "Classes/Engine/Tools/localTools.h"
#include "Classes/Public/Screen/CloseButton.h"
#include "Classes/Public/Screen/Layouts.h"
#include "Classes/TableComponents/CurrentRoom.h"
#include "Platform/Actions/Actions.h"
#include "Platform/Base/Log.h"
#include "Platform/Widgets/Bars.h"
#include "Platform/Widgets/Button.h"
#include "Platform/Widgets/CheckBox.h"

using namespace platform;
using namespace table;
using localTools::ToChipString;

namespace {

constexpr float kFadeTime = 0.3f;

std::int64_t usersChips() {
    return UserInfo::getInstance()->getChipCnt();
}

bool canAffordSeat() {
    return usersChips() >= room().minCarryMoney;
}

// Down to the unit in which the amount is written.
std::int64_t roundedDown(std::int64_t amount) {
    // The call writes the rounded amount back through its second argument; the text it returns is
    // not needed here.
    localTools::ToChipSitString(amount, &amount);
    return amount;
}

// The room's minimum holds over both its maximum and rounding.
std::int64_t withinRoomLimits(std::int64_t amount) {
    if (roomHasMaximum()) amount = std::min(amount, room().maxCarryMoney);
    return std::max(amount, room().minCarryMoney);
}

// The most the user may bring. With limits of 200 and 1,000, a user holding 5,000 gets 1,000 and
// one holding 640 gets at most 640, less what rounding takes off.
std::int64_t topOfSlider() {
    return withinRoomLimits(roundedDown(usersChips()));
}

}  // namespace

bool SitDownTipLayer::init() {
    setCascadeOpacity(true);
    const auto layout = loadScreenLayout("UI/GameScene/SitDownTip.csb");
    if (!layout) return false;
    addChild(layout, 0, 0);
    shade_ = layout->find<Widget>("Panel");
    box_ = layout->find("SitDown");
    shade_->setOpacity(0);
    box_->setOpacity(0);
    setVisible(false);
    wireWidgets();
    return true;
}

void SitDownTipLayer::wireWidgets() {
    shade_->onTap([this] { HideLayer(); });
    wireCloseButton(box_->find<Button>("bt_leave"), [this] { HideLayer(); });
    box_->find<Button>("bt_sit")->onTap([this] { onSitPressed(); });
    slider().onChange([this](Slider*) { onSliderMoved(); });
    // The choice is stored as soon as the box is ticked, even if the user then closes the dialog
    // without sitting down.
    box_->find<CheckBox>("CheckBox")->onChange([](CheckBox*, bool selected) {
        config().setautofill(selected);
        playSound(kPressSound);
    });
}

Slider& SitDownTipLayer::slider() const {
    return *box_->find<Slider>("Slider_1");
}

void SitDownTipLayer::ShowLayer(int seat) {
    if (mIsShow || mIsRun) return;
    mIsShow = mIsRun = true;
    mSeat = seat;
    setVisible(true);
    // Filled before the fade starts, so that no values from the last opening show through.
    UpdateShowInfo();

    const auto onOpened = [this] {
        mIsRun = false;
        // onSitPressed() switches the button off after a request; it comes back only here, once
        // the dialog is fully open again.
        box_->find<Button>("bt_sit")->setTouchEnabled(true);
    };
    shade_->setEnabled(true);
    shade_->runAction(act::sequence({act::fadeIn(kFadeTime), act::call(onOpened)}));
    box_->runAction(act::fadeIn(kFadeTime));
}

void SitDownTipLayer::HideLayer() {
    if (!mIsShow || mIsRun) return;
    mIsShow = false;
    mIsRun = true;
    // The shade stays enabled and the node visible until the fade has ended, and only then may
    // ShowLayer() open the dialog again.
    const auto onClosed = [this] {
        shade_->setEnabled(false);
        mIsRun = false;
        setVisible(false);
    };
    shade_->runAction(act::sequence({act::fadeOut(kFadeTime), act::call(onClosed)}));
    box_->runAction(act::fadeOut(kFadeTime));
}

void SitDownTipLayer::UpdateShowInfo() {
    // The last stored buy-in is only a starting point: offerMinimum() replaces it and offerRange()
    // clamps it to what is possible now.
    mCarryChip = config().getmSitDown_Chip();
    showRoom();
    showAffordable(canAffordSeat());
    if (!canAffordSeat()) {
        slider().setPercent(mMinPercent);
    } else if (roundedDown(usersChips()) <= room().minCarryMoney) {
        // Rounded down, the chips do not exceed the minimum, so there is only one amount to offer.
        offerMinimum();
    } else {
        offerRange();
    }
    // Must follow the branches above, as it takes the position they gave the slider.
    sounds_.restAt(slider().percent());
    box_->find<CheckBox>("CheckBox")->setSelected(config().getautofill());
}

void SitDownTipLayer::showRoom() {
    // The small blind is taken as half of this: a value of 100 is shown as 50 and 100.
    const std::int64_t bigBlind = room().minBetMoney;
    setCaption(box_, "TitleText", formatText("STR_SIT_ROOMID", room().roomID));
    setCaption(box_, "min_number", ToChipString(room().minCarryMoney, false));
    setCaption(box_, "text_tip",
               formatText("STR_SIT_BLIND", localTools::ToChipSitString(bigBlind / 2),
                          localTools::ToChipSitString(bigBlind)));
}

void SitDownTipLayer::showAffordable(bool affordable) {
    slider().setEnabled(affordable);
    slider().setBright(affordable);
    // Touch stays on even when the seat is too dear, because onSliderMoved() answers such a drag
    // by opening the shop. offerMinimum() switches it off and so has to run after this.
    slider().setTouchEnabled(true);
    auto* button = box_->find<Button>("bt_sit");
    button->setPicture(affordable ? "Public/Public_Button_Red0.png" : "Public/Public_Button_Yello.png");
    button->setTitle(textOf(affordable ? "STR_SIT_SIT" : "STR_SIT_SHOP"));
    box_->find("cnt_number")->setVisible(affordable);
    box_->find("textnochip")->setVisible(!affordable);

    // A user who can afford the seat always has an upper limit, if only the chips owned.
    // "infinite" is left for one who cannot, in a room without a maximum.
    const bool showsMaximum = affordable || roomHasMaximum();
    box_->find("text_max")->setVisible(showsMaximum);
    box_->find("max_number")->setVisible(showsMaximum);
    box_->find("infinite")->setVisible(!showsMaximum);
    setCaption(box_, "max_number", ToChipString(affordable ? topOfSlider() : room().maxCarryMoney, false));
}

void SitDownTipLayer::offerMinimum() {
    slider().setPercent(mMaxPercent);
    slider().setTouchEnabled(false);
    mCarryChip = room().minCarryMoney;
    setCaption(box_, "cnt_number", localTools::ToChipSitString(mCarryChip));
}

void SitDownTipLayer::offerRange() {
    const std::int64_t lowest = room().minCarryMoney;
    const std::int64_t highest = topOfSlider();
    if (!roomHasMaximum()) room().maxCarryMoney = highest;  // for the rest of the visit

    mCarryChip = std::clamp(mCarryChip, lowest, highest);
    const auto aboveLowest = [lowest](std::int64_t amount) {
        // Floating point keeps the later multiplication by 100 from overflowing 64 bits on very
        // large amounts.
        return static_cast<long double>(amount) - lowest;
    };
    // For 200 to 1,000, an amount of 400 gives 100 * 200 / 800 = 25. If both ends are equal, the
    // clamp has made the amount the highest, so the first branch also avoids a division by zero.
    slider().setPercent(mCarryChip == highest
                            ? mMaxPercent
                            : static_cast<int>(mMaxPercent * aboveLowest(mCarryChip) / aboveLowest(highest)));
    setCaption(box_, "cnt_number", ToChipString(mCarryChip, true));
}

void SitDownTipLayer::onSliderMoved() {
    if (userSitsInRoom()) return;
    if (!canAffordSeat()) {
        if (mIsShow) leaveForShop();  // a dragged slider goes on reporting while the dialog fades
        return;
    }
    const int percent = slider().percent();
    log("obj->getPercent() = %d", percent);
    sounds_.moveTo(percent);
    const float share = static_cast<float>(percent) / mMaxPercent;
    const std::int64_t carry = amountBetween(room().minCarryMoney, topOfSlider(), share);
    // mCarryChip receives the amount as rounded for the caption, so the user asks for the number
    // on display.
    setCaption(box_, "cnt_number", localTools::ToChipSitString(carry, &mCarryChip));
}

void SitDownTipLayer::onSitPressed() {
    if (userSitsInRoom()) return;
    if (!canAffordSeat()) return leaveForShop();
    if (mSeat == kNoSeat || !mIsShow) return;

    // Limited again because the chips may have changed since the slider was set: with 1,000 chosen
    // and 800 left, the request starts from 800.
    const SitDownSendInfo request{
        .seat = mSeat,
        .carryBet = withinRoomLimits(roundedDown(std::min(mCarryChip, usersChips()))),
        .autofill = config().getautofill()};
    protocol().HandleMsg(mCurScene == Table::Holdem ? NET_REQ_R_SIT_DOWN : NET_REQ_R_POKER_SIT_DOWN, request);
    // Stored when the request is sent, without waiting for a reply; the next opening starts from
    // this amount.
    config().setmSitDown_Chip(request.carryBet);
    config().setautofill(request.autofill);
    HideLayer();
    box_->find<Button>("bt_sit")->setTouchEnabled(false);
}

void SitDownTipLayer::leaveForShop() {
    openShopFrom(InShopPlace::SitDown);
    HideLayer();
    log("Too few chips to sit down: opening the shop");
}
