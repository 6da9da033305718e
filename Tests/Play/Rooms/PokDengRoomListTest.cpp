/*
 * Plays through the list of Pok Deng rooms: paging, tabs, filters and the way to a table and back.
 * A scripted answer holds for the next list request, so it is set before the list is opened or
 * pulled past its end. The tests then compare the panels built with the body of the last request,
 * whose page and level show what the list believes it has loaded. The list's filters and tabs are
 * also checked against those of Holdem, which must not mix with them.
 */
#include "Classes/Engine/ConfigSystem/ConfigSystem.h"
#include "Classes/Engine/MsgSystem/MsgSystem.h"
#include "Classes/Engine/SceneSystem/SceneSystem.h"
#include "Classes/Engine/Tracking/TrackSystem.h"
#include "Classes/PokDeng/PokerGameScene.h"
#include "Classes/PokDeng/PokerRoomScene.h"
#include "Platform/Scene/Stage.h"
#include "Tests/Play/Rooms/RoomListVisit.h"

using namespace platform;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr const char* kRequest = "pokD_room_list";

// No screen leads to this list, so the tests open it themselves.
class PokDengRoomList : public RoomListVisit {
protected:
    // Runs a new scene on each call, so calling it twice makes two visits that each send a request
    // of their own.
    void open() {
        Stage::get().runScene(PokerRoomScene::createScene());
        settle();
    }

    // A page of rooms with the ids from `first` to `last`; the last is crowded.
    void answerWith(int level, int first, int last) {
        // The loop stops before `last`, which is written separately with its players.
        // answerWith(7, 1, 8) thus gives seven plain rooms and the crowded room 8, which stands at
        // index 7.
        std::string rooms;
        for (int id = first; id < last; ++id) rooms += format(R"({"roomID":%d},)", id);
        answerNext(kRequest, format(R"({"func":"%s","level":%d,"smallBet":1000,"roomConfig":[{"level":6}],
                                        "rooms":[%s{"roomID":%d,"bankplayer":1,"generalplayer":12}]})",
                                    kRequest, level, rooms.c_str(), last));
    }

    bool offers(int index, const char* button) { return panel(index).find<Widget>(button)->isEnabled(); }
};

TEST_F(PokDengRoomList, BuildsTwoPanelsAFrameAndKeepsThemInPlaceAsItGrows) {
    answerWith(7, 1, 8);
    // Not open(), which would settle and so run past the frame in which the first panels appear.
    Stage::get().runScene(PokerRoomScene::createScene());
    play.wait("Room_Panel");
    // A reference to the live children, so the wait below sees panels as they are added. It ends
    // at the first frame that has any, which must have built exactly two.
    const auto& panels = play.node("Room_Panel").find("ScrollView")->children();
    play.until([&] { return !panels.empty(); }, "the first panels");
    EXPECT_EQ(panels.size(), 2);
    settle();
    // The tab is the level less 5: level 7 selects tab 2, and tab 5 asks for level 10.
    EXPECT_THAT(selectedTabs(), ElementsAre(2));
    EXPECT_EQ(textIn(0, "Blind"), "Bets 1000-1M");
    for (const char* button : {"Button_dear", "Button_player", "Button_1", "Button_10"}) {
        EXPECT_TRUE(offers(0, button)) << button;
        EXPECT_FALSE(offers(7, button)) << button;
    }

    // Room 8 comes a second time and gets no second panel, so these nine entries bring the list
    // from 8 to 16.
    answerWith(7, 8, 16);
    pullPastTheEnd();
    EXPECT_EQ(lastBody(kRequest)["page"], 2);
    EXPECT_EQ(lastBody(kRequest)["level"], 7);
    ASSERT_EQ(panelCount(), 16);
    // Panels stand 107 apart: the last begins at 15 * 107 = 1605, and 100 more make 1705.
    EXPECT_EQ(list().innerSize().height, 1705);
    for (int index = 0; index < 16; ++index) EXPECT_EQ(depthOf(index), index * 107);
}

TEST_F(PokDengRoomList, TheReplyToAnEarlierVisitCostsNoPage) {
    server.withhold(kRequest);
    open();
    open();
    // Both replies arrive now, but only the one to the second visit may count. Were the first
    // counted as well, the next pull would ask for page 3.
    server.release(kRequest);
    settle();
    pullPastTheEnd();
    EXPECT_EQ(lastBody(kRequest)["page"], 2);
}

TEST_F(PokDengRoomList, AHoldemLevelSelectsNoTab) {
    // Level 3 belongs to no tab here, and the list does not take it over either: the next page is
    // asked for with -1, as at the start.
    answerWith(3, 1, 2);
    open();
    EXPECT_THAT(selectedTabs(), IsEmpty());
    pullPastTheEnd();
    EXPECT_EQ(lastBody(kRequest)["level"], -1);
    tap("Room_5");
    EXPECT_EQ(lastBody(kRequest)["level"], 10);
}

TEST_F(PokDengRoomList, ItsFiltersLeaveThoseOfHoldemAlone) {
    open();
    play.snap("pok-deng-rooms");
    // Opening and closing the filters without a change sends nothing, so the only request is the
    // one from opening the list.
    toggleFilters({});
    EXPECT_EQ(sent(kRequest), 1);

    toggleFilters({"Panel_Full"});
    const Json::Value request = lastBody(kRequest);
    EXPECT_THAT((std::vector{request["condition_9"], request["condition_5"], request["condition_10"],
                             request["condition_f"]}),
                ElementsAre(0, 0, 1, 0));
    EXPECT_EQ(panelCount(), 3);
    // The request above went out with condition_5 at 0, yet the saved Holdem choice of five-seat
    // rooms is still on.
    EXPECT_TRUE(config().getRoomScreening(kFiveSeatRooms));
    tap("B_Scr");
    play.snap("pok-deng-filter");
    EXPECT_FALSE(play.find("Panel_9"));
}

TEST_F(PokDengRoomList, EachEntryButtonLeadsToTheTableAndLeavingItToANewList) {
    screens().AddScene(PokerGameScene::createScene(), SceneId::PokDengTable);
    open();
    // Counted with one list open. After three trips to the table the number must be the same,
    // which shows that neither the lists nor the tables left behind still receive messages.
    const std::size_t receivers = engine::MsgSystem::getInstance()->receiverCount();
    using enum PokerInRoomType;
    for (const auto& [button, kind] :
         {std::pair{"Button_visitor", Visitor}, {"Button_dear", Banker}, {"Button_player", Player}}) {
        tapIn(3, button);
        play.wait("TipInfo");
        play.sleep(3);
        EXPECT_EQ(server.userRoom(), 604);
        EXPECT_EQ(TrackSystem::getInstancd()->getpoker_enter_room(), kind);

        tap("Menu");
        tap("Exit");
        // A visitor leaves at once; the banker and the player are asked to confirm first.
        if (kind != Visitor) tap("bt_yes");
        play.wait("Button_visitor");
        settle();
        EXPECT_TRUE(isRunningScreen(SceneId::PokDengRoomList));
    }
    EXPECT_EQ(engine::MsgSystem::getInstance()->receiverCount(), receivers);
    tap("B_Back");
    play.waitScreen(SceneId::Lobby);
}

}  // namespace
