/*
 * Runs the table's corner menu, the shop button and touches on the bare felt. initButton wires the
 * taps, and from then on mMenuShow decides whether a tap on the toggle opens or closes the menu.
 * While closed, the three items are transparent and disabled, so opening and closing come down to
 * fades, enabling and the toggle's angle. Each item's handler closes the menu before it does its
 * work.
 */
#include "Classes/Table/TableMenu.h"

#include "Classes/Client/ShopEntrance.h"
#include "Classes/Engine/ConfigSystem/ConfigSystem.h"
#include "Classes/Engine/Tracking/TrackSystem.h"
#include "Classes/Table/TableMotion.h"
#include "Classes/Table/TableServices.h"
#include "Classes/Table/TableVisit.h"
#include "Platform/Base/Log.h"

using namespace platform;
using namespace table;

namespace {

constexpr const char* kToggle = "Menu";
constexpr const char* kExit = "Exit";
constexpr const char* kStandUp = "SitUp";
constexpr const char* kMute = "NoMc";
constexpr std::array kItems{kExit, kStandUp, kMute};

constexpr float kOpenAngle = -90;
constexpr int kTurnActionTag = 1;

void turn(Node& toggle, float angle, ActionRef afterwards = nullptr) {
    // Stopping the earlier turn also drops the call chained to it. A menu closed while still
    // opening therefore never gets its items enabled late.
    toggle.stopActionsByTag(kTurnActionTag);
    toggle.runAction(act::sequence({act::rotateTo(kQuickFade, angle), std::move(afterwards)}),
                     kTurnActionTag);
}

}  // namespace

void TableMenu::initButton() {
    const TableView& view = table_.view;
    SetMenuShow(false);
    view.roundButton(kToggle, "Png/GameScene/GameScene_fh2.png").onTap([this] { GamePaly_Menu(); });
    view.roundButton(kExit, "Public/Public_BackR.png").onTap([this] { onExitPressed(); });
    view.roundButton(kStandUp, "Png/GameScene/GameScene_zq02.png").onTap([this] { onStandUpPressed(); });
    view.roundButton(kMute).onTap([this] { onMutePressed(); });
    setMuted(false);

    Button& shop = view.roundButton("B_Mall", "Public/Public_shop0102.png");
    table_.shop.decorateButton(shop);
    shop.onTap([] {
        openShopFrom(InShopPlace::Table);
        log("从牌桌界面进入商城");
    });

    view.screen().setTouchListener({.began = [](const Touch&) { return TouchClaim::Swallow; },
                                    .moved = {},
                                    .ended = [this](const Touch&) { onTableTouched(); },
                                    .cancelled = {}});
}

void TableMenu::ShowMenu() {
    if (std::exchange(mMenuShow, true)) return;
    // A user without a seat sees the item dimmed from the start of the fade, although enabling
    // waits for the end of the turn.
    table_.view.button(kStandUp).setBright(userIsSeated());
    turn(table_.view.button(kToggle), kOpenAngle, act::call([this] { enableItems(true); }));
    for (const char* item : kItems) fadeInAnew(&table_.view.button(item), kQuickFade);
}

void TableMenu::HiMenu() {
    if (!std::exchange(mMenuShow, false)) return;
    // The items go dead at once, so none can be tapped while it fades. mMenuShow must be false by
    // now, or offerStandingUp would enable the stand-up item again for a seated user.
    enableItems(false);
    turn(table_.view.button(kToggle), 0);
    for (const char* item : kItems) fadeOutAnew(&table_.view.button(item), kQuickFade);
}

void TableMenu::SetMenuShow(bool open) {
    mMenuShow = open;
    table_.view.button(kToggle).setRotation(open ? kOpenAngle : 0);
    for (const char* item : kItems) table_.view.button(item).setOpacity(open ? kOpaque : 0);
    enableItems(open);
}

void TableMenu::enableItems(bool enabled) const {
    // All three get the same state first; offerStandingUp then corrects the stand-up item, but
    // only in an open menu.
    for (const char* item : kItems) table_.view.button(item).setEnabled(enabled);
    offerStandingUp();
}

void TableMenu::offerStandingUp() const {
    if (!mMenuShow) return;
    table_.view.button(kStandUp).setEnabled(userIsSeated());
    table_.view.button(kStandUp).setBright(userIsSeated());
}

void TableMenu::onExitPressed() {
    HiMenu();
    // The command is copied into the callback, so a late answer to the question needs neither this
    // menu nor the table.
    const auto sendExit = [command = table_.variant.commands.exit] { protocol().HandleMsg(command); };
    // A seated user stays until the server confirms the exit.
    if (userIsSeated()) return askUser("STR_TABLE_LEAVE_ROOM", sendExit);
    sendExit();
    table_.leaveForRoomList();
}

void TableMenu::onStandUpPressed() {
    HiMenu();
    askUser("STR_TABLE_LEAVE_SEAT",
            [command = table_.variant.commands.standUp] { protocol().HandleMsg(command); });
}

void TableMenu::onMutePressed() {
    HiMenu();
    // The switch holds true for silence, as setMuted stores its argument unchanged. If it is true
    // now, mutes becomes false and the tap brings the sound back.
    const bool mutes = !config().IsoneSwitchSound();
    setMuted(mutes);
    // Comes after setMuted, when the stored setting already allows sound.
    if (!mutes) playSound("Sound/sfx_game_mutecancel.ogg");
    track(Behavior::Silence, {{BehaviorParam::SoundOn, !mutes}});
    showToast(textOf(mutes ? "STR_MUTE_ON" : "STR_MUTE_OFF"));
}

void TableMenu::setMuted(bool muted) const {
    config().SetoneSwitchSound(muted);
    const char* picture =
        muted ? "Png/GameScene/GameScene_yinyue.png" : "Png/GameScene/GameScene_jingyin.png";
    const char* pressed =
        muted ? "Png/GameScene/GameScene_yinyue02.png" : "Png/GameScene/GameScene_jingyin02.png";
    table_.view.button(kMute).setPictures(picture, pressed, picture);
}

void TableMenu::onTableTouched() {
    if (userIsToAct()) table_.bar.closeSlider();
    HiMenu();
}
