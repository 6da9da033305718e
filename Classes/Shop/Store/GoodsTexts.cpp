/*
 * Turns a goods record into what the shop shows: texts from keys built on its id, file names from
 * picture numbers, and a currency picture. The functions keep no state, so they can be called in
 * any order.
 */
#include "Classes/Shop/Store/GoodsTexts.h"

#include "Classes/Engine/TextSystem/Texts.h"
#include "Platform/Base/Log.h"

using namespace platform;

namespace {

constexpr int kTrueEyeGoods = 405001;
constexpr int kExperienceCardGoods = 406001;
constexpr int kFriendPlacesGoods = 407001;
constexpr int kPhotoPlacesGoods = 408001;

constexpr int kMinutesPerDay = 24 * 60;
constexpr float kDiamondIconScale = 0.75f;

}  // namespace

std::string goodsName(const Goods& goods) {
    return formatText(format("STR_GOODS_NAME_%d", goods.id), goods.qty);
}

// The arguments must fit the placeholders of each text in number and order. For the experience
// card an ext1 of 2 reads "200%", and an ext2 of 2880 minutes becomes 2 days.
std::string goodsDescription(const Goods& goods) {
    const std::string key = format("STR_GOODS_DESC_%d", goods.id);
    switch (goods.id) {
        case kTrueEyeGoods: return formatText(key, goods.qty, goods.ext1);
        case kExperienceCardGoods:
            return formatText(key, format("%lld%%", goods.ext1 * 100LL), goods.ext2 / kMinutesPerDay);
        case kFriendPlacesGoods:
        case kPhotoPlacesGoods: return formatText(key, goods.ext1, goods.ext2, goods.ext3);
        default: return formatText(key, goods.qty);
    }
}

std::string priceText(const Goods& goods) {
    return format("%.0f", goods.price);
}

std::string goodsIconName(int iconId) {
    return format("ItemIcon/shop_%d.png", iconId);
}

bool hasRisingPrice(int goodsId) {
    return goodsId == kFriendPlacesGoods || goodsId == kPhotoPlacesGoods;
}

Ref<Sprite> makeCurrencyIcon(Goods::Currency currency) {
    if (currency == Goods::Currency::Chips) return Sprite::create("Public/Public_chouma1.png");
    if (currency != Goods::Currency::Diamonds) return nullptr;
    const auto diamond = Sprite::create("Public/Public_zuanshi0.png");
    // A missing picture gives a null sprite, which is returned unscaled.
    if (diamond) diamond->setScale(kDiamondIconScale);
    return diamond;
}
