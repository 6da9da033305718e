/*
 * Builds the node tree of a table screen from its layout and keeps the handles that the other
 * parts draw with. The constructor fixes the number of seats, attaches the layout, then prepares
 * the felt and the hidden button layer. During play, delayed steps run as actions on the screen,
 * and clearing the felt stops them together with removing the cards and chips.
 */
#include "Classes/Table/TableView.h"

#include <algorithm>

#include "Classes/Public/Screen/Busy.h"
#include "Classes/Public/Screen/Buttons.h"
#include "Classes/Table/TableMotion.h"
#include "Classes/Table/TableServices.h"
#include "Classes/Table/TableVariant.h"
#include "Platform/Base/Log.h"
#include "Platform/Widgets/Text.h"

using namespace platform;
using namespace table;

namespace {

// In the order of TableLayer.
constexpr std::array kLayerNames{"CardLayer", "UserChipLayer",   "PublicChipLayer",
                                 "VecLayer",  "PublicCardLayer", "DLayer",
                                 "UserLayer", "FalshLayer",      "PublicFalshLayer"};

constexpr int kButtonLayerTag = 2001;
constexpr int kButtonLayerZ = 10;
constexpr int kHandStepTag = 1;

// Cards come from this far below the middle of the dealer, as a share of her height.
constexpr float kDealOriginDrop = 0.44f;

}  // namespace

TableView::TableView(Node& screen, Node& layout, const TableVariant& variant) : screen_(screen) {
    initGameRoomInfo(variant);
    screen.addChild(&layout, 0, kLayoutTag);
    setUpFelt(*layout.childByName("Table"), variant);
    setUpButtonLayer(layout);
}

// The room's figure is forced into the variant's range: with limits of 5 and 9, a room that says
// 12 gets 9 and one that says 0 gets 5.
void TableView::initGameRoomInfo(const TableVariant& variant) {
    mLoaclGameRoomInfo.LoaclGame_MaxPlayerNum =
        std::clamp(room().maxPlayerNum, variant.fewestSeats, variant.mostSeats);
    protocol().clearPresets();
}

void TableView::setUpFelt(Node& felt, const TableVariant& variant) {
    const Node& dealer = *felt.childByName("S_heguan");
    // The height is scaled first, so the origin follows the dealer as drawn: at height 200 and
    // scale 0.5 it lies 0.44 * 200 * 0.5 = 44 below her position.
    dealOrigin_ = dealer.position() - Vec2{0, kDealOriginDrop * dealer.size().height * dealer.scale().y};
    log("The dealer has scale %.3f and deals from (%.2f, %.2f)", dealer.scale().y, dealOrigin_.x,
        dealOrigin_.y);

    const auto [low, high] = variant.stakes();
    felt.childByName<Text>("TipInfo")->setText(
        formatText(variant.captionKey, room().roomID, chipText(low), chipText(high)));

    // The index links enum, name and depth: HoleCards is 0 and gets z 1, Gifts is 8 and gets z 9.
    // A layer added to TableLayer needs its name at the same place in kLayerNames.
    for (int index = 0; index < std::ssize(layers_); ++index) {
        layers_[index] = felt.childByName(kLayerNames[index]);
        layers_[index]->setZ(index + 1);
    }

    // Returning here leaves dealerButton_ null, which callers of dealerButton() must expect.
    if (variant.hasBanker) return;
    const auto button = ImageView::create("Png/GameScene/GameScene_D.png");
    button->setOpacity(0);
    layer(TableLayer::DealerButton).addChild(button);
    dealerButton_ = button;
}

void TableView::setUpButtonLayer(Node& layout) {
    buttonLayer_ = layout.childByName("ButtonLayer");
    buttonLayer_->setZ(kButtonLayerZ);
    buttonLayer_->setTag(kButtonLayerTag);
    buttonLayer_->setOpacity(0);
    buttonLayer_->setVisible(false);

    // The three widgets serve as models to be cloned for seats and panels. They must be fetched
    // before the mask is emptied; the Ref members then keep them alive without a parent.
    seatModel_ = mask().childByName<Widget>("Seat");
    otherPanelModel_ = mask().childByName<Widget>("UserObj");
    ownPanelModel_ = mask().childByName<Widget>("SelfObj");
    mask().removeAllChildren();
}

Button& TableView::roundButton(std::string_view name, std::string pressedPicture) const {
    Button& round = button(name);
    useRoundPressEffect(&round, std::move(pressedPicture));
    return round;
}

// The layer was made both invisible and transparent, so it has to be visible before the fade can
// show anything.
void TableView::showButtons() {
    buttonLayer_->setVisible(true);
    buttonLayer_->runAction(act::fadeIn(kSlowFade));
    unMaskPanel();
}

// The flag makes repeated calls harmless but does not count them: after two calls here, one
// unMaskPanel() lifts the mask.
void TableView::MaskPanel() {
    if (std::exchange(mMaskShow, true)) return;
    mask().setTouchEnabled(true);
    showBusy(
        &mask(),
        {.position = mask().size().center(), .maskZ = {}, .fadeDelay = kQuickFade, .fadeTime = kQuickFade});
}

void TableView::unMaskPanel() {
    if (!std::exchange(mMaskShow, false)) return;
    mask().setTouchEnabled(false);
    fadeOutBusy(&mask(), kQuickFade);
}

// Every step shares one tag, which lets clearFelt() stop them all at once without knowing them.
void TableView::later(float seconds, std::function<void()> step) const {
    screen_.runAction(act::after(seconds, std::move(step)), kHandStepTag);
}

void TableView::clearFelt() {
    using enum TableLayer;
    screen_.stopActionsByTag(kHandStepTag);
    // Bet boards, pointer, dealer button, seats and gifts have layers of their own that are left
    // alone here. The deal counters and the start seat keep their values too.
    for (const TableLayer which : {Flights, PublicCards, Pots, HoleCards}) layer(which).removeAllChildren();
    mLoaclGameRoomInfo.LoaclGame_PublicCards_Num = 0;
    mLoaclGameRoomInfo.LoaclGame_ChipPool_Id = 0;
}
