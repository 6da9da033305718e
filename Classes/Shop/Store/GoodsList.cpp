/*
 * Shows a scrolling list of goods and reports taps and movement to its owner through handlers.
 * init turns the layout's first row into the model and remembers where its parts go; loadList then
 * adds a copy of the model for each entry. Row i belongs to goods_[i], which the tap handler and
 * updatePrice rely on.
 */
#include "Classes/Shop/Store/GoodsList.h"

#include "Classes/Public/Pictures/SpriteUrlNode.h"
#include "Classes/Public/Screen/Layouts.h"
#include "Classes/Public/Screen/Lists.h"
#include "Classes/Shop/PlacePicture.h"
#include "Classes/Shop/Store/GoodsTexts.h"
#include "Platform/Widgets/Text.h"

using namespace platform;

namespace {

constexpr int kRowsInView = 4;
constexpr Vec2 kChipIconShift{0, -2};

}  // namespace

bool GoodsList::init(Handlers handlers) {
    const auto layout = loadScreenLayout("UI/Shop/ShopLayer_goodList.csb");
    if (!layout) return false;
    addChild(layout);
    handlers_ = std::move(handlers);

    view_ = layout->find<ListView>("shop_GoodList");
    view_->onScroll([this](ScrollView*, ScrollEvent event) { scrollViewLisenter(event); });
    // The model has to be taken before the layout's own rows are removed.
    view_->setItemModel(view_->item(0));
    view_->removeAllItems();
    initPostion(*view_->itemModel());
    return true;
}

void GoodsList::initPostion(const Node& model) {
    badgePosition_ = model.find("shop_icontag")->position();
    iconPosition_ = model.find("shop_IconBg")->position();
    currencyPosition_ = model.find("shop_zs1")->position();
}

void GoodsList::loadList(std::vector<Goods> goods) {
    goods_ = std::move(goods);
    view_->removeAllItems();
    for (const Goods& entry : goods_) addGoodItem(entry);
    view_->refresh();
    view_->jumpToStart();
    find("shop_empty")->setVisible(goods_.empty());
}

void GoodsList::addGoodItem(const Goods& goods) {
    Widget* row = view_->addModelCopy();
    addBadge(row, goods);
    placePicture(row, "Png/Shop/Shop_xdb1.png", iconPosition_);
    placePicture(row, goodsIconName(goods.imgID), iconPosition_);
    row->find<Text>("shop_name")->setText(goodsName(goods));
    // Without a currency icon the row still shows its price. A chip icon sits 2 lower than the
    // others.
    if (const auto currency = makeCurrencyIcon(goods.priceType)) {
        const bool isChip = goods.priceType == Goods::Currency::Chips;
        currency->setPosition(currencyPosition_ + (isChip ? kChipIconShift : Vec2{}));
        row->addChild(currency);
    }
    row->find<Text>("shop_Price")->setText(priceText(goods));
    row->find<Widget>("bt_itembuy")->onTap([this, row] {
        // A new list may have replaced the row under the player's finger.
        if (const int index = view_->indexOf(row); index >= 0) handlers_.chosen(goods_[index]);
    });
}

void GoodsList::addBadge(Node* row, const Goods& goods) const {
    // A badge picture of the goods' own wins over newFlag; with no picture and a flag other than
    // New or Hot the row has no badge.
    if (!goods.flagImg.empty()) {
        const auto badge = SpriteUrlNode::create("", goods.flagImg, false, SpriteUrlNodeKind::Plain);
        badge->setAnchorChildrenPoint(kAnchorTopLeft);
        badge->setPosition(badgePosition_);
        row->addChild(badge);
    } else if (goods.newFlag == Goods::Badge::New || goods.newFlag == Goods::Badge::Hot) {
        const char* picture =
            goods.newFlag == Goods::Badge::New ? "Png/Shop/Shop_new.png" : "Png/Shop/Shop_Hot.png";
        if (Sprite* badge = placePicture(row, picture, badgePosition_)) badge->setAnchor(kAnchorTopLeft);
    }
}

// Changes the stored entry as well as the text, so a later tap passes on the new price. Rows that
// share the id are updated alike, and an unknown id changes nothing.
void GoodsList::updatePrice(int goodsId, double price) {
    for (int index = 0; index < view_->itemCount(); ++index) {
        Goods& goods = goods_[index];
        if (goods.id != goodsId) continue;
        goods.price = price;
        view_->item(index)->find<Text>("shop_Price")->setText(priceText(goods));
    }
}

void GoodsList::scrollViewLisenter(ScrollEvent event) {
    // A view 400 high with four rows in view gives a row height of 100 to snap to.
    if (event == ScrollEvent::InertiaEnded)
        snapToRows(view_, view_->size().height / kRowsInView, kFastSnapSpeed);
    // Called for every scroll event, not just when the list comes to rest.
    handlers_.moved();
}
