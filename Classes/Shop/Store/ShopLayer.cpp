/*
 * Runs the shop popup from opening to closing. A state goes from Hidden through Opening, Open and
 * Closing back to Hidden and decides what is accepted: the goods list is requested once the
 * opening motion has ended, and replies are acted on in full only while Open. A list reply sorts
 * the goods into two tabs, shows the money tab and starts the clock. A purchase disables both
 * lists until a result, an error or the next opening enables them again.
 */
#include "Classes/Shop/Store/ShopLayer.h"

#include <algorithm>

#include "Classes/Client/ClientProtocol.h"
#include "Classes/Client/UserInfo.h"
#include "Classes/Engine/MsgSystem/MsgSystem.h"
#include "Classes/Engine/SceneSystem/SceneSystem.h"
#include "Classes/Engine/TextSystem/ServerTime.h"
#include "Classes/Engine/TextSystem/Texts.h"
#include "Classes/Engine/Tools/localTools.h"
#include "Classes/Engine/Tracking/TrackSystem.h"
#include "Classes/Public/Screen/Busy.h"
#include "Classes/Public/Screen/Buttons.h"
#include "Classes/Public/Screen/CloseButton.h"
#include "Classes/Public/Screen/Layouts.h"
#include "Classes/Public/Screen/Lists.h"
#include "Classes/Public/Screen/PopupMotion.h"
#include "Classes/Public/Screen/TabStrip.h"
#include "Classes/Public/Tips/TipsBox.h"
#include "Classes/Shop/Store/GoodsList.h"
#include "Classes/Shop/Store/ShopTip.h"
#include "Platform/Actions/Actions.h"
#include "Platform/Base/Log.h"
#include "Platform/Widgets/Button.h"
#include "Platform/Widgets/Text.h"

using namespace platform;

namespace {

enum PartTag { kFrameTag, kTabBarTag, kFirstListTag, kSecondListTag, kConfirmationTag, kResultTag };

constexpr int kFirstMoneySeq = 100;
constexpr int kLastMoneySeq = 199;
constexpr float kBoxCloseTime = 0.2f;
constexpr float kClockInterval = 30;
constexpr const char* kClockTimer = "clock";

constexpr std::array kScreensWithShop{SceneId::Lobby, SceneId::HoldemTable, SceneId::FriendSearch,
                                      SceneId::Friends, SceneId::Mailbox};

// The order of the names must match the Tab enum: indexes from the strip are cast to Tab, so
// bt_qian at 0 is kMoneyTab.
TabStrip tabsOf(const Node* tabBar) {
    return TabStrip(tabBar, {"bt_qian", "bt_liwu"});
}

}  // namespace

// A new callback replaces the old one, even when it is empty. The shop keeps it after closing,
// because a purchase result can still arrive then.
void ShopLayer::callShowLayer(std::function<void()> afterBuy) {
    if (auto* shop = showOnRunningScreen<ShopLayer>(kShopTag)) shop->afterBuy_ = std::move(afterBuy);
}

bool ShopLayer::init() {
    // The parts come first, since the wiring below looks up its buttons in them.
    if (!buildParts()) return false;
    setName("ShopLayer");  // the protocol knows the shop by this name
    setCascadeOpacity(true);
    setVisible(false);
    wireCloseButton(box_->find<Button>("bt_close"), [this] { HideLayer(); });
    wireTabBar();
    wireConfirmation();
    return true;
}

bool ShopLayer::buildParts() {
    const auto frame = loadScreenLayout("UI/Shop/ShopLayer_bg.csb");
    tabBar_ = loadScreenLayout("UI/Shop/ShopLayer_ui.csb");
    confirmation_ = makeAndInit<ShopTip>("UI/Shop/ShopLayer_goumai.csb", "shop_gmdb");
    result_ = ShopTip::createResult();
    if (!frame || !tabBar_ || !confirmation_ || !result_) return false;

    shade_ = frame->find("touch_panel");
    box_ = frame->find("shop_db");
    addChild(frame, 0, kFrameTag);
    addChild(confirmation_, 0, kConfirmationTag);
    addChild(result_, 0, kResultTag);
    tabBar_->setVisible(false);
    frame->addChild(tabBar_, 0, kTabBarTag);

    const GoodsList::Handlers handlers{.chosen = [this](const Goods& goods) { chooseGoods(goods); },
                                       .moved = [this] { updateArrow(); }};
    for (const Tab tab : {kMoneyTab, kItemTab}) {
        lists_[tab] = makeAndInit<GoodsList>(handlers);
        if (!lists_[tab]) return false;
        lists_[tab]->setVisible(false);
        // Tab values 0 and 1 give kFirstListTag and kSecondListTag, so these two must stay
        // neighbours, in tab order.
        frame->addChild(lists_[tab], 0, kFirstListTag + int{tab});
    }
    return true;
}

void ShopLayer::wireTabBar() {
    useRoundPressEffect(tabBar_->find<Button>("bt_qian"), "Png/Shop/Shop_hb102.png");
    useRoundPressEffect(tabBar_->find<Button>("bt_liwu"), "Png/Shop/Shop_dj102.png");
    tabsOf(tabBar_).onChosen([this](int tab, bool) { showList(static_cast<Tab>(tab)); });
    tabBar_->find<Button>("bt_bangzhu")->onTap([] {
        TipsBox::CallTips(TipsBoxType::Ok, "", "STR_RANKING_GMT_EXPLAIN");
    });
}

// ---- Opening and closing

void ShopLayer::ShowLayer() {
    if (state_ != State::Hidden) return;
    state_ = State::Opening;
    sent_ = {};
    // A shop closed during a purchase still has its lists disabled, because HandleMsg does not
    // enable them for a result that arrives while it is not open.
    setScrViewTouch(true);
    setVisible(true);
    sheets::load("Image/ItemIcon.plist");
    // The request waits for Open, because HandleMsg drops a goods list that arrives in another
    // state.
    springOpen(shade_, box_, [this] {
        state_ = State::Open;
        awaitReply();
        ClientProtocol::getInstance()->HandleMsg(NET_REQ_GOODS_LIST);
    });
}

// Works only from Open, so a tap during either motion is ignored. Tabs, lists and tips vanish at
// once while box and shade fade. The state becomes Hidden when the shade's fade ends, and until
// then ShowLayer does nothing.
void ShopLayer::HideLayer() {
    if (state_ != State::Open) return;
    state_ = State::Closing;
    for (Node* part :
         std::initializer_list<Node*>{tabBar_, lists_[kMoneyTab], lists_[kItemTab], confirmation_, result_}) {
        part->setVisible(false);
    }
    box_->runAction(act::together(
        {act::eased(ease::sineOut, act::scaleTo(kBoxCloseTime, kSpringScale)), act::fadeOut(kBoxCloseTime)}));
    shade_->runAction(act::sequence({act::fadeOut(kSpringTime), act::call([this] {
                                         state_ = State::Hidden;
                                         setVisible(false);
                                     })}));
    fadeOutBusy(this, kBoxCloseTime);
    unschedule(kClockTimer);
}

// ---- Replies

void ShopLayer::awaitReply() {
    // Callers run this before they send, so that the reply finds its receiver in place.
    showBusy(this);
    if (!isRunningScreen(SceneId::HoldemTable)) takeReplies();
}

// The busy sign goes first, whatever the message or the state. afterBuy_ runs here only for a
// result that comes while the shop is not open; otherwise onPurchaseResult runs it, so one result
// never runs it twice.
bool ShopLayer::HandleMsg(const localMessage& message) {
    log("ShopLayer HandleMsg %d", message.m_nMsgType);
    hideBusy(this);
    if (std::ranges::none_of(kScreensWithShop, isRunningScreen)) return false;
    if (state_ != State::Open) {
        // The purse has changed even though nobody is looking at the shop.
        if (message.m_nMsgType == NET_SUC_GOODS_BUY && afterBuy_) afterBuy_();
        return false;
    }
    switch (message.m_nMsgType) {
        case NET_SUC_GOODS_LIST:
            if (const auto* list = message.data<GoodsVector>()) initListData(*list);
            return true;
        case NET_SUC_GOODS_BUY:
            if (const auto* result = message.data<Goods>()) onPurchaseResult(*result);
            return true;
        case NET_ERR_GAME: {
            // An error also ends a pending purchase, so the lists must work again even when it
            // carries no code.
            setScrViewTouch(true);
            const auto* code = message.data<std::string>();
            if (code) onRefusal(*code);
            return code != nullptr;
        }
        default: return true;
    }
}

// ---- The lists

void ShopLayer::initListData(const GoodsVector& list) {
    serverTime_ = list.time;
    serverTimeArrivalMs_ = localTools::getTimeMs();

    std::array<std::vector<Goods>, kTabCount> goodsByTab;
    for (const Goods& goods : list.goods) {
        // Both bounds belong to the money tab: 100 and 199 go there, 99 and 200 to the items.
        // Within a tab the goods keep the order of the reply.
        const bool isMoney = goods.seq >= kFirstMoneySeq && goods.seq <= kLastMoneySeq;
        goodsByTab[isMoney ? kMoneyTab : kItemTab].push_back(goods);
    }
    for (const Tab tab : {kMoneyTab, kItemTab}) lists_[tab]->loadList(std::move(goodsByTab[tab]));
    showList(kMoneyTab);

    if (!serverTime_.empty()) {
        // Called directly as well, so the clock's text does not depend on the timer's first tick.
        updateTime();
        schedule(kClockTimer, kClockInterval, [this] { updateTime(); });
    }
    updateChipAndDiamond();
    track(Behavior::ShopOpen);
}

void ShopLayer::showList(Tab tab) {
    shownTab_ = tab;
    tabBar_->setVisible(true);
    tabsOf(tabBar_).select(tab);
    for (const Tab each : {kMoneyTab, kItemTab}) lists_[each]->setVisible(each == tab);
    // Both lists share one pair of arrows, which must now follow the list just shown.
    updateArrow();
}

void ShopLayer::updateArrow() {
    updateListArrows(lists_[shownTab_]->view(), tabBar_->find("shop_arrowU"), tabBar_->find("shop_arrowD"));
}

void ShopLayer::setScrViewTouch(bool enabled) {
    for (const auto& list : lists_) list->view()->setEnabled(enabled);
}

// ---- Clock and purse

void ShopLayer::updateTime() {
    // The timer can outlast a known time: a later list without one empties serverTime_ but does
    // not stop the timer.
    if (serverTime_.empty()) return;
    tabBar_->find<Text>("shop_time")
        ->setText(fomatTime(serverTime_, localTools::msSince(serverTimeArrivalMs_)));
}

// Whole seconds are added: 61999 ms counts as 61.
std::string ShopLayer::fomatTime(const std::string& serverTime, std::uint32_t elapsedMs) {
    const auto time = ServerTime::parse(serverTime);
    if (!time || !time->month) return {};
    return textOf(monthTextKey(*time->month)) + time->day + " " + time->clockText(elapsedMs / 1000) + " " +
           textOf("STR_RANKING_GMT_GMT");
}

void ShopLayer::updateChipAndDiamond() {
    const UserInfo& user = *UserInfo::getInstance();
    tabBar_->find<Text>("shop_chip")->setText(localTools::ToChipString(user.getChipCnt(), false));
    tabBar_->find<Text>("shop_diamond")->setText(localTools::ToChipString(user.getDiamond(), false));
}
