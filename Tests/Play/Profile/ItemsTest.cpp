/*
 * Tests the item tab of the profile: the bag of items, and the pieces that can be exchanged for a
 * whole item once a set is complete. A test first sets the server's stock or scripts its next
 * reply, then enters the page and opens the tab, because the bag is asked for when the tab opens.
 * The fixture's pieces() turns the row of pieces into a short string, so that amounts and greying
 * are compared at once.
 */
#include "Platform/Base/Log.h"
#include "Platform/Render/Sprite.h"
#include "PracticeServer/Catalogue.h"
#include "Tests/Play/Profile/ProfileVisit.h"

using namespace platform;
using namespace practice::catalogue;

namespace {

class ProfileItems : public ProfileVisit {
protected:
    void givePieces(const std::vector<int>& amounts) {
        // The pieces of a recipe have consecutive numbers, so the amounts go to them in order,
        // starting from the first.
        int piece = kRecipes[0].firstPiece;
        for (const int amount : amounts) server.user().items[piece++] = amount;
    }

    // One digit a piece, with a dash after each that is grey.
    std::string pieces() {
        std::string shown;
        for (int k = 0; k < kPiecesPerItem; ++k) {
            shown += play.text(voiceRow + format("/item_peceCnt_%d", k));
            if (widget<Sprite>(voiceRow + format("/itemPeceIcon_%d", k)).shader()) shown += '-';
        }
        return shown;
    }

    const std::string voiceRow = format("ItemScrollView/#%d", kVoice);
    const std::string voiceItem = format("item_Panel1/#%d", kVoice);
};

}  // namespace

TEST_F(ProfileItems, ACompleteSetIsExchanged) {
    givePieces({1, 2, 1, 1, 3});
    enter();
    tap("btn_itemList");
    play.snap("items");
    EXPECT_EQ(pieces(), "12113");

    // A refused exchange must leave the pieces and the tracking as they were, so that the same set
    // can be tried again.
    answerNext("item_exchange", format(R"({"success": false, "itemID": %d})", kVoice));
    tap(voiceRow + "/item_bt_hecheng");
    EXPECT_EQ(play.text("shop_des"), textOf("STR_REQUEST_REFUSED"));
    tap("bt_ok");
    EXPECT_EQ(pieces(), "12113");
    EXPECT_EQ(tracked("exchangeitem"), 0);

    tap(voiceRow + "/item_bt_hecheng");
    play.snap("items-exchanged");
    EXPECT_EQ(play.text("shop_des"), "Your pieces became 10 voice messages!");
    tap("bt_ok");
    // One of each piece is used: 1, 2, 1, 1, 3 becomes 0, 1, 0, 0, 2, and the three that ran out
    // are grey.
    EXPECT_EQ(pieces(), "0-10-0-2");
    EXPECT_EQ(play.text(voiceItem + "/item_txtCnt"), "30");
    EXPECT_EQ(tracked("exchangeitem"), 1);

    tap(voiceRow + "/item_bt_hecheng");
    // Still the refused request and the granted one: with pieces lacking, the third tap sends
    // nothing.
    EXPECT_EQ(sent("item_exchange"), 2u);
}

TEST_F(ProfileItems, AnIncompleteSetIsNotExchangedNorGreyed) {
    givePieces({1, 0, 1, 1, 3});
    enter();
    tap("btn_itemList");
    play.snap("items-incomplete");
    // The missing piece shows 0 without a dash, unlike a piece used up by an exchange.
    EXPECT_EQ(pieces(), "10113");
    tap(voiceRow + "/item_bt_hecheng");
    EXPECT_EQ(sent("item_exchange"), 0u);
}

TEST_F(ProfileItems, TheBagIsAskedForOnceAVisitAndDescribesItsItems) {
    enter();
    // Going to another tab and back within one visit must not ask again.
    for (const char* tab : {"btn_itemList", "btn_quickChat", "btn_itemList"}) tap(tab);
    EXPECT_EQ(sent("player_item"), 1u);
    tap(format("item_Panel1/#%d", kExperienceCard));
    EXPECT_TRUE(play.shows("Earn 200% experience from every hand. One card lasts 3 days."));
    tap("bt_close");

    leave();
    enter();
    tap("btn_itemList");
    EXPECT_EQ(sent("player_item"), 2u);
}

TEST_F(ProfileItems, ASecondRowOfItemsPushesThePiecesDown) {
    std::string items;
    for (int id = 1; id <= 7; ++id) items += format(R"({"itemID": %d, "amount": %d},)", id, id);
    // The piece closes the list, which also takes care of the comma the loop leaves after item 7.
    answerNext("player_item", R"({"func": "player_item", "items": [)" + items +
                                  R"({"itemID": 501001, "parentID": 302001, "amount": 1}]})");
    enter();
    tap("btn_itemList");
    const auto box = [this](const std::string& path) { return play.node(path).boxInWorld(); };
    EXPECT_FLOAT_EQ(box("#2").left() - box("#1").left(), 170);
    // Item 6 stands under item 1, so a row holds five.
    EXPECT_FLOAT_EQ(box("#6").left(), box("#1").left());
    EXPECT_LT(box("#6").top(), box("#1").bottom());
    EXPECT_LT(box("item_PeceItemTxt").top(), box("#6").bottom());
    EXPECT_TRUE(play.find("item_fanyeDown"));
    widget<ScrollView>("ItemScrollView").jumpToEnd();
    // Even with two rows above it, scrolling to the end has to bring the row of pieces into view.
    EXPECT_GE(box(voiceRow).bottom(), box("ItemScrollView").bottom());
}

TEST_F(ProfileItems, ABagOfPiecesAloneIsNotDrawnTwice) {
    enter();
    std::vector<std::size_t> childCounts;
    for (int opening = 0; opening < 2; ++opening) {
        answerNext("player_item",
                   R"({"func": "player_item", "items": [{"itemID": 9, "parentID": 8, "amount": 1}]})");
        tap("btn_itemList");
        childCounts.push_back(play.node("ItemScrollView").children().size());
        EXPECT_TRUE(play.shows(textOf("STR_INFORMATION_ITEMLIST_ITEM_NULL")));
        tap("btn_personalInfo");
    }
    // A bag without whole items is asked for at each opening, so the page is filled twice. Equal
    // child counts show that the second filling replaced the first.
    EXPECT_EQ(sent("player_item"), 2u);
    EXPECT_EQ(childCounts[0], childCounts[1]);
}
