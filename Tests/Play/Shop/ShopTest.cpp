/*
 * Plays the shop against the practice server: how goods are spread over the tabs, how a purchase
 * runs from row to confirmation to result, and what becomes of one still pending when the shop
 * closes. The fixture's helpers open the shop, pick a row and confirm, and special answers are
 * queued before the tap that asks for them. The last two tests check a time text and a button
 * effect by calling them directly.
 */
#include "Classes/Engine/ConfigSystem/ConfigSystem.h"
#include "Classes/Shop/Store/ShopFalsh.h"
#include "Classes/Shop/Store/ShopLayer.h"
#include "Platform/Base/Log.h"
#include "Platform/Widgets/ListView.h"
#include "Tests/Play/Shop/LobbyVisit.h"

using namespace platform;

namespace {

class Shop : public LobbyVisit {
protected:
    void SetUp() override { play.loginAsGuest(); }

    void open() { tap("MainScene_shangcheng"); }
    void close() { tap("shop_db/bt_close"); }
    ListView& list() { return widget<ListView>("shop_GoodList"); }
    std::string cell(int row, const std::string& name) { return list().item(row)->find(name)->shownText(); }

    // Each row has a button of the same name, so the tap goes to the position of this row's own.
    // The row must be in view, or the tap lands on something else.
    void choose(int row) {
        play.tapAt(list().item(row)->find("bt_itembuy")->boxInWorld().center());
        settle();
    }
    void buy(int row) {
        choose(row);
        tap("bt_goumai");
    }
};

TEST_F(Shop, SortsGoodsIntoTabsAndForgetsThoseOfAnEarlierList) {
    // The four seq values sit on both sides of the tab limits: 100 and 199 appear on the first
    // tab, 99 and 200 on the other.
    answerNext("goods_list",
               R"({"items": [{"id": 401001, "seq": 99, "qty": 1}, {"id": 401001, "seq": 100, "qty": 2},
                                           {"id": 401001, "seq": 199, "qty": 3}, {"id": 401001, "seq": 200, "qty": 4}]})");
    open();
    ASSERT_EQ(list().itemCount(), 2);
    EXPECT_EQ(cell(0, "shop_name"), "2 chips");
    EXPECT_EQ(cell(1, "shop_name"), "3 chips");
    const auto partsOfARow = list().item(0)->children().size();
    tap("bt_liwu");
    ASSERT_EQ(list().itemCount(), 2);
    EXPECT_EQ(cell(0, "shop_name"), "1 chips");
    close();

    // Nothing lies between 100 and 199 this time, so the first tab must be empty and keep no row
    // of the earlier list.
    answerNext("goods_list",
               R"({"items": [{"id": 401001, "seq": 200}, {"id": 7, "seq": 201, "priceType": 9}]})");
    open();
    EXPECT_EQ(list().itemCount(), 0);
    EXPECT_TRUE(play.shows(textOf("STR_SHOP_EMPTY")));
    tap("bt_liwu");
    EXPECT_EQ(list().item(0)->children().size(), partsOfARow);
    choose(1);
    // The unknown id 7 may be chosen; it only leaves its name and description reported as missing,
    // in the order of their lookup.
    EXPECT_EQ(takeMissingResources(), (std::vector<std::string>{"STR_GOODS_NAME_7", "STR_GOODS_DESC_7"}));
}

TEST_F(Shop, BuysOnceAfterTheConfirmationAndShowsTheNewPrice) {
    constexpr int kFriendPlacesRow = 6;
    open();
    tap("bt_liwu");
    EXPECT_FALSE(play.find("shop_arrowU"));
    // Two drags reach the end of the list, where the down arrow goes away, and bring the row
    // bought below into view.
    play.drag("shop_GoodList", {0, 390});
    play.drag("shop_GoodList", {0, 390});
    settle();
    play.snap("shop-items");
    EXPECT_TRUE(play.find("shop_arrowU"));
    EXPECT_FALSE(play.find("shop_arrowD"));

    choose(kFriendPlacesRow);
    tap("shop_gmdb/bt_close");
    EXPECT_EQ(sent("item_buy"), 0u);

    choose(kFriendPlacesRow);
    play.snap("shop-confirmation");
    EXPECT_TRUE(play.shows("The list starts at 20 places and can grow to 100."));
    // Two taps with no settling between them: the request has not gone out after the first, and
    // the second must not add another.
    play.tap("bt_goumai");
    EXPECT_EQ(sent("item_buy"), 0u);
    play.tap("bt_goumai");
    settle();
    ASSERT_EQ(sent("item_buy"), 1u);
    EXPECT_EQ(server.received("item_buy")[0].body["itemID"], 407001);
    play.snap("shop-result");
    EXPECT_EQ(play.text("tips_xxk/shop_des"), "You bought 10 more friends. Enjoy!");
    tap("bt_ok");
    EXPECT_EQ(play.text("shop_diamond"), "25");
    EXPECT_EQ(cell(kFriendPlacesRow, "shop_Price"), "10");
    choose(kFriendPlacesRow);
    EXPECT_EQ(play.text("shop_price"), "10");
}

TEST_F(Shop, ShowsFailuresAndRefusalsAsSuch) {
    open();
    play.snap("shop");
    // The answer carries balances as well, yet success being false must decide what is shown.
    answerNext("item_buy", R"({"success": false, "chip": 50000, "diamond": 30})");
    buy(0);
    EXPECT_EQ(play.text("tips_xxk/shop_des"), textOf("STR_SHOP_BUYFAIL"));
    EXPECT_TRUE(play.find("tips_xxk/GoodsIcon"));
    tap("bt_ok");

    tap("bt_liwu");
    // A refusal comes up as a question box, unlike the failed answer above, which fills the result
    // panel. The list must be usable again afterwards.
    server.refuseNext("item_buy", "STR_SHOP_CHIP");
    buy(0);
    play.answerBox(textOf("STR_SHOP_CHIP"), "bt_yes");
    EXPECT_EQ(cell(0, "shop_name"), "10,000 chips");
    EXPECT_TRUE(list().isEnabled());
}

TEST_F(Shop, APendingPurchaseLocksBothTabsAndStillReachesTheLobbyAfterClosing) {
    open();
    // The answer is held back until release(), so the tab change, the second choice and the
    // closing all happen while the purchase is pending.
    server.withhold("item_buy");
    buy(0);
    tap("bt_liwu");
    choose(0);
    EXPECT_FALSE(play.find("shop_gmdb"));
    close();
    server.release("item_buy");
    settle();
    // The shop is closed when the answer arrives, so the lobby has to take up the new balance by
    // itself.
    EXPECT_TRUE(play.shows("60,000"));
    open();
    choose(0);
    EXPECT_TRUE(play.find("shop_gmdb"));
}

TEST_F(Shop, WorksAtATableWhileTheHandGoesOn) {
    server.setUpTable({.computers = {{1, 5000, practice::Style::AlwaysCalls, ""},
                                     {2, 5000, practice::Style::AlwaysCalls, ""}},
                       .waitsForPerson = false});
    // The user only watches, and the two computers play the hand without him.
    config().setsitDown_auto(false);
    play.tap("playPanel");
    play.waitScreen(SceneId::HoldemTable);
    tap("B_Mall");
    tap("bt_liwu");
    server.refuseNext("item_buy", "STR_SHOP_CHIP");
    buy(0);
    play.answerBox(textOf("STR_SHOP_CHIP"), "bt_yes");
    buy(0);
    play.snap("shop-at-table");
    EXPECT_EQ(play.text("tips_xxk/shop_des"), "You bought 10,000 chips. Enjoy!");

    // The table confirms each phase of a hand only if it still gets the results.
    play.expectRequest("room_game_ready", [] {});
}

TEST_F(Shop, StillGetsItsGoodsAfterMoreVisitsThanTheBusHasPlaces) {
    for (int visit = 0; visit < 105; ++visit) {
        ShopLayer::callShowLayer();
        // Takes the layer away without its close button, so whatever a visit registers has to be
        // given up on removal alone.
        play.node("ShopLayer").removeFromParent();
        play.frame();
    }
    open();
    EXPECT_GT(list().itemCount(), 0);
}

TEST_F(Shop, WordsTheServersClock) {
    // The second argument is added in milliseconds: 23:59:30 plus 45 seconds is past midnight,
    // which is worded as 24:00 of the same day, while 9:4:0 stays in its minute and gains leading
    // zeros. A foreign month name, a missing zone, a doubled space or missing seconds give an
    // empty text.
    const std::pair<const char*, const char*> cases[]{
        {"20 Dec 2016 23:59:30 GMT", "Dec 20 24:00 GMT"},
        {"7 Mar 2016 9:4:0 GMT", "Mar 7 09:04 GMT"},
        {"20 Dez 2016 23:59:30 GMT", ""},
        {"20 Dec 2016 23:59:30", ""},
        {"20  Dec 2016 23:59:30 GMT", ""},
        {"20 Dec 2016 23:59 GMT", ""},
    };
    for (const auto& [time, shown] : cases) EXPECT_EQ(ShopLayer::fomatTime(time, 45'000), shown) << time;
}

TEST(ShopGlint, FitsTheShorterSideOfItsButton) {
    const auto button = make<Node>();
    button->setSize({120, 60});
    ShopFalsh::placeOn(button);
    const auto* glint = dynamic_cast<ShopFalsh*>(button->children().at(0).get());
    // The shorter side is 60, so the scale is 60 divided by the glint's own height, less 0.05; a
    // height of 100 would give 0.55.
    EXPECT_FLOAT_EQ(glint->scale().x, 60 / glint->getShopFalshSize().height - 0.05f);
    EXPECT_EQ(glint->position(), (Vec2{60, 30}));
}

}  // namespace
