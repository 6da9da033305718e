/*
 * Drives chat, voices, thrown items, chip gifts and the task button at a table, and checks what
 * the client shows, plays and sends. The fixture seats the user through the client but brings the
 * other players in by push alone. Tests then either push messages as if from those players and
 * look at the seats and layers, or work the buttons and read back what the server received. Voices
 * are told apart by the frequency of their tone. The played sound is emptied at each reading, so
 * the order of the readings matters.
 */
#include "Classes/Client/Records/ChatRecords.h"
#include "Classes/Client/UserInfo.h"
#include "Classes/Client/VoiceCache.h"
#include "Classes/Engine/TextSystem/Texts.h"
#include "Classes/Network/Connection/OnlineConnection.h"
#include "Platform/Base/Log.h"
#include "Platform/Render/Label.h"
#include "Platform/Scene/Input.h"
#include "Platform/Storage/Files.h"
#include "Platform/Widgets/ListView.h"
#include "Tests/Play/Table/TableTest.h"
#include "Tests/Support/Memory.h"
#include "Tests/Support/Tones.h"

using namespace platform;

namespace {

// The user at seat 0, and two players who are never dealt a hand.
class TableTalk : public TableTest {
protected:
    // The base class logs in first, since opening and joining a table need that. Player ids are 70
    // plus the seat number, so seats 3 and 6 hold players 73 and 76, the ids that the tests use.
    void SetUp() override {
        TableTest::SetUp();
        open(callersAt({}));
        joinAndSit(0);
        for (const int number : {3, 6}) {
            push("room_site_down",
                 format(R"({"play_player_key":{"seatNum":%d,"playerID":%d,"totalMoney":5000}})", number,
                        70 + number));
        }
        play.settle();
    }

    // The fields are raw JSON members pasted in behind the uid, so a caller brings the quotes and
    // no comma at either end: the field "face":5 from player 73 ends up as "uid":73,"face":5}.
    // This goes through push and so returns after the client has had time to take the chat in.
    void say(int playerId, const std::string& fields) {
        push("room_chat", format(R"({"suceess":true,"name":"Ann","uid":%d,%s})", playerId, fields.c_str()));
    }

    void speak(int playerId, double hertz) { speak(playerId, test::encoded(test::tone(hertz, 2000))); }
    // The sound travels beside the JSON as a separate argument. Unlike say, this does not wait for
    // the server or the client, so several calls in a row queue their voices back to back.
    void speak(int playerId, const std::string& frames) {
        Json::Value voice;
        voice["suceess"] = true;
        voice["type"] = 3;
        voice["uid"] = playerId;
        voice["time"] = 2000;
        play.server.push("room_chat", voice, frames);
    }

    // What the speaker has played since the last call.
    std::string takeHeard() { return std::exchange(play.java().record().playedPcm, {}); }
    // Takes the last element without a check, so at least one chat must have reached the server
    // before.
    Json::Value lastChat() { return play.server.received("room_chat").back().body; }
    void openChat() {
        play.tap("B_SnsMsg");
        play.settle();
    }

    // Sends a single phase of the touch, so that a test can act while the button is held. A test
    // that sends Began has to send Ended itself.
    void pressTalkButton(TouchPhase phase) { Input::get().touch(phase, play.centerOf("B_Speak")); }

    // JSON members without braces, so that a test can add its own, such as a faceID or a chip
    // amount.
    static constexpr const char* kFrom3To6 = R"("fromID":73,"fromSeat":3,"toID":76,"toSeat":6,"toSet":6)";
};

TEST_F(TableTalk, WhatPlayersSayShowsAtTheirSeats) {
    say(73, R"("type":2,"msg":"Good luck, everybody!")");
    say(UserInfo::getInstance()->getUserId(), R"("type":2,"msg":"You too")");
    say(76, R"("type":1,"face":901003)");
    play.snap("talk");
    EXPECT_TRUE(play.find(seat(3) + "/MsgPanel"));
    EXPECT_TRUE(play.shows("Good luck, everybody!"));
    // Counts the direct children of the seat node, so the face is noticed as one more child
    // without needing a name.
    EXPECT_EQ(countIn(seat(6)), 3);

    say(73, R"("type":1,"face":5)");
    say(999, R"("type":2,"msg":"From the rail")");
    EXPECT_EQ(countIn(seat(3)), 2);
    // Builds a text of exactly 270 characters: the sentence has 57, five of them make 285, and the
    // resize cuts off the last 15.
    std::string speech;
    while (speech.size() < 270) speech += "What a river, I did not see that straight coming at all! ";
    speech.resize(270);
    say(73, format(R"("type":2,"msg":"%s")", speech.c_str()));
    play.tap("B_SnsMsg");
    play.settle();
    play.snap("chat");
    EXPECT_TRUE(play.shows("From the rail"));
    const auto& list = dynamic_cast<const ListView&>(play.node("ShowMsgPanel/ListView"));
    // The long text was said last, so its record is the last item of the list.
    const auto* record = list.items().back()->find<Label>("Message");
    EXPECT_EQ(record->letterCount(), kLongestChatText + 2) << "the start, \"…\" and one break";
    // The overlap of the list and the message is as large as the message itself only if no part of
    // the text sticks out of the list.
    EXPECT_EQ(list.boxInWorld().intersection(record->boxInWorld()).size, record->boxInWorld().size);
}

TEST_F(TableTalk, EveryThrownItemReachesItsTargetAndVanishes) {
    for (const int item : {902001, 902002, 902003, 902004}) {
        push("room_interaction", format(R"({%s,"faceID":%d})", kFrom3To6, item));
        // Stops here if nothing was thrown, as the wait below would otherwise run for a hit that
        // cannot come.
        ASSERT_GT(countIn("PublicFalshLayer"), 0);
        play.until(
            [&] {
                // An item has hit when one node is left in the layer and stands exactly at the
                // target seat. The snapshot follows 0.6 seconds later, and after 2 more seconds
                // the layer must be empty again, which also clears it for the next item.
                const auto& stages = play.node("PublicFalshLayer").children();
                return stages.size() == 1 && stages[0]->position() == play.node(seat(6)).position();
            },
            "the hit");
        play.sleep(0.6);
        play.snap("thrown-" + std::to_string(item));
        play.sleep(2);
        EXPECT_EQ(countIn("PublicFalshLayer"), 0);
    }
    // Neither a face number outside the thrown items nor a target seat of 12 may put anything into
    // the layer.
    push("room_interaction", format(R"({%s,"faceID":7})", kFrom3To6));
    push("room_interaction", R"({"fromID":73,"fromSeat":3,"toID":76,"toSeat":12,"faceID":902001})");
    EXPECT_EQ(countIn("PublicFalshLayer"), 0);
}

// The giver pays at once, 5000 - 1000 = 4000, while the receiver stays at 5000 until the chips
// have landed and then has 6000.
TEST_F(TableTalk, AGiftCountsWhenItArrivesOrAtOnceFromAMutedPlayer) {
    const std::string gift = format(R"({%s,"chip":1000})", kFrom3To6);
    push("room_giveChip", gift);
    EXPECT_EQ(stack(3), "$4000");
    EXPECT_EQ(stack(6), "$5000");
    play.sleep(2);
    EXPECT_EQ(stack(6), "$6000");

    // Player 73 is the giver. With that id on the list, the same gift takes seat 6 from 6000 to
    // 7000 within the push, with no further wait and nothing in the layer.
    table::protocol().getShieldUids().push_back(73);
    push("room_giveChip", gift);
    EXPECT_EQ(stack(6), "$7000");
    EXPECT_EQ(countIn("PublicFalshLayer"), 0);
}

TEST_F(TableTalk, LettingGoEndsTheRecordingEvenAfterLosingTheSeat) {
    play.java().setMicrophone(std::string(200'000, '\x20'));
    const int items = UserInfo::getInstance()->getVoiceItemNumber();
    // A hold of 3 seconds is long enough to be sent, and it costs one voice item.
    play.expectRequest("room_chat", [&] { play.hold("B_Speak", 3); });
    play.wait(seat(0) + "/MsgPanel");
    EXPECT_EQ(UserInfo::getInstance()->getVoiceItemNumber(), items - 1);
    play.sleep(6);

    pressTalkButton(TouchPhase::Began);
    // Stands up through the protocol while the finger is still down, so the release comes when the
    // user has no seat.
    table::protocol().HandleMsg(NET_REQ_R_STAND_UP);
    play.sleep(1);
    // The recording sign must still be there at this point, or its absence after the release would
    // prove nothing.
    ASSERT_TRUE(play.find("#2067"));
    pressTalkButton(TouchPhase::Ended);
    play.sleep(1.5);
    EXPECT_FALSE(play.find("#2067"));
    // Leaves time for a late send. The one chat counted below is that of the first hold, so the
    // interrupted recording was not sent.
    play.sleep(12);
    EXPECT_EQ(play.server.received("room_chat").size(), 1u);
}

TEST_F(TableTalk, OnlyAHoldThatIsLongEnoughIsSentAndItIsSentOnce) {
    play.java().setMicrophone(test::tone(400, 12'000));
    const int items = UserInfo::getInstance()->getVoiceItemNumber();
    play.hold("B_Speak", 1);
    pressTalkButton(TouchPhase::Began);  // too soon after the release
    play.sleep(1);
    // The first hold was too short and the second press came too early: the hint shows, no
    // recording starts and no voice item is spent.
    EXPECT_TRUE(play.shows(textOf("STR_TABLE_RECORDIND_SHORT")));
    EXPECT_FALSE(play.find("#2067"));
    pressTalkButton(TouchPhase::Ended);
    play.settle();
    EXPECT_EQ(UserInfo::getInstance()->getVoiceItemNumber(), items);

    // The microphone's tone was made with a length of 12'000, and the hold lasts 13 seconds.
    // Whatever ends the recording, the release after it must not send it a second time.
    play.hold("B_Speak", 13);
    play.settle();
    play.snap("own-voice");
    const auto sent = play.server.received("room_chat");
    ASSERT_EQ(sent.size(), 1u);
    // The tone has to survive both ways, in the frames that were sent and in the sound that the
    // client plays of the user's own voice.
    EXPECT_GT(test::shareAt(test::decoded(sent[0].ext), 400), 0.8);
    EXPECT_GT(test::shareAt(takeHeard(), 400), 0.8);
    EXPECT_EQ(UserInfo::getInstance()->getVoiceItemNumber(), items - 1);
}

TEST_F(TableTalk, VoicesTakeTurnsAndOneWhoseSenderHasLeftIsOnlyListed) {
    push("room_site_down", R"({"play_player_key":{"seatNum":8,"playerID":78,"totalMoney":5000}})");
    // The three voices are sent without a pause, so the second and third arrive while the first
    // has yet to be played.
    speak(73, 400);
    speak(76, 700);
    speak(78, 1000);
    play.wait(seat(3) + "/MsgPanel");
    // Player 78 leaves before the turn of that voice has come.
    push("room_stand_up", R"({"seat":8,"uid":78})");
    ASSERT_FALSE(play.find(seat(8) + "/T_Value"));
    // While the voice from seat 3 plays, the one from seat 6 has to wait and shows no panel yet.
    EXPECT_FALSE(play.find(seat(6) + "/MsgPanel"));

    play.java().setMicrophone(test::tone(400, 1000));
    // A press during playback gets a hint instead of a recording.
    play.hold("B_Speak", 0.5);
    play.snap("voice");
    EXPECT_TRUE(play.shows(textOf("STR_PERSONAL_QUICKVOICE_RECORD")));
    EXPECT_FALSE(play.find("#2067"));

    play.wait(seat(6) + "/MsgPanel");
    EXPECT_GT(test::shareAt(takeHeard(), 400), 0.8);
    play.sleep(6);
    // The reading above emptied the buffer, so this one holds what came after it. Had the voice of
    // player 78 played in its turn too, two tones of equal length would have pushed the share of
    // 700 hertz well below 0.8.
    EXPECT_GT(test::shareAt(takeHeard(), 700), 0.8);

    openChat();
    play.snap("voices-listed");
    // The record bears the id of the player who left. A tap on it plays the voice that had no turn
    // at the table.
    play.tap("ShowMsgPanel/#78");
    play.sleep(3);
    EXPECT_GT(test::shareAt(takeHeard(), 1000), 0.8);
}

// Together more than may wait to be decoded, and sent at once. The largest voice that a recorder holds plays.
TEST_F(TableTalk, ABurstOfHugeVoicesIsDroppedAndTheLinkKept) {
    constexpr int kHugeVoice = 15'000'000;  // bytes
    // Six times 15,000,000 bytes make 90,000,000, all queued before the client gets a frame to
    // work on them.
    for (int voice = 0; voice < 6; ++voice) speak(73, std::string(kHugeVoice, '\x20'));
    say(76, R"("type":2,"msg":"Still here")");
    speak(76, 700);
    // A frame starts with a byte that gives the length of the rest, so a frame of n bytes begins
    // with n - 1. The braces make the compiler refuse a length that does not fit into a char.
    const std::string frame = char{kLargestVoiceFrame - 1} + std::string(kLargestVoiceFrame - 1, 'v');
    std::string largest;
    while (largest.size() < kLargestVoice) largest += frame;
    // Holds only if the limit is a whole number of frames. Otherwise the loop would overshoot and
    // the voice would be over the limit that it is meant to just reach.
    ASSERT_EQ(largest.size(), kLargestVoice);
    speak(73, largest);

    play.wait(seat(6) + "/MsgPanel");
    EXPECT_TRUE(play.shows("Still here"));
    play.sleep(3);
    EXPECT_GT(test::shareAt(takeHeard(), 700), 0.8);
    play.wait(seat(3) + "/MsgPanel");
    EXPECT_EQ(OnlineConnection::getInstance()->get_state(), ConnectState::Connected);
    const std::string log = files::read("log.log").value_or("");
    std::size_t dropped = 0;
    // Moving on by one after each match keeps the search from finding the same line again. Exactly
    // six means that the chat and the two voices sent after the burst were let through.
    for (std::size_t at = 0; (at = log.find("dropped a package room_chat", at)) != log.npos; ++at) ++dropped;
    EXPECT_EQ(dropped, 6);
}

// Far longer than the chat of any client, and together more than may wait to be decoded: each is dropped as
// it comes, and what is held meanwhile is little more than the largest message the socket takes.
TEST_F(TableTalk, ABurstOfHugeChatsIsDroppedAndTheLinkKept) {
    // Created before the first chat, so that the growth covers the whole burst.
    const test::Growth growth;
    for (int chat = 0; chat < 6; ++chat) say(73, R"("type":2,"msg":")" + std::string(15'000'000, 'w') + "\"");
    say(76, R"("type":2,"msg":"Still here")");
    play.wait(seat(6) + "/MsgPanel");
    // The limit is 64 MiB, or 67,108,864 bytes, while the six chats come to more than 90,000,000,
    // so holding them all would fail here.
    EXPECT_LT(growth.bytes(), std::ptrdiff_t{64} << 20);
    EXPECT_EQ(OnlineConnection::getInstance()->get_state(), ConnectState::Connected);
    const std::string log = files::read("log.log").value_or("");
    std::size_t dropped = 0;
    for (std::size_t at = 0; (at = log.find("dropped a package room_chat", at)) != log.npos; ++at) ++dropped;
    EXPECT_EQ(dropped, 6);
}

// A chat is dropped as it comes only for so long.
TEST_F(TableTalk, AStreamThatCannotBeReadEndsAsALostLink) {
    const std::string line(10'000'000, 'x');
    // One header is followed by seven runs of ten million characters, 70,000,000 bytes in all,
    // which never become a readable body.
    play.server.sendRaw("VK5 PUSH 1.0\nname:room_chat\n\n" + line);
    for (int more = 0; more < 6; ++more) play.server.sendRaw(line);
    play.answerBox(formatText("STR_NETWORK_REQUEST", 3));
    play.waitScreen(SceneId::Login);
}

TEST_F(TableTalk, EveryPressWithoutAMicrophoneSaysSo) {
    // The second round shows that answering the box once does not silence it for the next press.
    for (int press = 0; press < 2; ++press) {
        play.hold("B_Speak", 1);
        play.answerBox(textOf("STR_EQUIPMENT_MICROPHONE"));
    }
}

TEST_F(TableTalk, WhatTheUserSendsComesBackToTheOwnSeat) {
    openChat();
    play.expectRequest("room_chat", [&] { play.tap("#901007"); });
    EXPECT_EQ(lastChat()["face"], 901007);
    play.settle();

    const std::string phrase = textOf("STR_INFORMATION_QUICKCHAT_WORDS_DEFAULT_1");
    openChat();
    play.tap("QW");
    // The phrase serves as the path to the list entry and as the text expected at the server, so
    // both follow the text table.
    play.expectRequest("room_chat", [&] { play.tap("QWListView/" + phrase); });
    play.wait(seat(0) + "/MsgPanel");
    EXPECT_EQ(lastChat()["msg"], phrase);
    play.settle();

    openChat();
    play.tap("Input");
    // The character between the two words is left out of what is shown, while the space before it
    // stays.
    play.type("good 好game");
    play.expectRequest("room_chat", [&] { play.tap("Enter"); });
    play.settle();
    play.snap("typed");
    EXPECT_TRUE(play.shows("good game"));
}

TEST_F(TableTalk, WithoutVoiceItemsTheTalkButtonLeadsToTheShop) {
    // Set after the fixture has joined, so the button has to look at the number at the time of the
    // tap.
    UserInfo::getInstance()->setVoiceItemNumber(0);
    play.tap("B_Speak");
    play.settle();
    play.tap("bt_yes");
    play.settle();
    play.settle();
    play.snap("shop");
    EXPECT_TRUE(play.shows("60,000 chips"));
}

TEST_F(TableTalk, TheTaskButtonFetchesTheTasks) {
    play.expectRequest("player_task", [&] { play.tap("B_Task"); });
    play.settle();
    play.snap("tasks");
    EXPECT_TRUE(play.find("Reward_Get"));
    EXPECT_FALSE(play.find("LoadingRound"));
}

// Tasks lost on the way end the box's wait as a refusal does, and the button asks for them again.
TEST_F(TableTalk, TasksLostOnTheWayAreAskedForAgain) {
    // Must be set before the tap. It concerns one request, so the second tap further down gets its
    // tasks.
    play.loseNext("player_task");
    play.expectRequest("player_task", [&] { play.tap("B_Task"); });
    play.answerBox(textOf("STR_REQUEST_REFUSED"));
    EXPECT_FALSE(play.find("LoadingRound"));
    play.tapAt({20, 400});
    play.settle();
    play.expectRequest("player_task", [&] { play.tap("B_Task"); });
    play.settle();
    EXPECT_TRUE(play.find("Reward_Get"));
    EXPECT_FALSE(play.find("LoadingRound"));
}

}  // namespace
