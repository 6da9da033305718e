#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "Classes/Client/Records/Goods.h"
#include "Classes/Shop/PopupLayer.h"

class GoodsList;
class ShopTip;

// The shop: goods in two tabs, bought with chips or diamonds after a confirmation.
class ShopLayer : public PopupLayer {
public:
    // Opens the shop on the running screen. `afterBuy` runs after every purchase result, good or bad.
    static void callShowLayer(std::function<void()> afterBuy = {});
    static void callHideShowLayer() {}  // only the player closes the shop

    static platform::Ref<ShopLayer> create() { return platform::makeAndInit<ShopLayer>(); }
    bool init();

    void ShowLayer() override;
    void HideLayer();

    // At a table the screen stays the protocol's receiver and passes the shop's results on to this.
    bool HandleMsg(const localMessage& message) override;

    bool getmIsShow() const { return state_ == State::Opening || state_ == State::Open; }
    bool getmIsRun() const { return state_ == State::Opening || state_ == State::Closing; }

    // The server's clock, `elapsedMs` after it sent `serverTime`. Empty for a malformed time.
    static std::string fomatTime(const std::string& serverTime, std::uint32_t elapsedMs);

private:
    enum class State { Hidden, Opening, Open, Closing };
    enum Tab { kMoneyTab, kItemTab, kTabCount };

    // ShopLayer.cpp
    bool buildParts();
    void wireTabBar();
    void awaitReply();
    void initListData(const GoodsVector& list);
    void showList(Tab tab);
    void updateArrow();
    void setScrViewTouch(bool enabled);
    void updateTime();
    void updateChipAndDiamond();

    // ShopLayerPurchase.cpp
    void wireConfirmation();
    void chooseGoods(const Goods& goods);
    void updateUIBuyInfo(const Goods& goods);
    void sendPurchase();
    void onPurchaseResult(const Goods& result);
    void updateUIBuyResult(const Goods& result);
    void onRefusal(const std::string& code);
    void showBuyFailTip(const std::string& textKey);

    State state_ = State::Hidden;
    Tab shownTab_ = kMoneyTab;
    std::string serverTime_;
    int serverTimeArrivalMs_ = 0;
    std::optional<Goods> selected_;  // in the confirmation
    Goods sent_;                     // its purchase awaits the result
    std::function<void()> afterBuy_;

    Node* shade_ = nullptr;
    Node* box_ = nullptr;
    platform::Ref<Node> tabBar_;
    std::array<platform::Ref<GoodsList>, kTabCount> lists_;
    platform::Ref<ShopTip> confirmation_;
    platform::Ref<ShopTip> result_;
};
