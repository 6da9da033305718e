/*
 * Drives the friends screen and the player search by touch and compares what is drawn with what
 * the server was asked for. The helpers of Friends read the screen back: cells() flattens the
 * pages, and names() and marked() build on it. Search adds scripted answers and the list of the
 * pages requested. Several tests withhold a reply, go on playing and then release it, so that a
 * late answer meets a screen that has changed in a known way.
 */
#include "Classes/Client/LandProtocol.h"
#include "Classes/Public/Screen/Busy.h"
#include "Platform/Widgets/PageView.h"
#include "Platform/Widgets/TextField.h"
#include "Tests/Play/Lobby/Steps.h"
#include "Tests/Play/Shop/LobbyVisit.h"

using namespace platform;
using testing::ElementsAre;

namespace {

constexpr int kFirstComputer = 101;

class Friends : public LobbyVisit {
protected:
    void SetUp() override { play.loginAsGuest(); }

    // Makes the friends exactly 101, 102 and so on: a count of 3 ends at 103. It changes the
    // server alone, so an open screen learns of it with its next request.
    void haveFriends(int count) {
        server.user().friends.clear();
        for (int i = 0; i < count; ++i) server.user().friends.insert(kFirstComputer + i);
    }
    void open() { tap("MainScene_haoyou"); }

    // Of the first of three friends; his card stays open.
    void beginSlowDeletion() {
        haveFriends(3);
        open();
        tap("#1000");
        // Set before the tap, so the reply cannot come until the test releases it.
        server.withhold("del_friend");
        tap("bt_shanchu");
        play.answerBox(textOf("STR_FRIEND_DEL"), "bt_yes");
    }

    PageView& pages() { return widget<PageView>("PageView"); }
    // Turns one page: on a width of 1000 the finger moves 450 to the left for the next page, or to
    // the right with +1 for the one before.
    void swipe(float direction = -1) {
        play.drag("PageView", {direction * pages().size().width * 0.45f, 0});
        settle();
    }

    // The nodes belong to the screen and may go when the list is rebuilt, so names() and marked()
    // collect them anew on each call.
    std::vector<const Node*> cells() {
        std::vector<const Node*> all;
        for (const auto& page : pages().items()) {
            for (const auto& cell : page->children()) all.push_back(cell);
        }
        return all;
    }
    std::vector<std::string> names() {
        std::vector<std::string> all;
        for (const Node* cell : cells()) all.push_back(cell->find("friNameTxt")->shownText());
        return all;
    }
    long marked(const std::string& picture) {
        return std::ranges::count_if(cells(), [&](const Node* cell) {
            return cell->find<Widget>("friStuatsSpr")->picture() == picture;
        });
    }
    // Gives "<>" between the ends, one sign at either end, and nothing where a single page holds
    // all the heads.
    std::string arrows() {
        return std::string(play.find("fri_ArrowLeft") ? "<" : "") + (play.find("fri_ArrowRight") ? ">" : "");
    }

    void search(const std::string& word) {
        tap("bt_sousuo");
        widget<TextField>("tf_search").setText("");
        play.type(word);
        play.back();  // closes the keyboard
        settle();
    }
};

class Search : public Friends {
protected:
    // The next search finds `total` players and brings those from `first` on.
    void answerWith(int first, int count, int total) {
        Json::Value result = *json::parse(R"({"success": true, "max": 500, "func": "find_friend"})");
        result["total"] = total;
        // Ids and names run on from `first`, so answers in sequence do not overlap: answerWith(96,
        // 96, 220) brings Player96 to Player191 with ids 5096 to 5191. The total may exceed what
        // is brought, which tells the client that there is more.
        for (int i = 0; i < count; ++i) {
            result["frd"][i]["idBgt"] = 5000 + first + i;
            result["frd"][i]["PlayerName"] = "Player" + std::to_string(first + i);
        }
        server.answerNext("find_friend", result);
    }
    // In the order of asking, with repeats, since the start of the test.
    std::vector<int> pagesAskedFor() {
        std::vector<int> asked;
        for (const auto& request : server.received("find_friend"))
            asked.push_back(request.body["page"].asInt());
        return asked;
    }
};

TEST_F(Friends, HeadsAreDrawnTwoPagesAtATimeWithArrowsToMatch) {
    haveFriends(30);
    server.account(kFirstComputer)->name = std::string(16, 'W');
    open();
    play.snap("friends");
    EXPECT_THAT(play.text("fri_friendNumber"), testing::StartsWith("30/"));
    // Twelve heads fill a page, so two pages are drawn of the three that 30 friends need; the
    // first swipe brings the last six.
    EXPECT_EQ(names().size(), 24u);
    EXPECT_EQ(arrows(), ">");

    swipe();
    EXPECT_EQ(names().size(), 30u);
    EXPECT_EQ(arrows(), "<>");
    swipe();
    EXPECT_EQ(pages().itemCount(), 3);
    EXPECT_EQ(arrows(), "<");

    tap("bt_touxiang");
    EXPECT_EQ(pages().currentPage(), 0);
    EXPECT_EQ(arrows(), ">");
}

TEST_F(Friends, EachTabHasItsSubtitleAndMarksAndIsAskedForOnce) {
    haveFriends(12);
    open();
    const struct {
        const char *button, *request, *subtitle, *mark;
        int marks, rows;
    } tabs[] = {
        {"bt_zaixian", "find_frd_online", "STR_FRIENDS_FRIENDS_OL", "Public/Public_Online.png", 10, 100},
        {"bt_huoyue", "find_frd_login", "STR_FRIENDS_FRIENDS_ACTIVE",
         "Png/FriendScene/Friends_huoyuetishi.png", 10, 100},
        {"bt_touxiang", "find_frd_img", "STR_FRIENDS_FRIENDS_UPDATE",
         "Png/FriendScene/Friends_zhaopiangengxing.png", 6, 200}};
    // In the second round the same lists must appear without another request. For bt_touxiang even
    // the first tap sends none, since opening the screen has asked for that list.
    for (int round = 0; round < 2; ++round) {
        for (const auto& tab : tabs) {
            SCOPED_TRACE(tab.button);
            tap(tab.button);
            EXPECT_EQ(play.text("fri_tip_txt"), textOf(tab.subtitle));
            EXPECT_EQ(marked(tab.mark), tab.marks);
            EXPECT_EQ(arrows(), "");
            ASSERT_EQ(sent(tab.request), 1u);
            EXPECT_EQ(server.received(tab.request)[0].body["rows"], tab.rows);
        }
    }
}

TEST_F(Friends, ADeletedFriendLeavesEveryTabAndARefusedDeletionNone) {
    haveFriends(3);
    open();
    tap("bt_zaixian");
    tap("#1001");
    play.snap("friends-card");
    // Scripts one refusal only; the second attempt below reaches the server's own handling and
    // succeeds.
    answerNext("del_friend", R"({"success": false, "delID": 102})");
    tap("bt_shanchu");
    play.answerBox(textOf("STR_FRIEND_DEL"), "bt_yes");
    EXPECT_EQ(names().size(), 3u);

    tap("bt_shanchu");
    play.answerBox(textOf("STR_FRIEND_DEL"), "bt_yes");
    settle();
    EXPECT_FALSE(play.find("bt_shanchu"));
    EXPECT_THAT(names(), ElementsAre("Bot Fox", "Bot Tiger"));
    EXPECT_THAT(play.text("fri_friendNumber"), testing::StartsWith("2/"));
    tap("bt_touxiang");
    // The first request came with open(). The second shows that a deletion discards the lists kept
    // for the other tabs.
    EXPECT_EQ(sent("find_frd_img"), 2u);
}

TEST_F(Friends, ALateDeletionTakesTheDeletedFriendAndNotTheOneTappedSince) {
    beginSlowDeletion();
    tap("close");
    tap("#1001");
    ASSERT_EQ(play.text("Txt_name"), "Bot Tiger");
    // The question was answered for the first friend, but the second one's card is open by now. A
    // client that removed whoever is on display would take Bot Tiger.
    server.release("del_friend");
    settle();
    EXPECT_THAT(names(), ElementsAre("Bot Tiger", "Bot Panda"));
}

TEST_F(Friends, TheQuestionOnAClosedCardIsNotPutAboutTheNextFriend) {
    beginSlowDeletion();
    // Puts the question up a second time while the first deletion is still pending, so the reply
    // finds it open.
    tap("bt_shanchu");
    ASSERT_TRUE(play.find("bt_yes"));
    server.release("del_friend");
    settle();
    // With Bot Fox gone the heads have moved up, and the first place is Bot Tiger's.
    tap("#1000");
    ASSERT_EQ(play.text("Txt_name"), "Bot Tiger");
    EXPECT_FALSE(play.find("bt_yes"));
}

TEST_F(Friends, AnEmptyListSaysSoAndIsAskedForAgain) {
    haveFriends(0);
    open();
    play.snap("friends-none");
    EXPECT_TRUE(play.find("txt_noFriTip"));
    // The friend is added after the empty list has arrived. Unlike a list with heads in it, an
    // empty one must not be kept, or the tap below would show nobody.
    haveFriends(1);
    tap("bt_touxiang");
    EXPECT_FALSE(play.find("txt_noFriTip"));
    EXPECT_THAT(names(), ElementsAre("Bot Fox"));
}

TEST_F(Friends, ALateReplyOrARefusalLeavesTheScreenUsable) {
    server.withhold("find_frd_img");
    open();
    EXPECT_TRUE(play.find(kSpinnerName));
    tap("bt_fanhui");
    // The reply arrives when the screen that asked for it has been left; opening the screen again
    // must still show all six friends.
    server.release("find_frd_img");
    settle();
    open();
    EXPECT_EQ(names().size(), 6u);

    server.refuseNext("find_frd_online", "STR_REQUEST_REFUSED");
    tap("bt_zaixian");
    play.answerBox(textOf("STR_REQUEST_REFUSED"));
    EXPECT_TRUE(names().empty());
    // A refusal must not count as an answer: the second tap on the same tab asks again and gets
    // the list.
    tap("bt_zaixian");
    EXPECT_EQ(names().size(), 6u);
    EXPECT_FALSE(play.find(kSpinnerName));
}

TEST_F(Search, OnlyFourToSixteenLettersAndDigitsAreSearchedFor) {
    open();
    // Three and seventeen letters lie just outside the range; "Lion" and sixteen letters below lie
    // just inside. "ééé" is three letters but six bytes in UTF-8, so a check that counted bytes
    // would let it pass.
    const std::pair<std::string, const char*> refused[] = {{"", "STR_PLAYERSEARCH_SHORT"},
                                                           {"abc", "STR_PLAYERSEARCH_SHORT"},
                                                           {"ééé", "STR_PLAYERSEARCH_SHORT"},
                                                           {std::string(17, 'a'), "STR_PLAYERSEARCH_LONG"},
                                                           {"ab-cd", "STR_PERSONAL_NAME_ILLEGAL"}};
    for (const auto& [word, key] : refused) {
        search(word);
        play.answerBox(textOf(key));
    }
    EXPECT_EQ(sent("find_friend"), 0u);
    // Refused words are tracked as searches too, although no request goes out for them.
    EXPECT_EQ(tracked(play, "searchplayer"), std::ssize(refused));

    search("Lion");
    EXPECT_TRUE(isRunningScreen(SceneId::FriendSearch));
    EXPECT_THAT(names(), ElementsAre("Bot Lion"));
    search(std::string(16, 'a'));
    EXPECT_TRUE(names().empty());
    search("botfox");
    EXPECT_THAT(names(), ElementsAre("Bot Fox"));
    play.snap("search");
    EXPECT_EQ(play.text("fri_tip_txt"), formatText("STR_FRIENDS_FRIENDS_SEARCH", 1, 500));

    tap("bt_fanhui");
    EXPECT_TRUE(isRunningScreen(SceneId::Friends));
}

TEST_F(Search, AStrangerWhoIsFoundCanBeAskedForFriendship) {
    open();
    search("Otter");
    tap("head");
    tap("bt_gengsui");
    ASSERT_EQ(sent("add_friend"), 1u);
    // Turns the id that was sent back into an account, to show that the request names the player
    // whose card was open.
    EXPECT_EQ(server.account(server.received("add_friend")[0].body["frdID"].asInt())->name, "Bot Otter");
    EXPECT_FALSE(play.find(kSpinnerName));
    EXPECT_FALSE(widget<Widget>("bt_gengsui").isBright());
}

TEST_F(Search, ADeletedFriendsCardStaysOpenAsAStrangersAndTheSearchGoesOn) {
    open();
    search("botfox");
    tap("head");
    tap("bt_shanchu");
    play.answerBox(textOf("STR_FRIEND_DEL"), "bt_yes");
    play.snap("search-card");
    EXPECT_EQ(play.text("Txt_name"), "Bot Fox");
    EXPECT_FALSE(play.find("bt_shanchu"));
    tap("Diban/close");
    search("Lion");
    EXPECT_THAT(names(), ElementsAre("Bot Lion"));
    // Back on the friends screen, whose list was loaded before the deletion, he must be missing as
    // well.
    tap("bt_fanhui");
    EXPECT_THAT(names(), testing::Not(testing::Contains("Bot Fox")));
}

TEST_F(Search, ASlowPageThatWasAskedForTwiceIsShownOnce) {
    open();
    answerWith(0, 96, 400);
    search("Player");
    // 24 heads are drawn at first and 24 more with each swipe, so three swipes show all 96 and the
    // fourth asks for page 2.
    for (int i = 0; i < 3; ++i) swipe();
    server.withhold("find_friend");
    swipe();
    // The error makes the client give up waiting, so the next swipe asks for page 2 again while
    // the first request is still open.
    server.push("game_error", *json::parse(R"({"code": "STR_REQUEST_REFUSED"})"));
    play.answerBox(textOf("STR_REQUEST_REFUSED"));
    swipe();
    ASSERT_THAT(pagesAskedFor(), ElementsAre(1, 2, 2));
    for (int reply = 0; reply < 2; ++reply) answerWith(96, 96, 400);
    server.release("find_friend");
    settle();
    // Both replies bring the same 96 players: 96 + 96 makes 192, where adding each reply would
    // make 288.
    EXPECT_EQ(LandProtocol::getInstance()->getSearchPlayerList().size(), 192u);
}

TEST_F(Search, EachPageOfResultsIsAskedForOnce) {
    open();
    answerWith(0, 96, 220);
    search("Player");
    for (int i = 0; i < 3; ++i) swipe();
    EXPECT_EQ(names().size(), 96u);
    swipe(+1);
    EXPECT_THAT(pagesAskedFor(), ElementsAre(1));

    server.withhold("find_friend");
    answerWith(96, 96, 220);
    // Swiping on while the reply is pending must not repeat the request.
    for (int i = 0; i < 3; ++i) swipe();
    server.release("find_friend");
    settle();
    EXPECT_THAT(pagesAskedFor(), ElementsAre(1, 2));

    answerWith(192, 8, 220);  // fewer than the total promised
    // 200 heads make 17 pages, and thirteen swipes from the sixth run past the last. Still no
    // fourth page may be asked for, although 20 of the promised 220 never came.
    for (int i = 0; i < 13; ++i) swipe();
    EXPECT_THAT(pagesAskedFor(), ElementsAre(1, 2, 3));
    EXPECT_EQ(arrows(), "<");
    const auto all = names();
    EXPECT_EQ(all.size(), 200u);
    // A set drops duplicates, so an equal size means that nobody is listed twice.
    EXPECT_EQ(std::set(all.begin(), all.end()).size(), 200u);
    EXPECT_EQ(tracked(play, "searchplayer"), 1);
}

TEST_F(Search, TheAnswerToAnAbandonedSearchOrARefusalDoesNoHarm) {
    open();
    server.withhold("find_friend");
    search("Panda");
    tap("bt_fanhui");
    search("Tiger");
    // The answer for Panda comes too, but that search was left, so only Tiger's result may be
    // shown.
    server.release("find_friend");
    settle();
    EXPECT_THAT(names(), ElementsAre("Bot Tiger"));

    server.refuseNext("find_friend", "STR_REQUEST_REFUSED");
    search("Koala");
    play.answerBox(textOf("STR_REQUEST_REFUSED"));
    // The same word once more: a refused search must not be remembered as done.
    search("Koala");
    EXPECT_THAT(names(), ElementsAre("Bot Koala"));
}

}  // namespace
