/*
 * Plays the lobby and what lies on it: the purse, the buttons, the offers, the quick phrases, the
 * wall of player heads and the news list. Many tests change the account on the practice server,
 * then leave the lobby and return, because a later entry is what fetches fresh data. Replies are
 * withheld to look at the state while a request is out, and released to see it end. Tests about
 * player cards put in a noting card before the login and read its list of calls.
 */
#include "Classes/Client/LandProtocol.h"
#include "Classes/Client/UserInfo.h"
#include "Classes/Engine/TextSystem/XmlText.h"
#include "Classes/Public/Screen/PlayerCard.h"
#include "Classes/TableComponents/Chat/QuickChat.h"
#include "Platform/Scene/Stage.h"
#include "Platform/Storage/Preferences.h"
#include "Platform/Widgets/ListView.h"
#include "Tests/Play/Lobby/Steps.h"

using namespace platform;
using testing::ElementsAre;

namespace {

constexpr const char* kChips = "MainScene_choumashu";

// Notes what the lobby asks of a player card.
struct NotingCard : Node, PlayerCard {
    // Shared by all noting cards, since the tests have no hold on the card the lobby makes.
    // Entries stay until a test takes them out.
    static inline std::vector<std::string> calls;

    void setmParentID(SceneId id) override {
        calls.push_back("for screen " + std::to_string(static_cast<int>(id)));
    }
    void ShowLayer(int playerId, Page page) override {
        calls.push_back((page == Page::Info ? "info of " : "photos of ") + std::to_string(playerId));
    }
    // These two do nothing, so the list holds only which screen a card is for and what it shows.
    void forward(const localMessage&) override {}
    void close() override {}
};

// Call this before the login, so that the maker is in place when the lobby wants its card.
void useNotingCards() {
    PlayerCard::setMaker([] { return make<NotingCard>(); });
}

// Needs the settings button within reach. When an offer covers the lobby's buttons, change the
// screen by its id instead.
void leaveAndReturn(Play& play) {
    play.tap("MainScene_shezhi");
    play.waitScreen(SceneId::Settings);
    play.settle();
    screens().ChangeSceneById(SceneId::Lobby);
    play.settle();
}

// Starts from the login screen. The chips are lowered before the tap so that the first data the
// client gets already shows a purse poor enough for the free chips.
void logInBroke(Play& play) {
    play.server.user().chips = 100;
    play.tap("login_bt_gl");
    play.waitScreen(SceneId::Lobby);
    play.settle();
}

TEST(Lobby, OnlyALaterEntryAsksForFreshDataAndHidesUntilItComes) {
    Play play;
    play.loginAsGuest();
    play.sleep(8);
    play.snap("lobby");
    EXPECT_EQ(play.text(kChips), "50,000");
    // The first entry lives on what the login brought, so no refresh may have been asked for yet.
    EXPECT_TRUE(play.server.received("player_new_data").empty());

    // A sum far beyond 32 bits, to show that the chips keep their full value from the server to
    // the label. The 120 mails do the same for a badge of three digits.
    play.server.user().chips = 9'876'543'210'123;
    play.server.user().mail.assign(120, {});
    play.server.withhold("player_new_data");
    leaveAndReturn(play);
    // While the refresh is out, the buttons are gone and the spinner stands in for them, so old
    // numbers cannot be taken for new ones.
    EXPECT_EQ(play.find("playPanel"), nullptr);
    EXPECT_NE(play.find("LoadingRound"), nullptr);

    play.server.release("player_new_data");
    play.settle();
    play.snap("lobby-rich");
    EXPECT_EQ(play.server.received("player_new_data").size(), 1u);
    EXPECT_EQ(play.find("LoadingRound"), nullptr);
    EXPECT_EQ(play.text(kChips), "9,876,543,210,123");
    EXPECT_EQ(play.text("ms_tx_msg"), "120");

    play.server.user().mail.clear();
    leaveAndReturn(play);
    // Without mail the badge is gone altogether; it does not show a 0.
    EXPECT_EQ(play.find("ms_tx_msg"), nullptr);
}

TEST(Lobby, ARefusedRefreshShowsTheDataHeld) {
    Play play;
    play.loginAsGuest();
    play.server.refuseNext("player_new_data", "STR_REQUEST_REFUSED");
    leaveAndReturn(play);
    play.answerBox(textOf("STR_REQUEST_REFUSED"));
    EXPECT_EQ(play.text(kChips), "50,000");
    // The refusal must also give the buttons back, so one of them is used here.
    play.tap("MainScene_huanzhuo");
    play.waitScreen(SceneId::RoomList);
}

TEST(Lobby, EachButtonLeadsToItsScreen) {
    Play play;
    play.loginAsGuest();
    // These two hand over to the system and leave the lobby in place, so no return is needed
    // between them.
    play.tap("MainScene_fans");
    play.tap("MainScene_share");
    EXPECT_EQ(play.java().record().openedUrls.size(), 1u);
    EXPECT_EQ(play.java().record().shares.size(), 1u);

    for (const auto& [button, screen] : {std::pair{"MainScene_haoyou", SceneId::Friends},
                                         {"MainScene_youjian", SceneId::Mailbox},
                                         {"MainScene_paihangbang", SceneId::Rankings},
                                         {"MainScene_wanjia", SceneId::Profile}}) {
        play.tap(button);
        play.waitScreen(screen);
        play.settle();
        screens().ChangeSceneById(SceneId::Lobby);
        play.settle();
    }
}

TEST(Lobby, TheAwardComesBeforeTheFreeChipsAndNoRatingPromptOpens) {
    // Stored before Play is built, with the same count of games the rating test uses, so that a
    // prompt could be due here.
    preferences::setInt("Games", 50);
    Play play;
    reachLogin(play);
    play.server.user().loginAwardWaits = true;
    logInBroke(play);
    EXPECT_EQ(play.find("showAlms"), nullptr);
    play.tap("day1");
    play.settle();
    EXPECT_EQ(play.find("showAlms"), nullptr);
    // Whatever the award paid, the purse is put back to 100, so the free chips are still due when
    // the award closes.
    play.server.user().chips = 100;
    play.tapAt({20, 20});  // beside the award's message
    play.settle();
    play.tap("lgAd_btBack");
    play.settle();
    play.snap("free-chips");
    EXPECT_EQ(play.find("bt_yes"), nullptr);

    play.tap("showAlms/Button");
    play.settle();
    EXPECT_EQ(play.server.received("player_alms").size(), 1u);
    // 100 chips and the gift of 4,000 make 4,100.
    EXPECT_EQ(play.text(kChips), "4,100");
    EXPECT_EQ(play.find("netMaskLayer"), nullptr);
    EXPECT_EQ(play.find("showAlms"), nullptr);
}

TEST(Lobby, RefusedFreeChipsLeaveThePurseAlone) {
    Play play;
    reachLogin(play);
    logInBroke(play);
    // The reply arrives in good order but says no, so the mask must go while the purse stays at
    // 100.
    play.server.answerNext("player_alms", *json::parse(R"({"success": false})"));
    play.tap("showAlms/Button");
    play.settle();
    EXPECT_EQ(play.text(kChips), "100");
    EXPECT_EQ(play.find("netMaskLayer"), nullptr);
}

TEST(Lobby, FreeChipsAskedForDuringARefreshReachThePurse) {
    Play play;
    reachLogin(play);
    logInBroke(play);
    play.server.withhold("player_new_data");
    screens().ChangeSceneById(SceneId::Settings);  // the offer covers the lobby's buttons
    play.settle();
    screens().ChangeSceneById(SceneId::Lobby);
    play.settle();
    ASSERT_NE(play.find("LoadingRound"), nullptr);
    // The refresh is still held back, so the offer is brought up by setting its flag directly.
    UserInfo::getInstance()->setIsObtainAlms(true);
    play.settle();

    play.server.withhold("player_alms");
    play.tap("showAlms/Button");
    play.settle();
    EXPECT_EQ(play.node("netMaskLayer").z(), 4);
    // The refresh is let go first and still carries 100 chips. It must not lift the mask that
    // belongs to the free chips; only their own reply does that and brings 4,100.
    play.server.release("player_new_data");
    play.settle();
    EXPECT_EQ(play.text(kChips), "100");
    EXPECT_NE(play.find("netMaskLayer"), nullptr) << "the request is still out";
    play.server.release("player_alms");
    play.settle();
    EXPECT_EQ(play.text(kChips), "4,100");
    EXPECT_EQ(play.find("netMaskLayer"), nullptr);
}

TEST(Lobby, ARatingIsAskedForOnceAndRewarded) {
    Play play;
    play.loginAsGuest();
    play.server.user().tallies[practice::Tally::HandsPlayed] = 50;
    // The count is raised on the server and in the client, so both agree when the return to the
    // lobby refreshes the data.
    UserInfo::getInstance()->setGames(50);
    leaveAndReturn(play);
    play.answerBox(textOf("STR_EVALUATION_TEXT"), "bt_yes");
    play.settle();
    EXPECT_THAT(play.java().record().commands, testing::Contains(java::Command::OpenStorePage));
    EXPECT_TRUE(play.server.user().hasRatingAward);
    EXPECT_TRUE(preferences::getBool("GooglePlayCommentAward"));
    leaveAndReturn(play);
    // The award is now recorded on both sides, so a further return must not ask again.
    EXPECT_EQ(play.find("bt_yes"), nullptr);
}

TEST(Lobby, DefaultPhrasesNeverReplaceThePlayersOwn) {
    Play play;
    play.loginAsGuest();
    XmlText* store = XmlText::getInstance();
    // The store works on a loaded copy: load, change, then save, or the lobby would not find the
    // phrases in the file. It is loaded again below to see what the lobby wrote.
    store->loadXmlFileFromWriteDir(quick_chat::kStore);
    store->setValueForKeyFromWriteDir("QuickChat_0", "Mine");
    store->setValueForKeyFromWriteDir("QuickChat_1", "");
    store->saveFileFromWriteDir();
    leaveAndReturn(play);

    store->loadXmlFileFromWriteDir(quick_chat::kStore);
    EXPECT_EQ(store->getStringFromWriteDir("QuickChat_0"), "Mine");
    EXPECT_EQ(store->getStringFromWriteDir("QuickChat_1"), quick_chat::kBlank);
    // Keys count from 0 and the default texts from 1, so QuickChat_9 takes default number 10.
    EXPECT_EQ(store->getStringFromWriteDir("QuickChat_9"),
              textOf("STR_INFORMATION_QUICKCHAT_WORDS_DEFAULT_10"));
}

TEST(Wall, ATabIsFetchedOnceAndLocksTheOthersMeanwhile) {
    Play play;
    play.loginAsGuest();
    play.tap("MainScene_Arrow");
    play.settle();
    EXPECT_NEAR(play.node("left_pople_panel").boxInWorld().left(), 0, 0.5);

    play.server.withhold("player_address");
    play.tap("MainScene_fujin");
    // Tapped while the first tab is still being fetched, so this must send nothing. The tab
    // answers again once the reply is in.
    play.tap("MainScene_huoyue");
    play.settle();
    EXPECT_TRUE(play.server.received("player_alive").empty());
    play.server.release("player_address");
    play.settle();
    play.sleep(2);
    play.snap("wall");
    // The heads of the fetched tab hang under #1001, and those of the tab shown before, #1000,
    // must be gone.
    EXPECT_NE(play.find("#1001/#100"), nullptr);
    EXPECT_EQ(play.find("#1000"), nullptr);

    play.server.refuseNext("player_alive", "STR_REQUEST_REFUSED");
    play.tap("MainScene_huoyue");
    play.answerBox(textOf("STR_REQUEST_REFUSED"));
    // A refusal must unlock the tabs too. Going back to the tab fetched earlier then uses the data
    // held, so the count of its requests stays at 1.
    play.tap("MainScene_tuijian");
    EXPECT_NE(play.find("#1000"), nullptr);
    play.tap("MainScene_fujin");
    play.settle();
    EXPECT_EQ(play.server.received("player_address").size(), 1u);
}

TEST(Wall, AClosedWallShowsItsSpinnerOnScreen) {
    Play play;
    play.loginAsGuest();
    play.server.withhold("player_address");
    play.tap("MainScene_fujin");
    play.settle();
    play.snap("wall-busy");
    // The closed wall lies mostly off the left edge, so a spinner in the middle of the whole panel
    // would not be seen.
    EXPECT_GT(play.centerOf("left_pople_panel/LoadingRound").x, 100);
}

// More heads than the open wall has room for; the closed wall shows only its right end.
class WallLook : public testing::TestWithParam<Size> {
protected:
    static bool encloses(const Rect& outer, const Rect& inner) {
        // Two opposite corners inside are enough, as the boxes have upright sides.
        return outer.contains(inner.origin) && outer.contains({inner.right(), inner.top()});
    }

    // Every head that is drawn lies whole on the screen and on the wall's plate.
    static void expectWholeHeads(Play& play, const std::string& when, int least) {
        const Rect screen{{}, visibleSize()};
        const Rect plate = play.node("wallFrame").boxInWorld();
        int shown = 0;
        for (const Ref<Node>& head : play.node("#1000").children()) {
            // Heads that are not drawn may lie anywhere. The minimum checked at the end keeps the
            // test from passing with too few heads shown.
            if (!head->isVisibleInTree()) continue;
            ++shown;
            for (const Ref<Node>& picture : head->children()) {
                const Rect box = picture->boxInWorld();
                EXPECT_TRUE(encloses(screen, box))
                    << when << ": head " << head->tag() << " at " << box.left();
                EXPECT_TRUE(encloses(plate, box)) << when << ": head " << head->tag() << " at " << box.left();
            }
        }
        EXPECT_GE(shown, least) << when;
    }
};

// Gives names such as 1280x960. The sizes are cut to whole numbers because a test name may not
// hold a dot.
std::string nameOf(const testing::TestParamInfo<Size>& info) {
    return std::to_string(static_cast<int>(info.param.width)) + "x" +
           std::to_string(static_cast<int>(info.param.height));
}

TEST_P(WallLook, EveryHeadShowsWholeOnTheWall) {
    Play play(1, GetParam());
    play.loginAsGuest();
    // The open wall must show at least 28 heads, so there have to be more players than that for
    // its edge to be put to the test.
    ASSERT_GT(LandProtocol::getInstance()->getPlayerInfo().size(), 28u);
    play.sleep(1);
    play.snap("wall-closed-" + nameOf({GetParam(), 0}));
    expectWholeHeads(play, "closed", 12);

    play.tap("MainScene_Arrow");
    // Catches the wall on its way. How many heads show at this moment is left open, hence the
    // minimum of 0, but none may be cut.
    play.sleep(0.25);
    expectWholeHeads(play, "opening", 0);
    play.settle();
    play.snap("wall-open-" + nameOf({GetParam(), 0}));
    expectWholeHeads(play, "open", 28);
    EXPECT_GE(play.node("wallFrame").boxInWorld().left(), 0);
}

// The open wall leaves nothing of the quick-start disc to see or tap, and the closed wall gives it back.
TEST_P(WallLook, TheOpenWallCoversPlayNow) {
    Play play(1, GetParam());
    play.loginAsGuest();
    const Node& disc = play.node("playPanel");
    // Taken while the wall is closed, because the spot to tap is needed after the disc is covered.
    const Rect whole = disc.boxInWorld();
    play.tap("MainScene_Arrow");
    play.settle();
    EXPECT_TRUE(!disc.isVisibleInTree() || encloses(play.node("wallFrame").boxInWorld(), disc.boxInWorld()));
    play.tapAt({whole.right() - 20, whole.center().y});  // beside the caption, right of the middle
    play.settle();
    // Still in the lobby, so the tap on the covered disc started no game.
    EXPECT_TRUE(isRunningScreen(SceneId::Lobby));

    play.tap("MainScene_Arrow");
    play.settle();
    EXPECT_TRUE(disc.isVisibleInTree());
    EXPECT_EQ(disc.opacity(), kOpaque);
}

// The frames run from 4:3 (1280 by 960) to 20:9 (1600 by 720), so both a narrow and a very wide
// screen are covered.
INSTANTIATE_TEST_SUITE_P(FourFrames, WallLook,
                         testing::Values(Size{852, 480}, Size{1136, 640}, Size{1280, 960}, Size{1600, 720}),
                         nameOf);

TEST(Wall, AHeadOpensItsCardUnlessOneIsOpen) {
    Play play;
    useNotingCards();
    play.loginAsGuest();
    play.tap("#1000/#104");
    // The card for the first head is open by now, so this tap must add nothing to the list.
    play.tap("#1000/#105");
    // Heads are tagged from 100 on, so #104 is index 4, the fifth player.
    const int fifth = LandProtocol::getInstance()->getPlayerInfo().at(4).getPlayerID();
    // The exchange reads the list and leaves it empty behind it.
    EXPECT_THAT(std::exchange(NotingCard::calls, {}),
                ElementsAre("for screen 3", "info of " + std::to_string(fifth)));
}

// Left of the closed wall's first whole column lies a strip of the next one, which is not drawn.
TEST(Wall, AHeadThatIsNotDrawnOpensNoCard) {
    Play play;
    useNotingCards();
    play.loginAsGuest();
    play.sleep(0.5);
    play.tapAt({10, play.centerOf("#1000/#100").y});
    EXPECT_THAT(NotingCard::calls, testing::IsEmpty());
}

TEST(News, FriendsComeFiveAtATimeAndOpenOnTheirPhotos) {
    Play play;
    useNotingCards();
    play.loginAsGuest();
    for (std::size_t i = 0; i < 7; ++i) {
        // A reference, so the photo is added to the server's own account and not to a copy.
        practice::Account& player =
            *play.server.account(LandProtocol::getInstance()->getPlayerInfo().at(i).getPlayerID());
        player.photos.emplace_back().isNew = true;
        play.server.user().friends.insert(player.id);
    }
    // Drops friends without a new photo, the account's earlier ones included, so the friends left
    // are those the news has something to show for.
    std::erase_if(play.server.user().friends,
                  [&](int id) { return !play.server.account(id)->hasNewPhoto(); });
    leaveAndReturn(play);
    const auto& list = dynamic_cast<ListView&>(play.node("activity_list"));
    const PlayerList& friends = LandProtocol::getInstance()->getFriendUpdataData();
    constexpr int kBanners = 3;
    // With five or fewer, the first batch would hold them all and pulling would prove nothing.
    ASSERT_GT(friends.size(), 5u);
    EXPECT_EQ(list.itemCount(), kBanners + 5);

    // More pulls than the few batches need; pulling on after the last one must add no item twice,
    // which the exact count below checks.
    for (int pull = 0; pull < 8; ++pull) {
        play.drag("activity_list", {0, 170});
        play.settle();
    }
    play.snap("friends-photos");
    ASSERT_EQ(list.itemCount(), kBanners + std::ssize(friends));
    play.tapAt(list.items().back()->boxInWorld().center());
    // A friend in the news opens on the photos, where a head on the wall opens on the info page.
    EXPECT_THAT(NotingCard::calls,
                ElementsAre("for screen 8", "photos of " + std::to_string(friends.back().getPlayerID())));
}

TEST(News, ABannerOpensItsOwnActivity) {
    Play play;
    play.loginAsGuest();
    const auto& list = dynamic_cast<ListView&>(play.node("activity_list"));
    play.expectRequest("activity_details", [&] { play.tapAt(list.item(2)->boxInWorld().center()); });
    // The banner tapped is item 2, and the request must carry that banner's own activity number.
    EXPECT_EQ(play.server.received("activity_details").back().body["activityId"], 2);
}

}  // namespace
