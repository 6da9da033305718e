/*
 * Plays the card that opens from a seat at the table, for a player who sits, for a spectator and
 * for the user's own seat. The fixture opens a table with two computer players; a test then joins
 * by sit or watch and taps a seat, which opens the card on its info tab. Requests are checked at
 * the practice server, and its replies are replaced or withheld to test tabs that change
 * meanwhile. Several tests let a player leave or open a second card, because nothing of one player
 * may remain on the card of the next.
 */
#include "Classes/Client/UserInfo.h"
#include "Platform/Base/Log.h"
#include "Platform/Scene/Input.h"
#include "PracticeServer/Catalogue.h"
#include "Tests/Play/Cards/CardTest.h"

using namespace platform;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr int kOwnSeat = 0, kOtherSeat = 3, kThirdSeat = 6;

class TableCard : public CardTest {
protected:
    void SetUp() override {
        CardTest::SetUp();
        open(callersAt({kOtherSeat, kThirdSeat}));
        // The account is looked up by the player in the seat, so the table must be open first.
        other = play.server.account(server().seats[kOtherSeat].playerId);
    }
    void sit() {
        joinAndSit(kOwnSeat);
        play.settle();
    }
    void watch() {
        joinAndWatch();
        play.settle();
    }
    void openCard(int number = kOtherSeat) { tap(seat(number)); }
    std::vector<bool> usableTiles() {
        std::vector<bool> tiles;
        for (int n = 1; n <= 4; ++n) {
            const std::string tile = format("B_Interaction_%d", n);
            // A tile must carry its lock exactly when it cannot be used, so every look at the
            // tiles checks both signs against each other.
            EXPECT_NE(usable(tile), play.find(tile + "/suo") != nullptr) << tile;
            tiles.push_back(usable(tile));
        }
        return tiles;
    }
    void standUp(int number) {
        play.server.removeComputer(roomId, number);
        play.settle();
    }
    std::string arrows() {
        // Gives "<" when there is a page before, ">" when there is one after, and an empty text
        // for a single page.
        return std::string(play.find("LeftBg") ? "<" : "") + (play.find("RightBg") ? ">" : "");
    }
    void turnPage() {
        play.drag("PageView", {-200, 0});
        play.settle();
    }
};

TEST_F(TableCard, GiftsBeyondTheOwnStackAreLockedAndEachActionClosesTheCard) {
    sit();
    openCard();
    play.snap("table-info");
    EXPECT_EQ(play.text("Diban/Name"), other->name);
    tap("B_Interaction_3");
    EXPECT_EQ(lastSent("room_interaction")["faceID"], 902003);
    EXPECT_EQ(lastSent("room_interaction")["playerID"], other->id);
    EXPECT_FALSE(play.find(kCard));

    openCard();
    // The stack is changed while the card is open, and the gifts follow it when their tab is
    // tapped. The third gift is open at 1000 and locked at 999, so a gift of the whole stack is
    // still allowed.
    table::protocol().GetUserInfoBySeverID(kOwnSeat)->setm_totalMoney(1000);
    tap("Button_Give");
    EXPECT_THAT(usableTiles(), ElementsAre(true, true, true, false));
    table::protocol().GetUserInfoBySeverID(kOwnSeat)->setm_totalMoney(999);
    tap("Button_Exp");
    // Expressions stay usable with the smaller stack, so the lock belongs to the gifts alone.
    EXPECT_THAT(usableTiles(), testing::Each(true));
    tap("Button_Give");
    play.snap("table-gifts");
    EXPECT_THAT(usableTiles(), ElementsAre(true, true, false, false));
    tap("B_Interaction_2");
    EXPECT_EQ(lastSent("room_giveChip")["chip"], 250);
    EXPECT_EQ(tracked(play, "givechips"), 1);
    EXPECT_FALSE(play.find(kCard));

    // The friendship is removed on both sides, so that the button for adding a friend can be used.
    other->friends.clear();
    play.server.user().friends.erase(other->id);
    openCard();
    EXPECT_TRUE(play.find("B_Interaction_1/Exp")) << "every opening starts with the expressions";
    tap("Button_Add");
    EXPECT_EQ(lastSent("add_friend")["frdID"], other->id);
    EXPECT_FALSE(play.find(kCard));
}

TEST_F(TableCard, TheOwnCardOffersNothingButLetsAPhotoBeDeleted) {
    play.server.user().photos = {other->photos.at(0), other->photos.at(0)};
    // Two copies of one photo need different ids to count as two photos.
    play.server.user().photos[1].id += 9000;
    sit();
    openCard(kOwnSeat);
    play.snap("table-own");
    for (const char* button : {"Button_Add", "Button_Exp", "Button_Give", "Button_Sns"})
        EXPECT_FALSE(usable(button)) << button;
    EXPECT_THAT(usableTiles(), testing::Each(false));
    // On another player's card this tap opens the report layer.
    tap("HandMask");
    EXPECT_FALSE(play.find("ReportLayer"));
    tap("Bt_Statistics");
    EXPECT_FALSE(play.find("Button_Chakan"));

    tap("Bt_Photoes");
    tap("Panel_1");
    // The first deletion is answered with a failure, so the photo stays open and in its place; the
    // second succeeds and removes both.
    answerNext("img_del", R"({"success":false})");
    for (const bool deleted : {false, true}) {
        tap("Bt_jubao");
        answer(textOf("STR_PERSONAL_PHOTO_DEL"));
        EXPECT_EQ(play.find("ImgNode") == nullptr, deleted);
        EXPECT_EQ(play.find("Panel_1/HandIcon") == nullptr, deleted);
    }
}

TEST_F(TableCard, ASpectatorCanOnlyAskForFriendship) {
    // The player in the third seat becomes the user's one friend, so the two cards differ in
    // whether friendship can still be asked for.
    play.server.user().friends = {server().seats[kThirdSeat].playerId};
    other->name = std::string(16, 'W');
    other->signature = std::string(120, 'W');
    other->address = " ";
    // Close to the largest signed 64-bit number, to show the widest amount on the card.
    other->chips = other->diamonds = 9'000'000'000'000'000'000;
    watch();
    openCard();
    play.snap("table-longest");
    // An address of blanks counts as none.
    EXPECT_EQ(play.text("Text_Adderss"), "Location: Not known");
    EXPECT_TRUE(usable("Button_Add"));
    EXPECT_FALSE(usable("Button_Sns"));
    EXPECT_THAT(usableTiles(), testing::Each(false));
    tap("Diban/close");
    openCard(kThirdSeat);
    EXPECT_FALSE(usable("Button_Add"));
}

TEST_F(TableCard, AVoiceGoesToThatPlayerAloneWhenItIsLongEnough) {
    sit();
    play.java().setMicrophone(std::string(400'000, '\x20'));
    const int items = UserInfo::getInstance()->getVoiceItemNumber();
    openCard();
    // Too short to be sent, and the card stays open: the next hold uses the same button. The
    // longer one costs exactly one voice item, which shows that the short one cost nothing.
    play.hold("Button_Sns", 1);
    play.settle();
    EXPECT_EQ(sent("room_chat"), 0u);
    play.hold("Button_Sns", 2.5);
    play.settle();
    EXPECT_EQ(lastSent("room_chat")["playerID"], other->id);
    EXPECT_EQ(UserInfo::getInstance()->getVoiceItemNumber(), items - 1);
    EXPECT_FALSE(play.find(kCard));
}

TEST_F(TableCard, LettingGoEndsTheRecordingAfterTheListenerHasLeft) {
    sit();
    play.java().setMicrophone(std::string(400'000, '\x20'));
    openCard();
    // The place is kept from before, because the button is gone when the finger is lifted.
    const Vec2 button = play.centerOf("Button_Sns");
    Input::get().touch(TouchPhase::Began, button);
    play.server.removeComputer(roomId, kOtherSeat);
    play.waitGone(kCard);
    Input::get().touch(TouchPhase::Ended, button);
    // Leaves time for a recording that was still running to be sent after all.
    play.sleep(12);
    EXPECT_EQ(sent("room_chat"), 0u);
}

TEST_F(TableCard, BlockingHidesChatAndAHeadIsReportedOnce) {
    sit();
    const auto says = [&](const std::string& text) {
        // Comes in as a push from the shown player, by uid, and tells whether the table shows the
        // text.
        push("room_chat",
             format(R"({"suceess":true,"name":"A","uid":%d,"type":2,"msg":"%s"})", other->id, text.c_str()));
        return play.shows(text);
    };
    openCard();
    tap("HandMask");
    play.snap("report");
    tap("Image1/Button");
    // Answering no must leave the list of blocked players empty.
    answer(textOf("STR_PLAYER_INF_BLOCK"), "bt_no");
    EXPECT_THAT(table::protocol().getShieldUids(), IsEmpty());
    tap("Image1/Button");
    answer(textOf("STR_PLAYER_INF_BLOCK"));
    EXPECT_THAT(table::protocol().getShieldUids(), ElementsAre(other->id));
    EXPECT_FALSE(says("Unheard"));

    tap("Image2/Button");
    answer(textOf("STR_PLAYER_INF_REPORT"));
    EXPECT_EQ(lastSent("headimg_reprot")["bePlayerId"], other->id);
    tap("Report/close");
    // The report card is closed and opened again to see that the report is remembered beyond it.
    tap("HandMask");
    EXPECT_FALSE(usable("Image2/Button"));
    tap("Report/close");
    tap("Diban/close");

    openCard();
    play.snap("table-blocked");
    EXPECT_TRUE(play.find("MaskIcon"));
    tap("HandMask");
    // Blocking asks first, but lifting the block takes effect at the tap.
    tap("Image1/Button");
    EXPECT_FALSE(play.find("MaskIcon"));
    EXPECT_TRUE(says("Heard again"));
    // Counts the block and its lifting; the question answered with no is not tracked.
    EXPECT_EQ(tracked(play, "blockplayer"), 2);
}

TEST_F(TableCard, OnlyTheShownPlayersLeavingClosesItAndVoidsItsQuestion) {
    watch();
    openCard();
    // Another player leaves first and the card has to stay, or the next tap would find nothing.
    standUp(kThirdSeat);
    tap("HandMask");
    tap("Image1/Button");
    standUp(kOtherSeat);
    EXPECT_FALSE(play.find(kCard));
    // The question outlives the card, but a yes to it may no longer block the player who left.
    answer(textOf("STR_PLAYER_INF_BLOCK"));
    EXPECT_THAT(table::protocol().getShieldUids(), IsEmpty());
}

TEST_F(TableCard, AReportCardThatWasSlidingInIsGoneFromTheNextCard) {
    watch();
    openCard();
    play.server.removeComputer(roomId, kOtherSeat);
    // Tapped without waiting, so that the report card is still on its way in when the player's
    // leaving closes the card under it.
    play.tap("HandMask");
    ASSERT_TRUE(play.find("ReportLayer"));
    play.settle();
    openCard(kThirdSeat);
    EXPECT_TRUE(play.find(kCard));
    EXPECT_FALSE(play.find("ReportLayer"));
}

TEST_F(TableCard, PhotosAndAchievementsFillPagesWithArrows) {
    // Seven photos take two pages and six take one, as the second half shows, so a page holds six.
    other->photos.resize(7, other->photos.at(0));
    other->claimedAchievements = {99'999};  // has no icon, and comes last
    for (const auto& achievement : practice::catalogue::kAchievements)
        other->claimedAchievements.insert(achievement.id);
    // Fills up to 24 achievements with ids that are not in the catalogue. The loop goes by the
    // size of the set, so an id that is already there does no harm.
    for (int unknown = 5000; other->claimedAchievements.size() < 24; ++unknown)
        other->claimedAchievements.insert(unknown);
    watch();
    openCard();
    tap("Bt_Photoes");
    play.snap("photos");
    EXPECT_EQ(arrows(), ">");
    turnPage();
    EXPECT_EQ(arrows(), "<");
    // Dragging the page must not count as a tap on a photo.
    EXPECT_FALSE(play.find("ImgNode"));

    tap("Bt_Achievement");
    play.snap("achievements");
    EXPECT_EQ(arrows(), "");
    // Number 1007 stands right under 1001, so a row holds six.
    EXPECT_EQ(play.centerOf("PageView/#1007").x, play.centerOf("PageView/#1001").x);
    EXPECT_LT(play.centerOf("PageView/#1007").y, play.centerOf("PageView/#1001").y);
    tap("Diban/close");

    // The 25th achievement starts a second page, which gives the arrow that was missing with 24.
    other->claimedAchievements.insert(1);
    other->photos.resize(6);
    openCard();
    tap("Bt_Achievement");
    EXPECT_EQ(arrows(), ">");
    tap("Bt_Photoes");
    EXPECT_EQ(arrows(), "");
    tap("Panel_5");
    EXPECT_TRUE(play.find("ImgNode/Bt_jubao"));
    // The player leaves with a large photo open, which must not show on the next player's card.
    standUp(kOtherSeat);
    openCard(kThirdSeat);
    EXPECT_FALSE(play.find("ImgNode"));
}

TEST_F(TableCard, AnEmptyPhotoPageSaysWhy) {
    watch();
    // The flag alone does not decide. With photoFlag 1 a reply without a list means no permission,
    // while an empty list means no photos.
    const std::pair<const char*, const char*> cases[]{
        {R"({"func":2,"photoFlag":0})", "STR_CHECKPHOTO_NOAUTHORITY"},
        {R"({"func":2,"photoFlag":1})", "STR_CHECKPHOTO_NOAUTHORITY"},
        {R"({"func":2,"photoFlag":1,"imgHall":[]})", "STR_PLAYER_PHOTO_NULL"},
        {R"({"func":2,"photoFlag":2})", "STR_PLAYER_PHOTO_NULL"},
    };
    for (const auto& [reply, key] : cases) {
        // The card is opened anew for each row, since a page that was just loaded would not be
        // asked for again.
        openCard();
        answerNext(kPhotos, reply);
        tap("Bt_Photoes");
        EXPECT_EQ(play.text("Photoes/TipInfo"), textOf(key)) << reply;
        tap("Diban/close");
    }
}

TEST_F(TableCard, APageIsKeptForFifteenSecondsAndNeverForAnotherPlayer) {
    watch();
    // Holding back the reply shows that the timer starts with the opening and not with the answer.
    play.server.withhold(kInfo);
    openCard();
    EXPECT_TRUE(play.find("Bt_Info/TimerNode")) << "the info tab is fresh from the opening on";
    play.server.release(kInfo);
    play.settle();
    tap("Bt_Photoes");
    tap("Bt_Info");
    EXPECT_EQ(sent(kInfo), 1u);
    EXPECT_TRUE(play.find("Ineormation"));
    tap("Bt_Photoes");
    // Together with the steps before it, this wait passes the fifteen seconds, so the info is
    // asked for a second time.
    play.sleep(12);
    tap("Bt_Info");
    EXPECT_EQ(sent(kInfo), 2u);
    tap("Diban/close");

    // The first request for the next player fails. Going to another tab and back must show that
    // player's name, not the page kept from the one before.
    play.server.refuseNext(kInfo, "STR_PLAYER_UNKNOWN");
    openCard(kThirdSeat);
    answer(textOf("STR_PLAYER_UNKNOWN"), "bt_ok");
    EXPECT_FALSE(play.find("LoadingRound"));
    tap("Bt_Achievement");
    tap("Bt_Info");
    EXPECT_EQ(play.text("Diban/Name"), play.server.account(server().seats[kThirdSeat].playerId)->name);
}

TEST_F(TableCard, ALateReplyDoesNotPaintOverAnotherTab) {
    watch();
    openCard();
    play.server.withhold(kPhotos);
    tap("Bt_Photoes");
    EXPECT_TRUE(play.find("Diban/LoadingRound"));
    // The tab changes while the photos are still on their way; their reply may neither draw its
    // page nor leave the loading sign behind.
    tap("Bt_Info");
    play.server.release(kPhotos);
    play.settle();
    EXPECT_FALSE(play.find("Photoes"));
    EXPECT_FALSE(play.find("Diban/LoadingRound"));
}

TEST_F(TableCard, ATrueEyeRevealsOnePlayersStatisticsAndWithoutOneTheShopIsOffered) {
    play.server.user().items[practice::catalogue::kTrueEye] = 1;
    // Of 200 hands 91 were won, so the card shows 91 / 200 = 45.50% and 200 - 91 = 109 lost.
    other->tallies[practice::Tally::HandsPlayed] = 200;
    other->tallies[practice::Tally::HandsWon] = 91;
    watch();
    openCard();
    tap("Bt_Statistics");
    play.snap("statistics-hidden");
    EXPECT_EQ(play.text("Text_WinRate"), "Win rate ???");
    EXPECT_EQ(play.text("Text_Most_Info"), "???");
    tap("Button_Chakan");
    play.snap("statistics");
    EXPECT_EQ(play.text("Text_WinRate"), "Win rate 45.50%");
    EXPECT_EQ(play.text("Text_Lose"), "109 Lost");
    EXPECT_FALSE(usable("Button_Chakan"));
    tap("Diban/close");

    openCard(kThirdSeat);
    tap("Bt_Statistics");
    // The time that runs for the first player must not appear on the card of another.
    EXPECT_FALSE(play.find("Chakan_Timer"));
    EXPECT_FALSE(play.find("Button_Chakan/TimerNode"));
    tap("Button_Chakan");
    answer(textOf("STR_ITEM_TUREEYE_NULL"));
    // Still the one request from the first card: without an item the client offers the shop and
    // does not ask the server.
    EXPECT_EQ(sent("player_interaction/7"), 1u);
    EXPECT_TRUE(play.find("ShopLayer"));
    EXPECT_FALSE(play.find("Bt_Statistics"));
}

TEST_F(TableCard, TheTrueEyeCountsDownInMinutes) {
    watch();
    openCard();
    // The time is in seconds and shown in minutes rounded up: 63 gives 2 minutes, and 59 after the
    // wait gives 1. A negative count of items is shown as 0. Once the time has run out, the button
    // can be used again.
    answerNext("player_interaction/3", R"({"func":3,"time":63,"itemCount":-4,"bestCard":"914099114x2y3"})");
    tap("Bt_Statistics");
    EXPECT_EQ(play.text("Chakan_Number"), "0");
    EXPECT_EQ(play.text("Chakan_Timer"), "2 min left");
    play.sleep(4);
    EXPECT_EQ(play.text("Chakan_Timer"), "1 min left");
    play.sleep(60);
    EXPECT_TRUE(usable("Button_Chakan"));
}

TEST_F(TableCard, TheTrueEyeWaitIsRewrittenOnlyWhileItsPageShows) {
    constexpr const char* kStatistics = "player_interaction/3";
    watch();
    openCard();
    answerNext(kStatistics, R"({"func":3,"time":63,"itemCount":1})");
    tap("Bt_Statistics");
    EXPECT_EQ(play.text("Chakan_Timer"), "2 min left");
    tap("Bt_Info");
    // Takes the time below one minute while another tab shows, so a text rewritten in the
    // background would read 1 minute.
    play.sleep(3.5);

    // Keeps a new reply from refreshing the page, so the old text can be read from the hidden
    // node.
    play.server.withhold(kStatistics);
    tap("Bt_Statistics");
    const Node* waitText = play.node(kCard).find("Statistics/Panel/Chakan_Timer");
    EXPECT_FALSE(waitText->isVisibleInTree());
    EXPECT_EQ(waitText->shownText(), "2 min left") << "59 s are left, but the page is not on show";
    play.server.release(kStatistics);
    play.settle();
}

}  // namespace
