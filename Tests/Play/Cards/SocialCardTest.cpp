/*
 * Plays the card that opens from the lobby, for a stranger and for a friend. The fixture picks the
 * first player on the lobby's wall, and the tests change that player's account or the user's
 * friends on the practice server before the card opens and asks for them. Replies are refused,
 * replaced or withheld to see what the buttons do until the server has really agreed. Where a step
 * must happen before the last one has finished, the tests call play.tap instead of tap, which
 * waits for the client to settle.
 */
#include "Classes/Client/LandProtocol.h"
#include "Classes/Client/Records/ShownTexts.h"
#include "Classes/Network/Connection/pkg_decode.h"
#include "Platform/Base/Utf8.h"
#include "Platform/Widgets/ListView.h"
#include "PracticeServer/Catalogue.h"
#include "Tests/Play/Cards/CardTest.h"
#include "Tests/Support/Memory.h"

namespace {

constexpr const char* kBond = "bt_gengsui";
constexpr const char* kGift = "bt_mianfeizengsong";
constexpr const char* kDelete = "bt_shanchu";
constexpr const char* kFreeChips = "player_interaction/5";

// The card of the first player on the lobby's wall.
class SocialCard : public CardTest {
protected:
    void SetUp() override {
        CardTest::SetUp();
        other = play.server.account(LandProtocol::getInstance()->getPlayerInfo().at(0).getPlayerID());
        // Lets a stranger see the photos too, so the tests may open that tab without being
        // friends.
        other->photoAudience = practice::PhotoAudience::Everybody;
    }
    void openStranger() {
        // The friendship is changed on the server before the tap, because the card shows what the
        // server tells it at its opening.
        play.server.user().friends.erase(other->id);
        tap("#1000/#100");
    }
    void openFriend() {
        play.server.user().friends.insert(other->id);
        tap("#1000/#100");
    }
    void refuse(const std::string& request, const std::function<void()>& step) {
        // The refusal must be waiting before the step sends its request. Afterwards the message
        // has to be confirmed, and the loading sign must be gone.
        play.server.refuseNext(request, "STR_REQUEST_REFUSED");
        step();
        answer(textOf("STR_REQUEST_REFUSED"), "bt_ok");
        EXPECT_FALSE(play.find("LoadingRound"));
    }
};

// A player may name himself and write his signature as long as he likes: the card shows their start, and its
// frames take no more than others. The three texts fill most of the longest line that is read.
TEST_F(SocialCard, ANameAndASignatureAsLongAsALineHoldsShowTheirStart) {
    constexpr std::ptrdiff_t kMegabyte = 1 << 20, kMostGrowth = 64 * kMegabyte;
    // Three texts of a quarter each leave the last quarter of the line for the other fields of the
    // reply.
    constexpr std::size_t kEach = pkg_decode::kLongestPart / 4;
    std::string name, signature;
    while (name.size() < kEach) name += "Longname";
    while (signature.size() < kEach) signature += "I play every night, and I play to win. ";
    other->name = name;
    other->signature = signature;
    other->address = name;
    // Drawn once before measuring starts, so that the memory of the lobby and of the texts built
    // above is not counted as growth.
    play.draw();
    const test::Growth growth;
    openStranger();
    // Several frames are drawn because a cost that returned with every frame would add up here.
    for (int frame = 0; frame < 10; ++frame) {
        play.draw();
        play.frame();
    }
    play.snap("social-long-texts");
    EXPECT_EQ(play.text("Txt_name"), platform::shortened(name, kLongestName));
    EXPECT_EQ(play.text("txt_signature"), platform::shortened(signature, kLongestSignature));
    EXPECT_EQ(play.text("txt_address"), platform::shortened(name, kLongestAddress));
    EXPECT_LT(play.node("txt_signature").size().height, 200);
    EXPECT_LT(growth.bytes(), kMostGrowth);
}

TEST_F(SocialCard, OnlyAnAcceptedFriendRequestDimsItsButton) {
    openStranger();
    play.snap("social-stranger");
    EXPECT_EQ(play.text("Txt_name"), other->name);
    EXPECT_FALSE(play.find(kDelete));
    EXPECT_FALSE(usable(kGift));

    refuse("add_friend", [&] { tap(kBond); });
    EXPECT_TRUE(usable(kBond));

    // While the reply is held back, the second tap must send nothing, and changing the tab must
    // still work.
    play.server.withhold("add_friend");
    tap(kBond);
    tap(kBond);
    tap("Bt_Photoes");
    EXPECT_TRUE(play.find("Panel_0/HandIcon")) << "a page that comes meanwhile is shown";
    play.server.release("add_friend");
    tap("Bt_Info");
    // One request was refused and one came from the two taps.
    EXPECT_EQ(sent("add_friend"), 2u);
    EXPECT_FALSE(dynamic_cast<platform::Widget&>(play.node(kBond)).isBright());
}

TEST_F(SocialCard, AtTheFriendLimitTheShopIsOffered) {
    LandProtocol* land = LandProtocol::getInstance();
    land->sendGetFriendList(1, 1, FriendListKind::NewPhotos);
    // The limit is 0 until the friend list has arrived, and setting the number of friends to it
    // any earlier would prove nothing.
    play.until([&] { return land->getFriendMaxNumber() > 0; }, "the friend limit");
    land->setFriendNumber(land->getFriendMaxNumber());
    openStranger();
    tap(kBond);
    answer(textOf("STR_FRIEND_LIMIT"));
    EXPECT_TRUE(play.find("ShopLayer"));
    // The client compares the numbers itself, so the server is never asked.
    EXPECT_EQ(sent("add_friend"), 0u);
}

TEST_F(SocialCard, FreeChipsAreOfferedUntilTheyWereReallyGiven) {
    openFriend();
    play.snap("social-friend");
    refuse(kFreeChips, [&] { tap(kGift); });
    // A reply can arrive without an error and still say that nothing was given. The button must
    // stay usable after that, as after the refusal before it; the third request is the one that
    // succeeds.
    answerNext(kFreeChips, R"({"func":5,"success":false})");
    tap(kGift);
    tap(kGift);
    EXPECT_EQ(sent(kFreeChips), 3u);
    EXPECT_EQ(lastSent(kFreeChips)["chip"], 1000);
    EXPECT_TRUE(play.server.user().giftedToday.contains(other->id));
    EXPECT_FALSE(usable(kGift));
    tap("Diban/close");
    openFriend();
    EXPECT_FALSE(usable(kGift));
}

TEST_F(SocialCard, AGiftWhoseAnswerAnotherTabOvertookIsLookedUpAgain) {
    openFriend();
    // Not waiting here leaves the answer on its way when the tab changes.
    play.tap(kGift);
    tap("Bt_Photoes");
    tap("Bt_Info");
    EXPECT_FALSE(play.find("LoadingRound"));
    EXPECT_FALSE(dynamic_cast<platform::Widget&>(play.node(kGift)).isBright());
}

TEST_F(SocialCard, AFriendsNewPhotoOpensTheCardOnItsPhotos) {
    other->photos.back().isNew = true;
    play.server.user().friends = {other->id};
    // The friend and the new photo were set after the lobby had opened, so it is entered again
    // before its list is used.
    tap("MainScene_shezhi");
    screens().ChangeSceneById(SceneId::Lobby);
    play.settle();
    play.drag("activity_list", {0, 170});
    play.settle();
    play.tapAt(
        dynamic_cast<platform::ListView&>(play.node("activity_list")).items().back()->boxInWorld().center());
    play.settle();
    play.snap("social-photos");
    EXPECT_TRUE(play.find("Photoes/newFlag"));
    // The card opened straight on the photos, so the info page was not asked for until its tab is
    // tapped.
    EXPECT_EQ(sent(kInfo), 0u);
    tap("Bt_Info");
    EXPECT_TRUE(play.find(kDelete));
}

TEST_F(SocialCard, AFriendBecomesAStrangerOnlyWhenTheDeletionSucceeds) {
    openFriend();
    // The first deletion is answered with a failure and changes nothing; the second one reaches
    // the practice server and succeeds.
    answerNext("del_friend", R"({"success":false})");
    for (const bool deleted : {false, true}) {
        tap(kDelete);
        answer(textOf("STR_FRIEND_DEL"));
        EXPECT_FALSE(play.find("LoadingRound"));
        EXPECT_EQ(play.find(kDelete) == nullptr, deleted);
        EXPECT_EQ(usable(kGift), !deleted);
    }
    // The same button now asks for friendship again, as for any stranger.
    tap(kBond);
    EXPECT_EQ(lastSent("add_friend")["frdID"], other->id);

    play.snap("social-stranger-again");
    std::vector<std::string> likeIcons;
    for (const platform::Node* child : play.node("Ineormation/Panel").children()) {
        if (child->name() == "friends_zan")
            likeIcons.push_back(dynamic_cast<const platform::Widget&>(*child).picture());
    }
    ASSERT_GE(likeIcons.size(), 2u) << "each look adds its icons over the earlier ones";
    // The last two icons belong to the newest look at the page, so they are counted from the end.
    EXPECT_EQ(likeIcons.end()[-2], "Png/FriendScene/Friends_zan01.png");
    EXPECT_EQ(likeIcons.back(), "Png/FriendScene/Friends_zan02.png");
}

TEST_F(SocialCard, TheTrueEyeWorksAlsoWhileTheCardCloses) {
    // With an item in hand the tap sends a request instead of offering the shop.
    play.server.user().items[practice::catalogue::kTrueEye] = 1;
    openFriend();
    tap("Bt_Statistics");
    play.tap("Diban/close");
    play.tap("Button_Chakan");
    play.settle();
    EXPECT_EQ(sent("player_interaction/7"), 1u);
}

TEST_F(SocialCard, FollowingNeedsATableAndPermissionAndLeadsThere) {
    const std::string room = std::to_string(open(callersAt({2, 4})));
    const auto openWith = [&](const std::string& fields) {
        // Replaces the next info reply, so it has to come before the card is opened.
        answerNext(kInfo, R"({"func":1,"name":"Ann","isFrd":true,"big":10000000001,)" + fields + "}");
        openFriend();
    };
    // Following is off when followFlag is 0 although there is a room, and when the room is 0.
    // Below, a room without any followFlag is enough.
    for (const std::string& fields : {R"("followFlag":0,"roomid":)" + room, std::string(R"("roomid":0)")}) {
        openWith(fields);
        EXPECT_FALSE(usable(kBond)) << fields;
        tap("Diban/close");
    }
    openWith(R"("roomid":)" + room);
    tap(kBond);
    // The small blind is half of the big one, rounded down: 10000000001 / 2 = 5000000000. Both
    // numbers are too large for 32 bits.
    answer("Ann is playing with blinds of 5000000000/10000000001.");
    play.waitScreen(SceneId::HoldemTable);
    EXPECT_EQ(play.server.userRoom(), roomId);
}

TEST_F(SocialCard, TheHeadCanBeReportedButNotBlocked) {
    openStranger();
    tap("spr_touxiang");
    play.snap("social-report");
    // The button for blocking is off on the card in the lobby; reporting uses the second one.
    EXPECT_FALSE(usable("OnlyReportLayer/Image1/Button"));
    tap("Image2/Button");
    answer(textOf("STR_PLAYER_INF_REPORT"));
    EXPECT_TRUE(play.server.user().reportedHeads.contains(other->id));
    EXPECT_FALSE(usable("Image2/Button"));
}

TEST_F(SocialCard, ACommentMakesTheInfoPageAskAgain) {
    openFriend();
    const int comments = std::stoi(play.text("bmp_comment"));
    tap("Bt_Photoes");
    tap("Panel_0");
    play.tap("ImgNode/TextField");
    play.type("Lovely\n");
    play.settle();
    tap("Bt_fanhui");
    // The page was loaded a moment ago, so the higher number proves that it was asked for again
    // after the comment.
    tap("Bt_Info");
    EXPECT_EQ(play.text("bmp_comment"), std::to_string(comments + 1));
}

}  // namespace
