/*
 * Checks boxes, toasts and masks shown over a lobby screen: what they block, when they answer and
 * what is left of them after a change of screen. Callbacks append to one shared story, which the
 * tests compare for both content and order. Boxes close over time, so the tests step the clock
 * between a tap and its answer.
 */
#include <gmock/gmock.h>

#include "Classes/Engine/SceneSystem/SceneSystem.h"
#include "Classes/Engine/SoundSystem/SoundSystem.h"
#include "Classes/Public/Layers/CFLayer.h"
#include "Classes/Public/Screen/Busy.h"
#include "Classes/Public/Tips/MaskTouchLayer.h"
#include "Classes/Public/Tips/TipsBox.h"
#include "Platform/Scene/Input.h"
#include "Platform/Widgets/ScrollView.h"
#include "Tests/Support/Frames.h"
#include "Tests/Support/Sounds.h"

using namespace platform;
using namespace test;
using testing::ElementsAre;

namespace {

class Tips : public testing::Test {
protected:
    Tips() {
        engine::SoundSystem::getInstance();
        screens().SetSize(16);
        for (const SceneId id : {SceneId::Login, SceneId::Lobby})
            screens().AddScene(makeScreen<CFLayer>(), id);
        goTo(SceneId::Lobby);
        lobby = screens().GetSceneLayerByID<CFLayer>(SceneId::Lobby);
        // Ignore leaves the touch unclaimed; the listener merely records it. A touch that gets
        // past a box thus shows up in the story, and an empty story proves that it was blocked.
        lobby->setTouchListener(
            {.began = [this](const Touch&) { return story.push_back("lobby touched"), TouchClaim::Ignore; }});
    }

    static void goTo(SceneId id) {
        screens().ChangeSceneById(id);
        stepFrames();
    }

    void ask() {
        TipsBox::CallTips(
            TipsBoxType::YesNo, "Sure?", "", [this] { story.push_back("yes"); },
            [this] { story.push_back("no"); });
        stepSeconds(0.3);
    }

    // Fetched once and used again after the tests have left the lobby and come back, so the layer
    // has to outlive a change of screen.
    CFLayer* lobby;
    std::vector<std::string> story;
};

TEST_F(Tips, ABoxEndsTheBusyStateTakesAllTouchesAndAnswersOnce) {
    lobby->addLoadingRound();
    ask();
    // A box is already open, so this one is dropped, and no "bt_ok" appears.
    TipsBox::CallTips(TipsBoxType::Ok, "dropped", "");
    EXPECT_FALSE(isBusy(lobby) || lobby->find(kBusyMaskName) || lobby->find("bt_ok"));
    tapAt({5, 5});

    SoundLog sounds;
    // Found before the first tap, so that the second tap goes to the other button of a box that is
    // already closing.
    const Node* yes = lobby->find("bt_yes");
    tap(lobby->find("bt_no"));
    tap(yes);
    // The answer comes when the box has closed, not at the tap: nothing after 0.25 seconds, "no"
    // alone after 0.3.
    stepSeconds(0.25);
    EXPECT_THAT(story, ElementsAre());
    stepSeconds(0.05);
    EXPECT_THAT(story, ElementsAre("no"));
    EXPECT_EQ(sounds.take().front(), kCloseSound);
    EXPECT_EQ(lobby->childByTag(kTipsBoxTag), nullptr);
}

TEST_F(Tips, LeavingTheScreenMidwayBlocksNoLaterBox) {
    lobby->addLoadingRound();
    goTo(SceneId::Login);
    goTo(SceneId::Lobby);
    EXPECT_EQ(lobby->find(kSpinnerName)->children().size(), 3u);

    TipsBox::CallTipsTop(TipsBoxType::TimedToast, "News");
    ask();
    tap(lobby->find("bt_yes"));
    // Leaves before the closing box has given its answer. That answer is lost for good, as the six
    // seconds below show, but the next box must still open and answer.
    goTo(SceneId::Login);
    goTo(SceneId::Lobby);
    stepSeconds(6);
    EXPECT_THAT(story, ElementsAre());
    ask();
    tap(lobby->find("bt_yes"));
    stepSeconds(0.4);
    EXPECT_THAT(story, ElementsAre("yes"));
}

TEST_F(Tips, ASecondToastReplacesTheFirstAndReportsItsOwnRoom) {
    int room = 0;
    for (const int invitedTo : {7, 8}) {
        TipsBox::CallTipsTop(TipsBoxType::ScrollingToast,
                             {TipsBoxType::ScrollingToast, "Join me", invitedTo, true},
                             [&](const TipsBoxTopInfo& info, TouchPhase) { room = info.tag; });
        stepSeconds(1);
    }
    tap(lobby->find("TipBg"));
    EXPECT_EQ(room, 8);
    // With the second above, the second toast has now run for about 15 seconds; two more bring it
    // past its end.
    stepSeconds(14);
    EXPECT_NE(lobby->find("TipBg"), nullptr) << "its second pass";
    stepSeconds(2);
    EXPECT_EQ(lobby->find("TipBg"), nullptr);
}

TEST_F(Tips, ItemsShowDaysHoursOrTheirCount) {
    // Minutes, count, text. Time is rounded up: 1441 minutes are just over 24 hours and give 2
    // days, while 30 give 1 h. Without time the count is shown, and a count of -1 shows nothing.
    const std::tuple<int, int, const char*> cases[] = {
        {1441, 0, "2 days"}, {1440, 0, "24 h"}, {30, 0, "1 h"}, {0, 0, "0"}, {0, -1, ""}};
    for (const auto& [minutes, count, text] : cases)
        EXPECT_EQ(validityText({.qty = count, .time = minutes}), text);
}

TEST_F(Tips, TheWheelOverAnOpenBoxOrMaskScrollsNothingBehindIt) {
    const Size screen = visibleSize();
    const auto list = make<ScrollView>();
    list->setSize(screen);
    // Three screens of content in a list of one, so that a wheel turn moves it unless something
    // stops the turn.
    list->setInnerSize({screen.width, 3 * screen.height});
    lobby->addChild(list);
    const auto scrollsAt = [&](Vec2 point) {
        const float before = list->hiddenAtStart();
        Input::get().wheel(point, {0, -1});
        return list->hiddenAtStart() != before;
    };
    const Vec2 onTheBox = screen.center(), beside{5, 5};

    ask();
    EXPECT_FALSE(scrollsAt(onTheBox));
    EXPECT_FALSE(scrollsAt(beside));
    tap(lobby->find("bt_no"));
    stepSeconds(0.4);
    // A box still open would stop the wheel by itself, and the mask's check below would prove
    // nothing.
    ASSERT_EQ(lobby->childByTag(kTipsBoxTag), nullptr);

    const auto mask = MaskTouchLayer::create();
    lobby->addChild(mask);
    EXPECT_FALSE(scrollsAt(beside));
    mask->removeFromParent();
    // The same point scrolls once the mask is gone, so it was the mask that held the wheel back.
    EXPECT_TRUE(scrollsAt(beside));
}

TEST_F(Tips, TheBackKeyGoesToTheNewestLayerFirst) {
    const auto popup = makeAndInit<CFLayer>();
    lobby->addChild(popup);
    lobby->setBackFunc([&] { return story.push_back("lobby"), true; });
    // Returning false passes the key on. The first press therefore reaches the popup, which closes
    // itself, and then the lobby; the second finds the lobby alone. Two presses make three
    // entries.
    popup->setBackFunc([&] { return story.push_back("popup"), popup->Close(), false; });
    Input::get().releaseKey(Key::Back);
    Input::get().releaseKey(Key::Back);
    EXPECT_THAT(story, ElementsAre("popup", "lobby", "lobby"));
}

}  // namespace
