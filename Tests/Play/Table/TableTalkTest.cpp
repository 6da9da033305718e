#include "Classes/Client/UserInfo.h"
#include "Platform/Base/Log.h"
#include "Platform/Scene/Input.h"
#include "Tests/Play/Table/TableTest.h"

using namespace platform;

namespace {

// The user at seat 0, and two players who are never dealt a hand.
class TableTalk : public TableTest {
protected:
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

    void say(int playerId, const std::string& fields) {
        push("room_chat", format(R"({"suceess":true,"name":"Ann","uid":%d,%s})", playerId, fields.c_str()));
    }

    void pressTalkButton(TouchPhase phase) { Input::get().touch(phase, play.centerOf("B_Speak")); }

    static constexpr const char* kFrom3To6 = R"("fromID":73,"fromSeat":3,"toID":76,"toSeat":6,"toSet":6)";
};

TEST_F(TableTalk, WhatPlayersSayShowsAtTheirSeats) {
    say(73, R"("type":2,"msg":"Good luck, everybody!")");
    say(UserInfo::getInstance()->getUserId(), R"("type":2,"msg":"You too")");
    say(76, R"("type":1,"face":901003)");
    play.snap("talk");
    EXPECT_TRUE(play.find(seat(3) + "/MsgPanel"));
    EXPECT_TRUE(play.shows("Good luck, everybody!"));
    EXPECT_EQ(countIn(seat(6)), 3);

    say(73, R"("type":1,"face":5)");
    say(999, R"("type":2,"msg":"From the rail")");
    EXPECT_EQ(countIn(seat(3)), 2);
    play.tap("B_SnsMsg");
    play.settle();
    play.snap("chat");
    EXPECT_TRUE(play.shows("From the rail"));
}

TEST_F(TableTalk, EveryThrownItemReachesItsTargetAndVanishes) {
    for (const int item : {902001, 902002, 902003, 902004}) {
        push("room_interaction", format(R"({%s,"faceID":%d})", kFrom3To6, item));
        ASSERT_GT(countIn("PublicFalshLayer"), 0);
        play.until(
            [&] {
                const auto& stages = play.node("PublicFalshLayer").children();
                return stages.size() == 1 && stages[0]->position() == play.node(seat(6)).position();
            },
            "the hit");
        play.sleep(0.6);
        play.snap("thrown-" + std::to_string(item));
        play.sleep(2);
        EXPECT_EQ(countIn("PublicFalshLayer"), 0);
    }
    push("room_interaction", format(R"({%s,"faceID":7})", kFrom3To6));
    push("room_interaction", R"({"fromID":73,"fromSeat":3,"toID":76,"toSeat":12,"faceID":902001})");
    EXPECT_EQ(countIn("PublicFalshLayer"), 0);
}

TEST_F(TableTalk, AGiftCountsWhenItArrivesOrAtOnceFromAMutedPlayer) {
    const std::string gift = format(R"({%s,"chip":1000})", kFrom3To6);
    push("room_giveChip", gift);
    EXPECT_EQ(stack(3), "$4000");
    EXPECT_EQ(stack(6), "$5000");
    play.sleep(2);
    EXPECT_EQ(stack(6), "$6000");

    table::protocol().getShieldUids().push_back(73);
    push("room_giveChip", gift);
    EXPECT_EQ(stack(6), "$7000");
    EXPECT_EQ(countIn("PublicFalshLayer"), 0);
}

TEST_F(TableTalk, LettingGoEndsTheRecordingEvenAfterLosingTheSeat) {
    play.java().setMicrophone(std::string(200'000, '\x20'));
    const int items = UserInfo::getInstance()->getVoiceItemNumber();
    play.expectRequest("room_chat", [&] { play.hold("B_Speak", 3); });
    play.wait(seat(0) + "/MsgPanel");
    EXPECT_EQ(UserInfo::getInstance()->getVoiceItemNumber(), items - 1);
    play.sleep(6);

    pressTalkButton(TouchPhase::Began);
    table::protocol().HandleMsg(NET_REQ_R_STAND_UP);
    play.sleep(1);
    ASSERT_TRUE(play.find("#2067"));
    pressTalkButton(TouchPhase::Ended);
    play.sleep(1.5);
    EXPECT_FALSE(play.find("#2067"));
    play.sleep(12);
    EXPECT_EQ(play.server.received("room_chat").size(), 1u);
}

TEST_F(TableTalk, WithoutVoiceItemsTheTalkButtonLeadsToTheShop) {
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

}  // namespace
