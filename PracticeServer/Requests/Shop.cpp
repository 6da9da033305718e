// The shop, the item bag and the exchange of pieces.

#include <algorithm>

#include "PracticeServer/Requests/Routes.h"

namespace practice {
namespace {

using namespace catalogue;

// Goods of this kind get dearer with each purchase and can sell out.
bool raisesLimit(const Goods& goods) {
    return goods.item == kFriendPlaces || goods.item == kPhotoPlaces;
}

// Earlier purchases are worked out from what the user holds. At a price of 100 for 5 places, a
// user with 10 has bought twice and pays 300 for the next 5. All other goods keep their plain
// price.
std::int64_t priceFor(const Account& user, const Goods& goods) {
    const std::int64_t earlierPurchases =
        raisesLimit(goods) ? amountOf(user, goods.item) / goods.quantity : 0;
    return goods.price * (earlierPurchases + 1);
}

// The list is made for one user, since prices depend on earlier purchases. Any currency other than
// chips is reported as diamonds.
Json::Value listGoods(Call& call) {
    constexpr int kPaidInChips = 1, kPaidInDiamonds = 2;
    const auto entry = [&](const Goods& goods) {
        return object({{"id", goods.id},
                       {"seq", goods.order},
                       {"qty", goods.quantity},
                       {"price", priceFor(call.user(), goods)},
                       {"priceType", goods.currency == kChips ? kPaidInChips : kPaidInDiamonds},
                       {"newFlag", static_cast<int>(goods.badge)},
                       {"flagImg", ""},
                       {"version", ""},  // for every version of the client
                       {"ext1", goods.extras[0]},
                       {"ext2", goods.extras[1]},
                       {"ext3", goods.extras[2]}});
    };
    return withPurse(object({{"items", arrayOf(kGoods, entry)}, {"time", serverTimeText(call.world.now())}}),
                     call.user());
}

// Only the two limits can sell out; other goods are always available.
bool isSoldOut(const Account& user, const Goods& goods) {
    return (goods.item == kFriendPlaces && friendLimit(user) >= kHighestFriendLimit) ||
           (goods.item == kPhotoPlaces && photoLimit(user) >= kHighestPhotoLimit);
}

// An unknown id and sold-out goods are answered with success false and the unchanged purse, not
// with a refusal.
Json::Value buy(Call& call) {
    Account& user = call.user();
    const auto goods = std::ranges::find(kGoods, call.number("itemID"), &Goods::id);
    if (goods == kGoods.end() || isSoldOut(user, *goods)) return withPurse(success(false), user);

    // Payment comes before the grant, so nothing is handed over if spend throws. The price must
    // also be taken now: for goods that raise a limit the grant changes it, which is why
    // "newPrice" below is worked out afresh.
    spend(user, goods->currency, priceFor(user, *goods),
          goods->currency == kChips ? "STR_SHOP_CHIP" : "STR_SHOP_DIAMOND");
    grant(call.world, user, goods->item, goods->quantity);
    count(call.world, user, Tally::Purchases);
    return with(withPurse(success(), user),
                {{"itemID", goods->id}, {"qty", goods->quantity}, {"newPrice", priceFor(user, *goods)}});
}

// Whole items have parent 0, while pieces name the item they make. Everything is listed, even with
// an amount of 0.
Json::Value listItems(Call& call) {
    const Account& user = call.user();
    const auto entry = [&](int id, int parent) {
        return object({{"itemID", id}, {"imgID", id}, {"parentID", parent}, {"amount", amountOf(user, id)}});
    };
    Json::Value items(Json::arrayValue);
    for (const int id : kBagItems) {
        // append returns a reference to the stored entry, so the experience card can be extended
        // in place below.
        Json::Value& item = items.append(entry(id, 0));
        if (id != kExperienceCard) continue;
        item = with(item, {{"time", minutesLeft(call.world, user, id)},
                           {"toFail", kExperienceCardMinutes},
                           {"effect", kExperienceCardEffect}});
    }
    for (const Recipe& recipe : kRecipes) {
        // The pieces of an item have consecutive ids: with a first piece of 40, the next is 41.
        // holdsAllPieces and exchange count on the same numbering.
        for (int piece = 0; piece < kPiecesPerItem; ++piece) {
            items.append(with(entry(recipe.firstPiece + piece, recipe.item), {{"exchange", recipe.amount}}));
        }
    }
    return object({{"items", items}});
}

bool holdsAllPieces(const Account& user, const Recipe& recipe) {
    for (int piece = 0; piece < kPiecesPerItem; ++piece) {
        if (amountOf(user, recipe.firstPiece + piece) < 1) return false;
    }
    return true;
}

// "itemID" names the item to be made, not a piece. A failed exchange takes nothing and returns the
// id that was asked for.
Json::Value exchange(Call& call) {
    Account& user = call.user();
    const auto recipe = std::ranges::find(kRecipes, call.number("itemID"), &Recipe::item);
    if (recipe == kRecipes.end() || !holdsAllPieces(user, *recipe)) {
        return with(success(false), {{"itemID", call.number("itemID")}});
    }
    // holdsAllPieces has found at least one of each, so no count drops below zero.
    for (int piece = 0; piece < kPiecesPerItem; ++piece) --user.items[recipe->firstPiece + piece];
    grant(call.world, user, recipe->item, recipe->amount);
    return with(success(), {{"itemID", recipe->item}, {"amount", recipe->amount}});
}

// Bag and shop share this file but not a route name: the bag is asked for under "player_data".
constexpr Route kRoutes[]{
    {"goods_handler", "goods_list", listGoods, Route::Reply::AsFunc},
    {"goods_handler", "item_buy", buy, Route::Reply::AsFunc},
    {"goods_handler", "item_exchange", exchange},
    {"player_data", "player_item", listItems},
};

}  // namespace

Routes shopRoutes() {
    return kRoutes;
}

}  // namespace practice
