/*
 * Plays through the list of Holdem rooms, from the lobby to a seat at a table. Most tests open the
 * list, act on panels by their index and check the body of the last request together with the
 * places and sizes of the panels. One panel is unfolded at a time and shows its seats, which moves
 * those below it down. Scripted replies cover repeated rooms, impossible seats and far more
 * entries than fit, and withheld or refused ones show that the list stays usable. The last test
 * builds a single room panel without a screen around it.
 */
#include "Classes/Client/UserInfo.h"
#include "Classes/Client/Wire/Readers.h"
#include "Classes/Engine/ConfigSystem/ConfigSystem.h"
#include "Classes/Lobby/Rooms/RoomPanel.h"
#include "Platform/Storage/Files.h"
#include "Platform/Widgets/Bars.h"
#include "Tests/Play/Lobby/Steps.h"
#include "Tests/Play/Rooms/RoomListVisit.h"
#include "Tests/Support/Memory.h"

using namespace platform;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class RoomList : public RoomListVisit {
protected:
    void open() { tap("MainScene_huanzhuo"); }

    Node& seatArea(int index) { return *panel(index).find("Panel_SeatInfo"); }
    // In a panel's seat area the tag tells what a part is: a free seat has the seat's number, and
    // a head has that number plus 10. Seat 8 is therefore tag 8 when free and tag 18 when taken.
    std::vector<int> seatsWithHeads(int index) { return seatsShowing(index, 10); }
    std::vector<int> freeSeats(int index) { return seatsShowing(index, 0); }
    float barPercent(int index) { return panel(index).find<ProgressBar>("LoadingBar")->percent(); }

private:
    std::vector<int> seatsShowing(int index, int firstTag) {
        std::vector<int> seats;
        for (const Node* part : seatArea(index).children()) {
            // The Join button is tagged with its room's id, which may equal the tag of a head, so
            // it is ruled out by name. Other parts are sorted out by the range: with firstTag 10 a
            // free seat 3 gives -7, and with firstTag 0 the head of seat 1 gives 11.
            const int seat = part->name() == "Join" ? -1 : part->tag() - firstTag;
            if (seat >= 0 && seat < 9 && part->isVisible()) seats.push_back(seat);
        }
        return seats;
    }
};

TEST_F(RoomList, TheServerChoosesTheFirstLevelAndTabsTheOthers) {
    // Changed on the server alone, so the client can show the new amount only if a reply brings
    // it.
    server.user().chips = 250'000;
    open();
    play.snap("rooms");
    EXPECT_EQ(lastBody("room_list")["level"], -1);
    EXPECT_THAT(selectedTabs(), ElementsAre(2));
    EXPECT_EQ(play.text("Chip_Info"), "250,000");
    EXPECT_EQ(UserInfo::getInstance()->getChipCnt(), 250'000);
    EXPECT_EQ(play.text("Room_2_Text"), "10K/100K");
    EXPECT_EQ(play.text("Room_5_Text"), "2M/");
    EXPECT_EQ(textIn(0, "Blind"), "250 / 500");

    // A tap on the selected tab and a drag across another one both leave the list as it is,
    // without a request.
    tap("Room_2");
    play.drag("Room_3", {300, 0});
    EXPECT_EQ(sent("room_list"), 1);
    EXPECT_THAT(selectedTabs(), ElementsAre(2));

    // Adds a page first, so that the checks after the tab can show that the new level starts
    // afresh and at the top.
    pullPastTheEnd();
    tap("Room_5");
    EXPECT_THAT(selectedTabs(), ElementsAre(5));
    EXPECT_EQ(play.text("Exp_Info"), "X 5");
    EXPECT_EQ(textIn(0, "RoomId"), "Room 501");
    // Eight panels: the unfolded one takes 157 and each of the other seven 75 with a gap of 7, so
    // 157 + 7 * 82 = 731.
    EXPECT_EQ(list().innerSize().height, 731);
    EXPECT_EQ(list().hiddenAtStart(), 0);

    tap("B_Back");
    open();
    EXPECT_EQ(lastBody("room_list")["level"], -1);
    EXPECT_EQ(panelCount(), 8);
}

TEST_F(RoomList, PullingPastTheEndAddsThePagesNewRooms) {
    open();
    pullPastTheEnd();
    EXPECT_EQ(lastBody("room_list")["page"], 2);
    ASSERT_EQ(panelCount(), 12);

    // Room 101 is already listed, so only room 77 adds a panel, the thirteenth.
    answerNext("room_list", R"({"func":"room_list","rooms":[{"roomID":101},{"roomID":77,"peopleLimit":9}]})");
    pullPastTheEnd();
    ASSERT_EQ(panelCount(), 13);
    EXPECT_EQ(textIn(12, "RoomId"), "Room 77");
    // The first panel is unfolded and one step of 82 taller than the rest, so panel 1 begins at
    // 164 and panel 2 at 246.
    for (int index = 0; index < 13; ++index) EXPECT_EQ(depthOf(index), index == 0 ? 0 : 82 + index * 82);

    // The first of these pulls asks for page 4 and gets no rooms, so the second asks for page 4
    // again.
    pullPastTheEnd();
    pullPastTheEnd();
    EXPECT_EQ(lastBody("room_list")["page"], 4);  // an empty page does not count
    EXPECT_FALSE(play.find("NoRooms"));
}

TEST_F(RoomList, AGlideNeverEndsAcrossTheExpandedPanelOrALowerRow) {
    open();
    // The unfolded panel ends at 157 and the next begins at 164. A short pull returns to the top,
    // a longer one rests just below the unfolded panel, and a long one rests at the top of the
    // next row.
    for (const auto& [pull, hidden] : {std::pair{20.f, 0.f}, {55.f, 157.f}, {100.f, 164.f}}) {
        list().jumpToStart();
        play.drag("ScrollView", {0, pull});
        play.sleep(3);
        EXPECT_NEAR(list().hiddenAtStart(), hidden, 0.1) << pull;
    }
}

TEST_F(RoomList, FiltersReloadOnlyOnAChangeAndKeepOneSizeOfRoom) {
    open();
    // Tapped twice, the filter is back where it was. Nothing has changed, so there is neither a
    // new request nor a tracking record.
    toggleFilters({"Panel_Full", "Panel_Full"});
    EXPECT_EQ(sent("room_list"), 1);
    EXPECT_EQ(tracked(play, "roomdisplayoption"), 0);

    // Both sizes of room are tapped once, and the result still has one of them on: nine seats stay
    // chosen and five are off.
    toggleFilters({"Panel_9", "Panel_5", "Panel_Empty"});
    const Json::Value request = lastBody("room_list");
    EXPECT_THAT((std::vector{request["condition_9"], request["condition_5"], request["condition_f"],
                             request["condition_e"]}),
                ElementsAre(1, 0, 1, 0));
    EXPECT_EQ(panelCount(), 5);
    EXPECT_EQ(tracked(play, "roomdisplayoption"), 1);

    // A second object that does not share the running one's state, so it can know the choice only
    // from what was saved.
    const engine::ConfigSystem afterRestart;
    EXPECT_TRUE(afterRestart.getRoomScreening(kNineSeatRooms));
    EXPECT_FALSE(afterRestart.getRoomScreening(kFiveSeatRooms));
    tap("B_Scr");
    play.snap("rooms-filter");
    EXPECT_TRUE(play.find("Select_9"));
    EXPECT_FALSE(play.find("Select_5"));
}

TEST_F(RoomList, ATappedRoomUnfoldsWithItsPresentPlayers) {
    open();
    // The first room is already unfolded, so a tap on it asks for no players.
    tapIn(0, "RoomId");
    EXPECT_EQ(sent("room_player"), 0);

    answerNext("room_player",
               R"({"func":"room_player","roomPlayer":[{"idBgt":7,"seat":1},{"idBgt":8,"seat":8}]})");
    tapIn(2, "RoomId");
    play.sleep(2);
    EXPECT_EQ(lastBody("room_player")["roomID"], 103);
    EXPECT_EQ(textIn(2, "Number"), "2/9");
    // Two players of nine are 22.2 percent.
    EXPECT_NEAR(barPercent(2), 22.2, 0.1);
    EXPECT_THAT(seatsWithHeads(2), ElementsAre(1, 8));
    EXPECT_THAT(freeSeats(2), ElementsAre(0, 2, 3, 4, 5, 6, 7));

    const auto expectPlaces = [&](int expanded) {
        for (int index = 0; index < 5; ++index) {
            // The comparison adds one step to the panels below the unfolded one. With panel 2
            // unfolded, panel 2 stays at 164 and panel 3 moves from 246 to 328, which matches the
            // extra height of 157 - 75 = 82.
            EXPECT_NEAR(depthOf(index), 82 * (index + (index > expanded)), 0.1) << index;
            EXPECT_NEAR(panel(index).size().height, index == expanded ? 157 : 75, 0.1) << index;
            EXPECT_EQ(seatArea(index).isVisible(), index == expanded) << index;
        }
    };
    expectPlaces(2);
    tapIn(1, "RoomId");
    play.snap("rooms-five-seats");
    expectPlaces(1);
    EXPECT_EQ(seatsWithHeads(1).size() + freeSeats(1).size(), 5);
    EXPECT_NEAR(seatArea(1).childByTag(0)->position().x - seatArea(0).childByTag(0)->position().x, 172.22,
                0.01);
}

TEST_F(RoomList, AFreeSeatLeadsToThatTableAndSeat) {
    open();
    tapIn(2, "RoomId");
    const int seat = freeSeats(2).back();
    // A free seat's tag is its number, so the same value finds the button and is expected in the
    // request.
    play.expectRequest("room_sit_down",
                       [&] { play.tapAt(seatArea(2).childByTag(seat)->boxInWorld().center()); });
    EXPECT_EQ(server.userRoom(), 103);
    EXPECT_EQ(lastBody("room_sit_down")["seat"], seat);
}

TEST_F(RoomList, ARefusedJoinLeadsBackToAWorkingList) {
    open();
    // Only the next join is refused, so the second tap on the same button must lead to the table.
    server.refuseNext("room_join", "STR_SITDOWN_LIMIT");
    tap("Join");
    play.answerBox(textOf("STR_SITDOWN_LIMIT"));
    play.waitScreen(SceneId::RoomList);
    settle();
    tap("Join");
    play.waitScreen(SceneId::HoldemTable);
    EXPECT_EQ(server.userRoom(), 101);
}

TEST_F(RoomList, OddRoomsAndSeatsDoNoHarm) {
    // Seats 12 and -1 lie outside the nine and get no head, which leaves seat 1. The room for no
    // players checks that the bar shows 0 where three of zero has no percentage.
    answerNext("room_list", R"({"func":"room_list","smallBlind":9223372036854775807,
        "rooms":[{"roomID":11,"peopleLimit":100},{"roomID":2,"peopleLimit":0,"playerNum":3}],
        "roomPlayer":[{"idBgt":7,"seat":12},{"idBgt":7,"seat":-1},{"idBgt":8,"seat":1}]})");
    open();
    EXPECT_THAT(seatsWithHeads(0), ElementsAre(1));
    EXPECT_EQ(play.node("Join").tag(), 11);  // also the tag of that head
    EXPECT_EQ(barPercent(1), 0);

    const char* seats = R"({"func":"room_player","roomPlayer":[{"idBgt":7,"seat":0},{"idBgt":7,"seat":12}]})";
    // These players come without having been asked for, and the heads shown must stay as they are.
    server.respond("gameRoom_handler", *json::parse(seats));
    settle();
    EXPECT_THAT(seatsWithHeads(0), ElementsAre(1));

    answerNext("room_player", seats);
    tapIn(1, "RoomId");
    // Both entries count as players although neither gets a head, since the room has no seats to
    // show.
    EXPECT_EQ(textIn(1, "Number"), "2/0");
    EXPECT_THAT(seatsWithHeads(1), IsEmpty());
    EXPECT_THAT(freeSeats(1), IsEmpty());
    play.expectRequest("room_join", [&] { play.tap("Join"); });
    EXPECT_EQ(lastBody("room_join")["roomid"], 2);
}

// As many rooms as a reply may hold, all but the first of them listed twice: only the start of the reply is
// read, and a page is built of it.
TEST_F(RoomList, OfSixteenThousandRoomsOnlyAPageIsBuiltAndEveryPlayerCounts) {
    constexpr int kMany = 16'000;
    constexpr int kRead = 127;  // the most that a page may be asked for
    // Fills the entry with an id that repeats after `distinct` entries and with a number from 0 to
    // 11. With 4 distinct ids, entry 5 gets 1001 and 5, so the whole list names only rooms 1000 to
    // 1003.
    const auto listOf = [](const char* entry, int distinct) {
        std::string list;
        for (int index = 0; index < kMany; ++index)
            list += format(entry, index % distinct + 1000, index % 12) + ",";
        list.pop_back();
        return list;
    };
    answerNext("room_list", R"({"func":"room_list","rooms":[)" +
                                listOf(R"({"roomID":%d,"peopleLimit":9,"playerNum":%d})", 4) + "]}");
    // The peak only rises, so the differences show what each stage added. The reply's text is
    // already made at this point and is not counted.
    const long peakBefore = test::peakMegabytes();
    open();
    const long peakShown = test::peakMegabytes();
    play.sleep(5);
    EXPECT_EQ(panelCount(), 4);
    EXPECT_EQ(textIn(3, "RoomId"), "Room 1003");
    EXPECT_LT(peakShown - peakBefore, 100);
    EXPECT_LT(test::peakMegabytes() - peakShown, 10);
    const std::string log = files::read("log.log").value_or("");
    // The 127 entries read leave 15873 out, and the log has to name that number.
    EXPECT_NE(log.find(format("left out %d of the %d entries of rooms", kMany - kRead, kMany)),
              std::string::npos);
    std::size_t lines = 0;
    // Each room that is read writes this text once. Moving on by one character keeps the search
    // from finding the same place again.
    for (std::size_t at = 0; (at = log.find("roomsdata->roomID", at)) != log.npos; ++at) ++lines;
    EXPECT_EQ(lines, kRead);

    // Here every player has an id of their own, so none is dropped as a repeat. The number shown
    // is as many as a list holds, and the bar stops at 100 percent.
    answerNext("room_player",
               R"({"func":"room_player","roomPlayer":[)" + listOf(R"({"idBgt":%d,"seat":%d})", kMany) + "]}");
    tapIn(3, "RoomId");
    play.sleep(2);
    EXPECT_EQ(textIn(3, "Number"), format("%zu/9", wire::kMostEntries));
    EXPECT_EQ(barPercent(3), 100);
    // The first twelve entries already name seats 0 to 11, so all nine seats are taken.
    EXPECT_THAT(freeSeats(3), IsEmpty());

    pullPastTheEnd();
    EXPECT_EQ(lastBody("room_list")["page"], 2);
    EXPECT_GT(panelCount(), 4);
}

TEST_F(RoomList, NeitherSilenceNorRefusalTrapsThePlayer) {
    open();
    server.refuseNext("room_player", "STR_ROOM_UNKNOWN");
    tapIn(1, "RoomId");
    play.answerBox(textOf("STR_ROOM_UNKNOWN"));
    // The refusal of the players must leave the tabs working; the empty list that follows shows
    // its notice.
    answerNext("room_list", R"({"func":"room_list","rooms":[]})");
    tap("Room_2");
    play.snap("rooms-empty");
    EXPECT_TRUE(play.find("NoRooms"));

    server.withhold("room_list");
    // While this tab waits for its reply, another tab and the filter button do nothing, but the
    // way back to the lobby stays open.
    tap("Room_3");
    tap("Room_4");
    tap("B_Scr");
    EXPECT_THAT(selectedTabs(), ElementsAre(3));
    EXPECT_TRUE(play.find("LoadingRound"));
    EXPECT_FALSE(play.find("Room_Screening"));
    tap("B_Back");
    play.waitScreen(SceneId::Lobby);
    // The reply arrives after the list has been left, and the client has to get through it without
    // the screen that asked.
    server.release("room_list");
    settle();
}

TEST(RoomPanelWidget, StartsWithOnlyItsTrackShowing) {
    const auto row = makeAndInit<RoomPanel>();
    // The sizes must come from the panel's own setup, since no screen and no reply have touched
    // it.
    EXPECT_GT(row->find("LoadingBG")->size().width, 0);
    EXPECT_EQ(row->find("LoadingBarA")->position().x, row->find("LoadingBG")->size().width / 2);
    for (const char* name : {"LoadingBarA", "LoadingBarB", "Full", "Join_Room"})
        EXPECT_FALSE(row->find(name)->isVisibleInTree()) << name;
}

}  // namespace
