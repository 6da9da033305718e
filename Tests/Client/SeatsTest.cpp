/*
 * Plays the server at a table: pushes and replies go in, and the tests check the room, the seat
 * records, the player's chips, the messages heard and the packages sent. run() or joinTable()
 * comes first, because the screen decides whether a join is taken at all. heard() and sent() empty
 * their lists, so each check covers what happened since the one before. Amounts above 32 bits
 * appear throughout to show that none is cut.
 */
#include "Classes/Client/Records/ChatRecords.h"
#include "Classes/Client/UserInfo.h"
#include "Classes/Client/VoiceCache.h"
#include "Platform/Storage/Files.h"
#include "Tests/Client/ProtocolTest.h"

namespace {

using Seats = ProtocolTest;
using TableTalk = ProtocolTest;

// Player 100, the client's own, holds seat 3 here. Seat 9 exists only at a PokDeng table, and both
// kinds of join are fed this same text.
constexpr char kMidHand[] = R"({
    "gameRoom":{"roomID":70000,"gameState":4,"pulbicCards":[{"suit":0,"rank":2},{"suit":1,"rank":3}],
        "chipPools":[5000000000]},
    "play_player_key":[{"seatNum":3,"playerID":100,"totalMoney":80,"playerState":2},{"seatNum":9,"playerID":5}],
    "reconnection":{"maxBetChip":40,"card":[{"suit":2,"rank":11},{"suit":3,"rank":12}]},"betButton":[5,10]})";

TEST_F(Seats, RejoiningRestoresTheHandButNotInTheLobby) {
    run(SceneId::Lobby);
    push("room_join_room", kMidHand);
    EXPECT_EQ(room.roomID, 0);

    // Player 100 starts on seat 0, so the rejoin has to move him to seat 3 and clear the old seat.
    // The 9000 chips stay as they are, since the 80 on the table were paid for earlier.
    joinTable({1, 2, 3, 500});
    UserInfo::getInstance()->setChipCnt(9000);
    run(SceneId::Loading);
    push("room_join_room", kMidHand);
    EXPECT_EQ(heard(), Ids{NET_SUC_R_JOIN});
    EXPECT_EQ(room.ownSeat, 3);
    EXPECT_EQ(room.ownCards[0], (Card_Data{2, 11}));
    EXPECT_EQ(room.maxBetChip, 40);
    EXPECT_EQ(room.publicCardCount, 2);
    EXPECT_EQ(room.chipPools[0], 5'000'000'000);
    EXPECT_FALSE(seat(0).getm_MarkHaveUser());
    EXPECT_EQ(UserInfo::getInstance()->getChipCnt(), 9000);
}

TEST_F(Seats, PokDengHasATenthSeatAndRecordsOfItsOwn) {
    run(SceneId::Loading);
    push("room_pokD_join", kMidHand);
    EXPECT_EQ(heard(), Ids{NET_SUC_R_POKER_JOIN});
    EXPECT_EQ(protocol->GetPokDUserInfoBySeverID(9)->getm_playerID(), 5);
    // The ordinary records end before seat 9, and a number outside them gives null. Seat 3 of the
    // ordinary table stays empty too, although the join names it.
    EXPECT_EQ(protocol->GetUserInfoBySeverID(9), nullptr);
    EXPECT_FALSE(seat(3).getm_MarkHaveUser());
    EXPECT_EQ(room.betButtons, (std::vector{5, 10}));
}

TEST_F(Seats, ServerStateDecidesTheStateWordAndTheConfirmation) {
    using enum RoomStateWord;
    // A confirmation of 0 means that no package is expected. States 0 and 2 are both Waiting and
    // confirm with 2, and a number without a word of its own, such as -1, counts as HandOver.
    const struct {
        int server;
        RoomStateWord word;
        int confirmation = 0;
    } cases[] = {{0, Waiting, 2},   {1, Preparing, 1}, {2, Waiting, 2}, {3, Dealing},  {4, Betting},
                 {5, PotsGathered}, {6, HandOver},     {7, HandOver},   {-1, HandOver}};
    run(SceneId::Loading);
    for (const auto& each : cases) {
        push("room_join_room", platform::format(R"({"gameRoom":{"roomID":7,"gameState":%d}})", each.server));
        EXPECT_EQ(room.roomState, each.word) << each.server;
        const auto ready =
            platform::format(R"(room_game_ready {"confirm":%d,"roomid":7})", each.confirmation);
        EXPECT_EQ(sent(), each.confirmation ? Texts{ready} : Texts{}) << each.server;
    }
}

TEST_F(Seats, SittingTakesTheBuyInOnceAndStandingReturnsTheTotal) {
    joinTable({});
    UserInfo* user = UserInfo::getInstance();
    user->setChipCnt(1000);
    const char* sitting = R"({"play_player_key":{"seatNum":4,"playerID":100,"totalMoney":300},"level":6})";
    push("room_site_down", sitting);
    // The server may repeat a push. The second one sends no message and takes no chips, so 1000 -
    // 300 leaves 700 and not 400.
    push("room_site_down", sitting);
    EXPECT_EQ(heard(), Ids{NET_SUC_R_SIT_DOWN});
    EXPECT_EQ(user->getChipCnt(), 700);
    EXPECT_EQ(room.ownSeat, 4);

    bool wasStillSeated = false;
    // The handler runs while the message is being delivered and finds the seat still taken: the
    // record is cleared only afterwards, so listeners can read who is leaving.
    onMessage = [&](const localMessage&) { wasStillSeated = seat(4).getm_MarkHaveUser(); };
    // totalChip replaces the count instead of being added to it: 700 becomes 1200, not 1900.
    push("room_stand_up", R"({"seat":4,"totalChip":1200})");
    EXPECT_TRUE(wasStillSeated);
    EXPECT_FALSE(seat(4).getm_MarkHaveUser());
    EXPECT_EQ(room.ownSeat, kNoSeat);
    EXPECT_EQ(user->getChipCnt(), 1200);
}

TEST_F(Seats, TurnPassesOnFromAPlayerWhoStandsUp) {
    joinTable({10, 10, 10});
    room.curSeat = 1;
    // While cards are dealt, nextseat has no effect and only the departure is announced. In
    // Betting the turn moves to the named seat, and the messages keep their order: departure,
    // button reset, next seat.
    room.roomState = RoomStateWord::Dealing;
    push("room_stand_up", R"({"seat":1,"nextseat":2})");
    EXPECT_EQ(heard(), Ids{NET_SUC_R_STAND_UP});

    room.roomState = RoomStateWord::Betting;
    push("room_stand_up", R"({"seat":2,"nextseat":0})");
    EXPECT_EQ(heard(), (Ids{NET_SUC_R_STAND_UP, NET_SUC_R_SELF_BUTTON_RESET, NET_SUC_R_NEXTSEAT_PALY}));
    EXPECT_EQ(room.curSeat, 0);
}

TEST_F(Seats, InvitationLeavesTheTableQuietlyOnce) {
    joinTable({10});
    const auto invite = [&](int roomId) {
        // platform::format turns %%s into %s, so the player is really called Ann%s. The box must
        // show that name as it is, which means a name may never serve as a format string. The big
        // blind is twice the small one: 50K/100K.
        reply("message", platform::format(R"({"code":"STR_INVITE_RECEIVE","player":"Ann%%s","roomid":%d,
            "smallBlind":50000})",
                                          roomId));
        shown.tapToast();
    };
    invite(7);
    EXPECT_EQ(shown.box.text, "You are already at this table.");
    invite(8);
    EXPECT_EQ(shown.box.text, "Join Ann%s at table 8? The blinds are 50K/100K.");
    forget();

    // Accepting leaves room 7 at once and shows the loading screen, without waiting for the server
    // to confirm the exit.
    shown.box.yes();
    EXPECT_EQ(sent(), Texts{R"(room_exit {"roomid":7})"});
    EXPECT_EQ(screens().getm_iRunId(), SceneId::Loading);
    // The exit of player 101 doesn't use up the silence. The first exit of player 100 does, and
    // the second is announced again.
    push("room_exit_room", R"({"playerID":101})");
    push("room_exit_room", R"({"playerID":100})");
    EXPECT_EQ(heard(), Ids{});
    push("room_exit_room", R"({"playerID":100})");
    EXPECT_EQ(heard(), Ids{NET_SUC_R_EXIT});
}

TEST_F(TableTalk, OnlyAGiftPassesTheBlockList) {
    joinTable({10, 6'000'000'000});
    // A voice is announced only once its file is written, so the folder has to exist.
    platform::files::createFolder(tableVoicePath(""));
    const auto talk = [&] {
        push("room_chat", R"({"suceess":true,"uid":101,"type":2,"msg":"hi"})");
        // A chat that the server marks as failed yields no message, so five pushes lead to three
        // chat messages and the gift's two.
        push("room_chat", R"({"suceess":false,"uid":101,"type":1})");
        push("room_chat", R"({"suceess":true,"uid":101,"type":3})", "frames");
        push("room_interaction", R"({"fromID":101,"toID":100})");
        push("room_giveChip", R"({"fromID":101,"fromSeat":1,"toID":100,"toSet":0,"chip":2500000000})");
        return heard();
    };
    EXPECT_EQ(talk(), (Ids{NET_SUC_R_CHAT_TEXT, NET_SUC_R_CHAT_VOICE, NET_SUC_R_EXPRESSION,
                           NET_SUC_R_GIVE_CHIP, NET_SUC_R_SELF_BUTTON_RESET}));
    protocol->getShieldUids().push_back(101);
    EXPECT_EQ(talk(), (Ids{NET_SUC_R_GIVE_CHIP, NET_SUC_R_SELF_BUTTON_RESET}));
    // Both rounds move chips, blocked or not: 10 + 2 x 2'500'000'000 on seat 0, and 6'000'000'000
    // less the same sum on seat 1.
    EXPECT_EQ(seat(0).getm_totalMoney(), 5'000'000'010);
    EXPECT_EQ(seat(1).getm_totalMoney(), 1'000'000'000);
}

TEST_F(TableTalk, VoicesOfOneSecondGetFilesOfTheirOwn) {
    joinTable({10, 10});
    const char* voice = R"({"suceess":true,"uid":258,"type":3,"time":1000})";
    push("room_chat", voice, "lost");
    EXPECT_EQ(heard(), Ids{}) << "the folder is missing";

    platform::files::createFolder(tableVoicePath(""));
    const auto& chats = collect<RoomChatRecInfo>();
    push("room_chat", voice, "one");
    push("room_chat", voice, "two");
    // The player's own voice comes back from the server too and is not announced, which leaves two
    // chats.
    push("room_chat", R"({"suceess":true,"uid":100,"type":3})", "own");
    ASSERT_EQ(chats.size(), 2u);
    // Sender and duration lead the file as two 32-bit little-endian numbers: 258 is 0x102 and 1000
    // is 0x3e8. The length of 8 is given because the text contains zero bytes.
    const std::string header("\x02\x01\0\0\xe8\x03\0\0", 8);
    EXPECT_EQ(platform::files::read(tableVoicePath(chats[0].voiceFile)), header + "one");
    EXPECT_EQ(platform::files::read(tableVoicePath(chats[1].voiceFile)), header + "two");
}

// It ends between two characters, and a text of the longest that this client sends stays whole.
TEST_F(TableTalk, AReceivedTextKeepsOnlyWhatShows) {
    joinTable({10, 10});
    const auto& chats = collect<RoomChatRecInfo>();
    // The limit counts characters, not bytes: the last one here takes three bytes in UTF-8 and
    // still fits. One letter more, or a million, is cut back to this text plus an ellipsis.
    const std::string longest = std::string(kLongestChatText - 1, 'a') + "好";
    for (const std::string& text : {longest, longest + "b", longest + std::string(1 << 20, 'b')})
        push("room_chat", R"({"suceess":true,"uid":101,"type":2,"msg":")" + text + R"("})");
    ASSERT_EQ(chats.size(), 3u);
    EXPECT_EQ(chats[0].msg, longest);
    EXPECT_EQ(chats[1].msg, longest + "…");
    EXPECT_EQ(chats[2].msg, longest + "…");

    // What shows as one character is kept whole or left out.
    const std::string letters(kLongestChatText - 1, 'a');
    // Both endings begin within the limit and run past it, as an emoji with a skin tone and a
    // letter with two accents. Cutting at the limit would split them, so the whole ending goes.
    for (const std::string& text : {letters + "😀🏽", letters + "e\u0301\u0302"})
        push("room_chat", R"({"suceess":true,"uid":101,"type":2,"msg":")" + text + R"("})");
    ASSERT_EQ(chats.size(), 5u);
    EXPECT_EQ(chats[3].msg, letters + "…");
    EXPECT_EQ(chats[4].msg, letters + "…");
}

TEST_F(Seats, TasksAreCountedClaimedAndAnnouncedOnce) {
    joinTable({10});
    // Tasks 1 and 2 are finished, at 5 of 5 and 6 of 5. Task 4 has no progress, and task 5,
    // without a schedule, doesn't count as finished.
    reply("player_task", R"({"func":1,"tasks":[{"id":1,"curr":5,"schedule":5},{"id":2,"curr":6,"schedule":5},
        {"id":3,"curr":1,"schedule":5,"time":"10"},{"id":4,"schedule":1},{"id":5}]})");
    EXPECT_EQ(room.finishQry, 2);
    EXPECT_EQ(protocol->Gettasktabel(2)->timed, TaskTabelInfo::State::Timed);

    const auto& rows = collect<int>();
    // No claim is open yet, so this reply is ignored. After the claim of task 2, the next one puts
    // task 9 into the same row, reports row 1 and lowers the finished count from 2 to 1.
    reply("player_task", R"({"func":2,"id":8})");
    protocol->HandleMsg(NET_REQ_TASK_AWARD, 2);
    reply("player_task", R"({"func":2,"id":9})");
    EXPECT_EQ(rows, std::vector{1});
    EXPECT_EQ(protocol->Gettasktabel(1)->id, 9);
    EXPECT_EQ(room.finishQry, 1);

    reply("message", R"({"code":"2","taskID":3})");
    reply("message", R"({"code":"2","taskID":3})");
    EXPECT_EQ(shown.toastCount, 1);
    EXPECT_EQ(taskRefreshes, 4);

    // A count of 0 leaves the 1 from before in place, while 3 and -2 are taken as sent. The 0 has
    // to come first, while the count is still 1.
    for (const auto& [sent, kept] : {std::pair{0, 1}, {3, 3}, {-2, -2}}) {
        reply("message", R"({"code":"2","taskID":3,"finishQry":)" + std::to_string(sent) + "}");
        EXPECT_EQ(room.finishQry, kept) << sent;
    }
}

}  // namespace
