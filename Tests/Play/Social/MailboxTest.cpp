/*
 * Drives the mail screen by taps and drags and compares three things: the widgets shown, the state
 * kept by the practice server and the records that tracking receives. The fixture logs a guest in;
 * a test then edits the server's mail list or queues a reply, a refusal or a loss for a named
 * request, and only then makes the tap that sends that request. Rows are counted from 0 at the
 * top, so an index has to be read against what earlier presses removed. The badge test at the end
 * needs neither server nor login.
 */
#include "Classes/Client/Records/ShownTexts.h"
#include "Classes/Network/Connection/OnlineConnection.h"
#include "Classes/Network/Connection/pkg_decode.h"
#include "Classes/Social/Mail/MessageScene.h"
#include "Platform/Base/Log.h"
#include "Platform/Base/Utf8.h"
#include "Platform/Render/Font.h"
#include "Tests/Play/Lobby/Steps.h"
#include "Tests/Play/Services/Records.h"
#include "Tests/Play/Shop/LobbyVisit.h"
#include "Tests/Support/Memory.h"

using namespace platform;
using practice::Mail;
using testing::Contains;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;

namespace {

// The number after the slash matches the func field of the bodies queued below: 1 for the list, 3
// for taking and 5 for reading.
constexpr const char* kList = "player_announcement/1";
constexpr const char* kTake = "player_announcement/3";
constexpr const char* kAccept = "player_announcement/4";
constexpr const char* kRead = "player_announcement/5";
// Both markers are looked up by presence. The friend marker is expected to go once the requests
// are answered and the gift taken, the system marker once both messages are read.
constexpr const char* kFriendMarker = "msg_tip_Lsprbg";
constexpr const char* kSystemMarker = "msg_tip_Rsprbg";

// A new player finds, newest first: two friend requests, a gift and an accepted request; an award and a note.
class Mailbox : public LobbyVisit {
protected:
    // Opening the mail is left to the tests, so that they can change the mailbox or queue a reply
    // before the list is asked for.
    void SetUp() override { play.loginAsGuest(); }
    void open() { tap("MainScene_youjian"); }

    // A reference to the server's own list: what a test changes here shows on the screen only when
    // the list is next asked for.
    std::vector<Mail>& mail() { return server.user().mail; }
    // Returns a copy, which outlives a later clear() or assignment of the list. The list must hold
    // a mail of that kind.
    Mail first(Mail::Kind kind) { return *std::ranges::find(mail(), kind, &Mail::kind); }

    ListView& list() { return widget<ListView>("msg_listView"); }
    // Rows repeat the same child names, so the search starts at the row's item and not at the
    // screen.
    std::string textIn(int row, const char* name = "msg_txt_title") {
        return list().item(row)->childByName(name)->shownText();
    }
    // A part that is absent and one that is there but hidden both count as not shown.
    bool rowShows(int row, const char* name) {
        const Node* part = list().item(row)->childByName(name);
        return part && part->isVisible();
    }
    // Taps where the button stands on the screen, so the row has to be scrolled into view first.
    // It settles before returning, and callers check the outcome at once.
    void press(int row, const char* button) {
        play.tapAt(list().item(row)->childByName(button)->boxInWorld().center());
        settle();
    }
};

TEST_F(Mailbox, RequestsAreAnsweredAndGiftsTaken) {
    const int asker = first(Mail::Kind::FriendRequest).sender;
    const std::int64_t chips = server.user().chips;
    open();
    play.snap("mail");
    ASSERT_EQ(list().itemCount(), 4);
    // Row 2 is the gift, which has nothing to accept, and row 3 the accepted request, which has
    // nothing to delete.
    EXPECT_FALSE(rowShows(2, "msg_bt_fri"));
    EXPECT_FALSE(rowShows(3, "msg_bt_delete"));
    EXPECT_FALSE(play.find("msg_spr_downA"));

    press(0, "msg_bt_fri");
    EXPECT_THAT(server.user().friends, Contains(asker));
    EXPECT_THAT(textIn(0), EndsWith("are friends now."));
    EXPECT_FALSE(rowShows(0, "msg_bt_fri") || rowShows(0, "msg_bt_delete"));

    // The accepted request stays as row 0 with a new text, so the second request is still row 1.
    // Deleting it moves the gift up from row 2 to row 1, where the next press finds it.
    press(1, "msg_bt_delete");
    ASSERT_EQ(list().itemCount(), 3);
    press(1, "msg_bt_GiveChip");
    EXPECT_EQ(server.user().chips, chips + 1000);
    EXPECT_THAT(textIn(1), HasSubstr("You received 1000 chips"));
    EXPECT_FALSE(rowShows(1, "msg_bt_GiveChip"));
    EXPECT_FALSE(play.find(kFriendMarker));
    // Accepting, deleting and taking the gift leave one record each.
    for (const char* word : {"agree", "delete", "messagegift"}) EXPECT_EQ(tracked(play, word), 1) << word;
}

// A title of 20,000 different ideographs and a text of half the longest line that is read show their start,
// and the frames of the message draw no glyph again once they have been drawn.
TEST_F(Mailbox, AMessageAsLongAsALineHoldsShowsItsStartAndIsDrawnOnce) {
    constexpr std::ptrdiff_t kMegabyte = 1 << 20, kMostGrowth = 64 * kMegabyte;
    constexpr std::size_t kText = pkg_decode::kLongestPart / 2;
    std::string title, text;
    // 20,000 code points from U+4E00 end at U+9C1F, so no glyph repeats and a title drawn whole
    // would need 20,000 places in the atlas. In UTF-8 they take three bytes each, 60,000 in all.
    for (char32_t character = U'\u4E00'; character < U'\u4E00' + 20'000; ++character)
        utf8::append(title, character);
    while (text.size() < kText) text += "Thank you for playing with us. ";
    Mail note = first(Mail::Kind::System);
    note.title = title;
    note.text = text;
    mail() = {note};
    // A frame is drawn before the measure starts, so that what the lobby needs for it is not
    // counted as growth of the message.
    play.draw();
    const test::Growth growth;
    open();
    tap("Msg_bt_SysMsg");
    press(0, "msg_bt_xiangxi");
    const auto drawFrames = [&] {
        for (int frame = 0; frame < 10; ++frame) {
            play.draw();
            play.frame();
        }
        return Font::atlasFigures();
    };
    // The first ten frames may fill the atlas. The second ten must leave both counters as they
    // were; glyphs pushed out and drawn again in each frame would raise them.
    const Font::AtlasFigures shown = drawFrames();
    play.snap("mail-long-texts");
    EXPECT_EQ(play.text("msg_txt_title"), shortened(title, kLongestTitle));
    EXPECT_EQ(play.text("msg_context"), shortened(text, kLongestMessage));
    const Font::AtlasFigures later = drawFrames();
    EXPECT_EQ(later.drawnGlyphs, shown.drawnGlyphs);
    EXPECT_EQ(later.wastedGlyphs, shown.wastedGlyphs);
    EXPECT_LT(growth.bytes(), kMostGrowth);
}

// Mails in Thai, whose every character takes about seven bytes as sent, each title and text as long as
// shows: 150 of them take more than 1 MiB, and the 1,000 that are read of a list fit the longest line.
TEST_F(Mailbox, AListOfMailsInThaiAsLongAsTheyShowIsRead) {
    std::string title, text;
    // The remainder of 46 cycles through U+0E01 to U+0E2E. One character is added per step, so the
    // title has exactly the longest length and is expected back unshortened in row 0.
    for (std::size_t i = 0; i < kLongestTitle; ++i) utf8::append(title, U'\u0E01' + i % 46);
    for (std::size_t i = 0; i < kLongestMessage; ++i) utf8::append(text, U'\u0E01' + i % 46);
    Mail note = first(Mail::Kind::System);
    note.title = title;
    note.text = text;
    for (const int mails : {150, 1000}) {
        mail().clear();
        // The id is itself the loop counter, which gives each copy its own id from 1 to the number
        // of mails.
        for (note.id = 1; note.id <= mails; ++note.id) mail().push_back(note);
        open();
        tap("Msg_bt_SysMsg");
        EXPECT_EQ(OnlineConnection::getInstance()->get_state(), ConnectState::Connected) << mails;
        ASSERT_GT(list().itemCount(), 0) << mails;
        EXPECT_EQ(textIn(0), title);
        // open() taps a button of the lobby, so the next round can start only from there.
        screens().ChangeSceneById(SceneId::Lobby);
        play.waitScreen(SceneId::Lobby);
    }
}

TEST_F(Mailbox, ALongListGrowsByTensSettlesOnRowsAndLosesTheRightOne) {
    Mail request = first(Mail::Kind::FriendRequest);
    mail().clear();
    // The ids run from 1 and the rows from 0, so row 11 holds id 12. Two digits in each title keep
    // one name from being part of another.
    for (request.id = 1; request.id <= 25; ++request.id) {
        request.title = format("Player%02d", request.id);
        mail().push_back(request);
    }
    open();
    EXPECT_FALSE(play.find("msg_spr_upA"));
    play.drag("msg_listView", {0, 70});
    play.sleep(3);
    play.snap("mail-long");
    EXPECT_TRUE(play.find("msg_spr_upA") && play.find("msg_spr_downA"));
    // std::remainder measures to the nearest multiple, so a list resting a hair short of a row
    // passes too: 90.95 gives -0.05, where fmod would give 90.95.
    EXPECT_NEAR(std::remainder(list().hiddenAtEnd(), 91), 0, 0.1);

    // Each round checks the count and then pulls past the end for the next ten. 25 stands twice
    // because the pull made with all rows loaded must add nothing.
    for (const int rows : {10, 20, 25, 25}) {
        EXPECT_EQ(list().itemCount(), rows);
        list().jumpToEnd();
        play.drag("msg_listView", {0, 60});
        play.sleep(2);
    }
    // An offset of whole rows, 11 times 91 or 1,001, brings row 11 into sight for the tap.
    list().setInnerPosition({0, -91 * 11});
    press(11, "msg_bt_delete");
    // Row 11 was Player12 with id 12. With it gone, Player11 keeps row 10 and Player13 moves up to
    // row 11.
    EXPECT_EQ(server.lastReceived().body["msgID"], 12);
    EXPECT_THAT(textIn(10), HasSubstr("Player11"));
    EXPECT_THAT(textIn(11), HasSubstr("Player13"));
}

TEST_F(Mailbox, AnAwardIsRecordedAsTheMessageWritesItsItems) {
    // Shared by both replies below, which add the braces around it. The msgID is the id of the one
    // message in the list.
    const std::string counts = R"("frdMsgCount": 0, "sysMsgCount": 1, "msgID": 77)";
    open();
    // The items string is split at semicolons and then at colons. "302001" has no colon and the
    // next entry is empty, so two of the four entries are left to record.
    answerNext(kList, R"({"func": 1, "frdMsgCount": 0, "sysMsgCount": 1, "list": [{"id": 77, "msgType": 0,
        "state": 1, "title": "Gift", "contxt": "Take it", "time": "2026-12-01 10:00:00", "chip": 0,
        "isAward": true, "items": "0301001:05000;302001;;7:x", "playerID": 0, "headImg": ""}]})");
    tap("Msg_bt_SysMsg");
    answerNext(kRead, R"({"func": 5, "success": true, )" + counts + "}");
    press(0, "msg_bt_xiangxi");
    answerNext(kTake, R"({"func": 3, "success": true, )" + counts + "}");
    tap("msg_bt_receive");
    play.answerBox(textOf("STR_MESSRECEIVE_UNDONE"));

    std::vector<Texts> items;
    for (const Json::Value& record : awaitRecords(play, "messagegift", 2))
        items.push_back(fields(record, 8, 9));
    // Item and amount are recorded as written: "05000" keeps its leading zero and "x" passes
    // although it is no number.
    EXPECT_THAT(items, ElementsAre(Texts{"0301001", "05000"}, Texts{"7", "x"}));
}

TEST_F(Mailbox, ARefusalLeavesTheMessageOpen) {
    mail() = {first(Mail::Kind::ChipGift)};
    open();
    // Holds after either kind of failure: the button is still there to press, the marker stays and
    // no gift is recorded.
    const auto expectStillOffered = [&] {
        EXPECT_TRUE(rowShows(0, "msg_bt_GiveChip"));
        EXPECT_TRUE(play.find(kFriendMarker));
        EXPECT_EQ(tracked(play, "messagegift"), 0);
    };
    answerNext(kTake, R"({"func":3,"success":false})");
    press(0, "msg_bt_GiveChip");
    expectStillOffered();

    server.refuseNext(kTake, "STR_REQUEST_REFUSED");
    press(0, "msg_bt_GiveChip");
    play.answerBox(textOf("STR_REQUEST_REFUSED"));
    expectStillOffered();

    // Nothing is queued for this third press, so the server answers it itself and the gift is
    // taken.
    press(0, "msg_bt_GiveChip");
    EXPECT_FALSE(rowShows(0, "msg_bt_GiveChip"));
    EXPECT_FALSE(play.find(kFriendMarker));
}

TEST_F(Mailbox, AFullFriendListOffersTheShop) {
    open();
    server.refuseNext(kAccept, "STR_FRIEND_HAVEADDED");
    press(0, "msg_bt_fri");
    play.answerBox(textOf("STR_FRIEND_HAVEADDED"));
    // The text of the refusal decides what follows: this one is answered with its yes button and
    // leads to the shop. The request stays in row 0 after the first refusal, so it can be pressed
    // again.
    server.refuseNext(kAccept, "STR_ADDFRIEND_ONESELF");
    press(0, "msg_bt_fri");
    play.answerBox(textOf("STR_ADDFRIEND_ONESELF"), "bt_yes");
    EXPECT_TRUE(play.find("ShopLayer"));
}

TEST_F(Mailbox, AnAwardIsReadAndTakenOnce) {
    // Thirty more lines make the text taller than its view, as the contentFits() check below
    // needs.
    for (int line = 0; line < 30; ++line) mail().front().text += "\nThere is more to say.";
    const std::int64_t chips = server.user().chips;
    open();
    tap("Msg_bt_SysMsg");
    play.snap("mail-system");
    EXPECT_TRUE(rowShows(0, "msg_spr_new"));

    server.refuseNext(kRead, "STR_REQUEST_REFUSED");
    press(0, "msg_bt_xiangxi");
    play.answerBox(textOf("STR_REQUEST_REFUSED"));
    press(0, "msg_bt_xiangxi");
    play.snap("mail-page");
    EXPECT_EQ(play.text("msg_txt_title"), "A welcome gift");
    EXPECT_FALSE(widget<ScrollView>("msg_txt_scr").contentFits());
    tap("msg_bt_receive");
    play.answerBox(textOf("STR_MESSRECEIVE_UNDONE"));
    EXPECT_EQ(server.user().chips, chips + 5000);
    EXPECT_EQ(tracked(play, "messagegift"), 2);

    tap("msg_bt_back");
    EXPECT_FALSE(rowShows(0, "msg_spr_new"));
    // The award is read, but the note in row 1 is not, so the marker stays until that is opened
    // too.
    EXPECT_TRUE(play.find(kSystemMarker));
    press(1, "msg_bt_xiangxi");
    EXPECT_FALSE(play.find("msg_bt_receive"));
    EXPECT_FALSE(play.find(kSystemMarker));

    tap("msg_bt_back");
    press(0, "msg_bt_xiangxi");
    tap("msg_bt_receive");
    // Opened again, the award shows its button dimmed, and the tap on it sends no second request.
    EXPECT_FALSE(widget<Widget>("msg_bt_receive").isBright());
    EXPECT_EQ(sent(kTake), 1);
    tap("msg_bt_FriMsg");
    EXPECT_FALSE(play.find("msg_context"));
}

TEST_F(Mailbox, AnEmptyTabSaysSoAndIsAskedForAgain) {
    const Mail note = first(Mail::Kind::System);
    mail().clear();
    open();
    EXPECT_TRUE(play.find("txt_noMessage"));
    tap("Msg_bt_SysMsg");
    tap("Msg_bt_SysMsg");
    EXPECT_TRUE(play.find("txt_noMessage"));
    // Opening the screen sends one request, and the two taps on the system tab together send the
    // other.
    EXPECT_EQ(sent(kList), 2);

    mail() = {note};
    tap("msg_bt_FriMsg");
    tap("Msg_bt_SysMsg");
    EXPECT_EQ(list().itemCount(), 1);
    EXPECT_FALSE(play.find("txt_noMessage"));
}

// A list lost on the way ends as a refusal does: it claims no empty mailbox, and either tab, tapped again,
// asks for it again.
TEST_F(Mailbox, AListLostOnTheWayIsAskedForAgain) {
    // The first tab is the one already open, the second the one behind it; both must recover from
    // the loss.
    for (const char* tab : {"msg_bt_FriMsg", "Msg_bt_SysMsg"}) {
        play.loseNext("player_announcement");
        open();
        play.answerBox(textOf("STR_REQUEST_REFUSED"));
        EXPECT_FALSE(play.find("txt_noMessage") || play.find("msg_listView"));
        play.expectRequest(kList, [&] { tap(tab); });
        settle();
        EXPECT_GT(list().itemCount(), 0) << tab;
        EXPECT_FALSE(play.find("txt_noMessage"));
        tap("msg_bt_backMain");
    }
}

// A system message that came with the friend messages is held, so its tab shows at once without asking.
TEST_F(Mailbox, AHeldSystemMessageShowsWithoutAsking) {
    // One reply fills both tabs: msgType 2 goes to the friend messages and 0 to the system ones.
    answerNext(
        kList,
        R"({"func":1,"list":[{"id":1,"msgType":2,"title":"Ann"},{"id":2,"msgType":0,"title":"Note"}]})");
    open();
    tap("Msg_bt_SysMsg");
    EXPECT_EQ(sent(kList), 1);
    EXPECT_EQ(list().itemCount(), 1);
    EXPECT_EQ(textIn(0), "Note");
}

TEST_F(Mailbox, RepliesToAnEarlierVisitChangeNothing) {
    open();
    server.withhold(kAccept);
    press(0, "msg_bt_fri");
    tap("msg_bt_backMain");
    server.withhold(kList);
    open();
    tap("msg_bt_backMain");
    open();
    // Both replies arrive during the third visit. The late list must not add to the four rows, and
    // the late acceptance must not be recorded.
    server.release(kList);
    server.release(kAccept);
    settle();
    EXPECT_EQ(list().itemCount(), 4);
    EXPECT_EQ(tracked(play, "messagefriend"), 0);
}

TEST_F(Mailbox, OddDatesAndLargeGiftsAreShown) {
    answerNext(kList, R"({"func":1,"list":[
        {"id":1,"msgType":2,"title":"Ann","chip":5000000000,"time":"2016-03-02 09:15:00"},
        {"id":2,"msgType":9,"time":"2016-13-21 10:00:00"}, {"id":3,"msgType":3,"time":"soon"}]})");
    open();
    // The amount does not fit in 32 bits and must be shown whole.
    EXPECT_EQ(textIn(0), "Ann sent you 5000000000 chips.");
    EXPECT_EQ(textIn(0, "msg_txt_date"), textOf("STR_MES_MONTH_MAR") + " " + textOf("STR_MES_DATE_2") + "2");
    EXPECT_EQ(textIn(0, "msg_bmp_time"), "09:15:00");
    // Month 13 falls back to January while the day, 21, is kept. A time that cannot be read at
    // all, as in the next row, gives January 1 and an empty clock.
    EXPECT_EQ(textIn(1, "msg_txt_date"), textOf("STR_MES_MONTH_JAN") + " " + textOf("STR_MES_DATE_4") + "21");
    EXPECT_EQ(textIn(2, "msg_txt_date"), textOf("STR_MES_MONTH_JAN") + " " + textOf("STR_MES_DATE_1") + "1");
    EXPECT_EQ(textIn(2, "msg_bmp_time"), "");
}

TEST(MailCount, HasATensDigitOnlyFromTen) {
    const auto badge = make<Node>();
    MessageScene::drawNumber(*badge, 42);
    EXPECT_LT(badge->childByName("tens")->position().x, badge->childByName("units")->position().x);
    // Drawn on the same badge, 7 must clear both digits of 42 and leave a single child.
    MessageScene::drawNumber(*badge, 7);
    EXPECT_EQ(badge->children().size(), 1);
}

}  // namespace
