// The shop from the choice of goods to the result of their purchase.

#include <cmath>
#include <utility>

#include "Classes/Bridges/TalkingDataDelegate.h"
#include "Classes/Client/ClientProtocol.h"
#include "Classes/Engine/SoundSystem/SoundSystem.h"
#include "Classes/Engine/TextSystem/Texts.h"
#include "Classes/Engine/Tracking/TrackSystem.h"
#include "Classes/Public/Screen/CloseButton.h"
#include "Classes/Public/Tips/TipsBox.h"
#include "Classes/Shop/Store/GoodsList.h"
#include "Classes/Shop/Store/GoodsTexts.h"
#include "Classes/Shop/Store/ShopLayer.h"
#include "Classes/Shop/Store/ShopTip.h"
#include "Platform/Base/Log.h"
#include "Platform/Widgets/Button.h"
#include "Platform/Widgets/Text.h"

using namespace platform;

namespace {

// Goods with a price of 0 are not reported as purchases.
constexpr double kLeastReportedPrice = 1e-6;
constexpr double kLeastNewPrice = 1e-15;  // a result without a new price carries 0

}  // namespace

// Closing drops the choice. Buying keeps it until the tip's closing motion has ended, and only
// then does sendPurchase take it.
void ShopLayer::wireConfirmation() {
    wireCloseButton(confirmation_->find<Button>("bt_close"), [this] {
        selected_.reset();
        confirmation_->hideTip();
    });
    confirmation_->find<Button>("bt_goumai")->onTap([this] {
        confirmation_->hideTip([this] { sendPurchase(); });
        TrackSystem::getInstancd()->buyBegin();
    });
}

void ShopLayer::chooseGoods(const Goods& goods) {
    // A copy, so the purchase does not depend on the list that passed the reference.
    selected_ = goods;
    confirmation_->showTip();
    updateUIBuyInfo(goods);
    TrackSystem::getInstancd()->setGoodsID(goods.id);
    track(Behavior::ShopInfo);
}

void ShopLayer::updateUIBuyInfo(const Goods& goods) {
    Node* box = confirmation_->box();
    confirmation_->setIcon(goodsIconName(goods.imgID));
    confirmation_->setDescription(goodsDescription(goods));
    box->find<Text>("shop_name")->setText(goodsName(goods));
    box->find<Text>("shop_price")->setText(priceText(goods));
    Node* currencyPlace = box->find("Public_zuanshi");
    // Without this the icon of the last choice would stay beside the new one. An unknown currency
    // leaves the place empty.
    currencyPlace->removeAllChildren();
    if (const auto currency = makeCurrencyIcon(goods.priceType)) currencyPlace->addChild(currency);
}

void ShopLayer::sendPurchase() {
    if (!selected_) return;
    // Taking the choice out empties selected_, so a second call, as after a double tap, sends
    // nothing. sent_ holds the goods until the result comes.
    sent_ = *std::exchange(selected_, std::nullopt);
    setScrViewTouch(false);
    awaitReply();
    ClientProtocol::getInstance()->HandleMsg(NET_REQ_GOODS_BUY, sent_);
}

void ShopLayer::onPurchaseResult(const Goods& result) {
    result_->showTip();
    updateUIBuyResult(result);
    // Cleared only after updateUIBuyResult, which still reads sent_.
    sent_ = {};
    updateChipAndDiamond();
    setScrViewTouch(true);
    // For 407001 and 408001 the result can carry the price of the next purchase. Both lists are
    // told, as the one without these goods ignores the call.
    if (hasRisingPrice(result.id) && std::abs(result.price) > kLeastNewPrice) {
        for (const auto& list : lists_) list->updatePrice(result.id, result.price);
    }
    if (afterBuy_) afterBuy_();
    log("NET_SUC_GOODS_BUY");
    track(Behavior::ShopBuy, {{BehaviorParam::BuySucceeded, result.success}});
}

void ShopLayer::updateUIBuyResult(const Goods& result) {
    if (!result.success) {
        // A failure names no goods.
        result_->setIcon(goodsIconName(sent_.id));
        result_->setDescription(textOf("STR_SHOP_BUYFAIL"));
        return;
    }
    const std::string name = goodsName(result);
    result_->setIcon(goodsIconName(result.imgID));
    result_->setDescription(formatText("STR_SHOP_BUYSUCCESSFUL", name));
    playSound("Sound/sfx_ui_shopsuccess.ogg");
    // The price comes from sent_, because the one in the result may already be that of the next
    // purchase.
    if (sent_.price > kLeastReportedPrice) {
        log("shop onPurchase %s %f", name.c_str(), sent_.price);
        TalkingDataDelegate::onPurchase(name, 1, sent_.price);
    }
}

// The first two codes bring up a question that can lead to the money tab. Another code serves as
// the text key of a plain notice, and an empty one shows nothing.
void ShopLayer::onRefusal(const std::string& code) {
    if (code == "STR_SHOP_CHIP" || code == "STR_SHOP_DIAMOND") {
        showBuyFailTip(code);
    } else if (!code.empty()) {
        TipsBox::CallTips(TipsBoxType::Ok, "", code);
    }
}

void ShopLayer::showBuyFailTip(const std::string& textKey) {
    // The question may outlast the shop, hence the weak reference. HideLayer hides both lists, so
    // an answer given while the shop is closed changes nothing.
    TipsBox::CallTips(TipsBoxType::YesNo, "", textKey, [weak = Weak<ShopLayer>(this)] {
        ShopLayer* shop = weak.get();
        if (shop && shop->lists_[kItemTab]->isVisible()) shop->showList(kMoneyTab);
    });
}
