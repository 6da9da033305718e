/*
 * Tests the player's own profile page: loading it, editing name, signature and sex, the statistics
 * tab, and binding an address to a guest account. Most tests enter the page, make an edit and
 * compare three places: the text shown, the client's user data and the practice server's user. To
 * reach states that last only a moment, they withhold a reply and release it later, or replace the
 * next reply with one of their own. Such a reply has to be arranged before the step that sends the
 * request.
 */
#include "Classes/TableComponents/Card.h"
#include "Platform/Base/Log.h"
#include "Platform/Widgets/Bars.h"
#include "Tests/Play/Profile/ProfileVisit.h"

using namespace platform;

using ProfileInfo = ProfileVisit;

TEST_F(ProfileInfo, OnlyTheBackButtonWorksUntilTheDataArrives) {
    // Held back before the page opens, so that the page stays in its loading state while the taps
    // below are tried.
    server.withhold("playerdata");
    tap("MainScene_wanjia");
    tap("btn_statistics");
    EXPECT_TRUE(play.find("LoadingRound"));
    EXPECT_FALSE(play.find("bt_headCircle"));
    EXPECT_FALSE(play.find("Sta_Win"));
    leave();

    // The held reply goes out only after the page was left, and the next visit must load as usual
    // all the same.
    server.release("playerdata");
    server.user().chips = 1234567;
    settle();
    enter();
    play.snap("info-new");
    EXPECT_FALSE(play.find("LoadingRound"));
    EXPECT_EQ(play.text("bmp_playerChip"), "1,234,567");
    EXPECT_EQ(play.text("tf_playerName"), server.user().name);
    EXPECT_EQ(play.text("bmp_picNubmer"), "0/6");

    const long before = tracked("personalmotion");
    tap("btn_statistics");
    // The tab is open already, so this second tap must not add a tracking record.
    tap("btn_statistics");
    EXPECT_EQ(tracked("personalmotion"), before + 1);
    EXPECT_TRUE(widget<Widget>("btn_statistics").isHighlighted());
    EXPECT_FALSE(play.find("bt_headCircle"));
}

TEST_F(ProfileInfo, NamesAreCheckedBeforeTheyAreSent) {
    enter();
    const std::string first = user.getName();
    // The last column is the running total of update requests, not the number for each case. Three
    // letters are too few and four are enough. Seventeen are cut to sixteen and sent, with a
    // complaint. The last name is cut to the very name already held, so the total stays at 2.
    const struct {
        std::string typed;
        const char* complaint;
        std::string kept;
        std::size_t updates;
    } cases[]{
        {"abc", "STR_PERSONAL_NAME_SHORT", first, 0},
        {"ab_cd", "STR_PERSONAL_NAME_ILLEGAL", first, 0},
        {"abcd", nullptr, "abcd", 1},
        {"abcdefghijklmnopq", "STR_PERSONAL_NAME_LONG", "abcdefghijklmnop", 2},
        {"abcdefghijklmnopz", "STR_PERSONAL_NAME_LONG", "abcdefghijklmnop", 2},
    };
    for (const auto& [typed, complaint, kept, updates] : cases) {
        SCOPED_TRACE(typed);
        play.tap("bt_playerName");
        retype("tf_playerName", typed);
        if (complaint) play.answerBox(textOf(complaint));
        EXPECT_EQ(play.text("tf_playerName"), kept);
        EXPECT_EQ(user.getName(), kept);
        EXPECT_EQ(server.user().name, kept);
        EXPECT_EQ(sent("update"), updates);
    }
}

TEST_F(ProfileInfo, TheSignatureShownIsTheOneThatWasSent) {
    enter();
    // Cut at 120 bytes, a signature keeps each character whole as it shows, or leaves it out.
    const std::string family = "👨\u200D👩\u200D👧\u200D👦";
    // Each text is longer than 120 bytes, with a character across the limit. é takes two bytes, so
    // 119 + 2 is one too many. The flag is two letters of four bytes, and only the first would fit
    // after 116. The family takes 25 bytes after 100, and the syllable three times three after
    // 117. In each case the whole character goes.
    const std::pair<std::string, std::string> cuts[]{
        {std::string(119, 'x') + "é", std::string(119, 'x')},
        {std::string(116, 'x') + "🇹🇭yy", std::string(116, 'x')},  // not a lone regional letter
        {std::string(100, 'x') + family, std::string(100, 'x')},  // not a family of three
        {std::string(117, 'x') + "\u1112\u1161\u11AB",
         std::string(117, 'x')},  // not a lone jamo of a syllable
    };
    for (const auto& [typed, kept] : cuts) {
        fillIn("tf_signature", typed);
        play.answerBox(textOf("STR_PERSONAL_SIGNATURE_LONG"));
        EXPECT_EQ(play.text("tf_signature"), kept);
        EXPECT_EQ(server.user().signature, kept);
    }

    // Chinese characters are dropped. If nothing is left of what was typed, the earlier signature
    // stays, whereas a field that was really emptied clears it.
    const std::pair<const char*, const char*> cases[]{{"Hi 你好!", "Hi !"}, {"你好", "Hi !"}, {"", ""}};
    for (const auto& [typed, kept] : cases) {
        fillIn("tf_signature", typed);
        EXPECT_EQ(play.text("tf_signature"), kept);
        EXPECT_EQ(user.getSignature(), kept);
        EXPECT_EQ(server.user().signature, kept);
    }
}

// Broken bytes in a signature are characters of their own: a letter typed after them cuts them, and keeps
// the letters before them.
TEST_F(ProfileInfo, ASignatureCutAfterBrokenBytesKeepsTheLettersBeforeThem) {
    std::string thai;
    for (int i = 0; i < 30; ++i) thai += "\u0E01";
    // Thirty Thai letters of three bytes make 90, the x's bring it to 117, the y to 118 and the
    // broken bytes to 123. The z typed later is the 124th, so the cut at 120 leaves all the
    // letters and two of the broken bytes.
    const std::string held = thai + std::string(27, 'x') + "y" + std::string(5, '\x80');
    enter();
    play.tap("tf_signature");
    // Put in directly, because the text with its broken bytes has to be in place before the one
    // letter is typed.
    widget<TextField>("tf_signature").setText(held);
    platform::Input::get().typeText("z");
    play.back();
    settle();
    play.answerBox(textOf("STR_PERSONAL_SIGNATURE_LONG"));
    const std::string kept = held.substr(0, 120);
    EXPECT_EQ(play.text("tf_signature"), kept);
    EXPECT_EQ(user.getSignature(), kept);
}

TEST_F(ProfileInfo, OverlappingEditsEachGetTheirOwnReplyAndLast) {
    server.user().signature = "All in";
    enter();
    // Both edits are under way before either is answered, so the replies have to be matched to the
    // right edit.
    server.withhold("update");
    fillIn("tf_playerName", "Maverick");
    tap("bmp_femaleText");
    // Female is already chosen by the tap on its caption, so this one sends nothing: the total is
    // one update for the name and one for the sex.
    tap("CheckBox_female");
    server.release("update");
    settle();
    EXPECT_EQ(sent("update"), 2u);
    EXPECT_EQ(user.getName(), "Maverick");
    EXPECT_EQ(play.text("CheckBox_female"), "on");

    leave();
    enter();
    EXPECT_EQ(play.text("tf_playerName"), "Maverick");
    // The signature was not edited, and neither update may have wiped it.
    EXPECT_EQ(play.text("tf_signature"), "All in");
    EXPECT_EQ(play.text("CheckBox_female"), "on");
    EXPECT_EQ(play.text("CheckBox_male"), "off");
}

TEST_F(ProfileInfo, RepliesThatArriveAfterLeavingDoNotSpoilTheNextVisit) {
    enter();
    // Both replies are let go when the page that asked for them is gone. The next visit must show
    // the new name and still be able to load its items.
    server.withhold("update");
    server.withhold("player_item");
    fillIn("tf_playerName", "Maverick");
    tap("btn_itemList");
    leave();
    server.release("update");
    server.release("player_item");
    settle();

    enter();
    EXPECT_EQ(play.text("tf_playerName"), "Maverick");
    tap("btn_itemList");
    EXPECT_TRUE(play.find("item_Panel1/ItemIcon"));
}

TEST_F(ProfileInfo, RefusedEditsAreUndone) {
    server.user().sex = 1;
    enter();
    const long records = tracked("personalmotion");
    // This refusal gives no reason, so the check box simply goes back, and no tracking record is
    // written. The second refusal below carries a code, which is shown in a box before the old
    // name returns.
    answerNext("update", R"({"func": "update", "success": false})");
    tap("bmp_femaleText");
    EXPECT_EQ(user.getSex(), Sex::Male);
    EXPECT_EQ(play.text("CheckBox_male"), "on");
    EXPECT_EQ(tracked("personalmotion"), records);

    server.refuseNext("update", "STR_PERSONAL_NAME_REPEAK");
    fillIn("tf_playerName", "Taken");
    play.answerBox(textOf("STR_PERSONAL_NAME_REPEAK"));
    EXPECT_EQ(play.text("tf_playerName"), server.user().name);
}

TEST_F(ProfileInfo, ARefusalOfAnotherRequestLeavesAnEditAlone) {
    enter();
    server.withhold("update");
    fillIn("tf_playerName", "Maverick");
    // An error that belongs to no edit arrives while the update is still unanswered. Undoing the
    // name here would be wrong, since its own reply is yet to come.
    server.respond("game_error", *json::parse(R"({"code": "STR_REQUEST_REFUSED"})"));
    play.answerBox(textOf("STR_REQUEST_REFUSED"));
    EXPECT_EQ(play.text("tf_playerName"), "Maverick");
    server.release("update");
    settle();
    EXPECT_EQ(user.getName(), "Maverick");
    EXPECT_EQ(play.text("tf_playerName"), "Maverick");
}

TEST_F(ProfileInfo, ANewHeadPictureAnswersTheSexUpdate) {
    server.user().sex = 1;
    enter();
    const long records = tracked("personalmotion");
    // A weak reference does not keep the node alive, so it shows below whether the old picture was
    // really removed. The reply names the same address as before, and the picture is replaced even
    // so.
    const Weak<Node> oldHead = play.find("ClippingNode");
    answerNext("update",
               format(R"({"func": "update", "success": true, "img": "%s"})", user.getHeadUrl().c_str()));
    tap("CheckBox_female");
    EXPECT_EQ(user.getSex(), Sex::Female);
    EXPECT_EQ(tracked("personalmotion"), records + 1);
    EXPECT_FALSE(oldHead.get());
    EXPECT_TRUE(play.find("ClippingNode"));
}

TEST_F(ProfileInfo, ShowsTheLargestValuesAndSurvivesABadBestHand) {
    answerNext("playerdata", format(R"({"func": "playerdata", "hallCount": 0, "allHallCount": 24,
        "base": {"id": %d, "name": "WWWWWWWWWWWWWWWW", "chip": 9000000000000000, "diamond": 99999999, "level": 99,
                 "exp": 998000000, "needExp": 2000000000, "sign": "%s",
                 "address": "United Kingdom.Northern Ireland.Newtownabbey.Glengormley"},
        "countData": {"win": 1234567, "loss": 7654321, "winRate": 45.5, "bigChip": 9000000000000000,
                      "mostWin": 1234567, "giveGift": 12345, "giveChip": 7, "bestCard": "314313912311310"}})",
                                    user.getUserId(), std::string(120, 'e').c_str()));
    enter();
    play.snap("info-large");
    // 998,000,000 of 2,000,000,000 is 49.9 percent, which is cut to 49 and not rounded up.
    EXPECT_EQ(widget<ProgressBar>("LoadingBar1").percent(), 49);

    tap("btn_statistics");
    play.snap("statistics");
    EXPECT_EQ(play.text("Sta_WinRate"), "45.50%");
    // The reply has no all-in rate, and a missing figure shows as zero.
    EXPECT_EQ(play.text("Sta_AllInRate"), "0.00%");
    EXPECT_EQ(play.text("Sta_MaxWinChip"), "1,234,567");
    EXPECT_GT(play.node("Sta_GiftTimesText").boxInWorld().left(),
              play.node("Sta_GiveGifts").boxInWorld().right());
    std::vector<int> points;
    for (int n = 1; n <= 5; ++n) {
        const auto& card = dynamic_cast<Card&>(*play.node(format("Sta_Card%d", n)).children().at(0));
        points.push_back(card.isFaceUp() ? card.point() : 0);
    }
    // The best hand is read three digits at a time: 314, 313, 912, 311, 310. The last two digits
    // are the point. 912 is no card, so it stays face down and counts as 0 here, without spoiling
    // the cards after it.
    EXPECT_THAT(points, ::testing::ElementsAre(14, 13, 0, 11, 10));
}

TEST_F(ProfileInfo, AGuestBindsAnAddress) {
    // Static because the sink captures nothing and stays set when the test ends, so the string has
    // to outlive the test.
    static std::string logged;
    setLogSink([](const std::string& line) { logged += line; });
    const auto openForm = [this] {
        tap("bt_binding");
        play.answerBox(textOf("STR_PERSONAL_BINDIN"), "bt_yes");
    };
    const auto submit = [this](const char* address, const char* password, const char* confirmation) {
        fillIn("register_tf_account", address);
        fillIn("register_tf_pwd", password);
        fillIn("register_tf_surePwd", confirmation);
        tap("register_bt_register");
    };
    enter();
    openForm();
    play.snap("binding");
    submit("ann@example.org", "secret12", "secret13");
    EXPECT_TRUE(play.shows(textOf("STR_LOGIN_PASSWORD_DIFFERENT")));
    // The complaint about the passwords must not repeat them.
    EXPECT_FALSE(play.shows("secret12"));
    tap("bt_ok");
    play.tapAt({20, 20});
    settle();
    EXPECT_FALSE(play.find("registerUI"));
    EXPECT_EQ(sent("bind_account"), 0u);

    openForm();
    // With the reply held back, the second press of the button falls while the first request is
    // still open, and must not send another.
    server.withhold("bind_account");
    submit("ann@example.org", "secret12", "secret12");
    tap("register_bt_register");
    EXPECT_EQ(sent("bind_account"), 1u);
    server.release("bind_account");
    settle();
    play.answerBox(textOf("STR_LOGIN_REGISTER_SUCCESS"));
    EXPECT_FALSE(play.find("bt_binding"));
    leave();
    // A new visit loads the page again, so this shows that the binding holds beyond the page on
    // which it was made.
    enter();
    EXPECT_FALSE(play.find("bt_binding"));
    EXPECT_THAT(logged, ::testing::Not(::testing::HasSubstr("secret12")));
}
