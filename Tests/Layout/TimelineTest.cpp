/*
 * Plays a 30-frame layout step by step and checks what its keyframes and events do to one node.
 * The fixture puts the layout in a running scene and gathers event names and the end of the
 * timeline in one string, which shows their order too.
 */
#include <gtest/gtest.h>

#include "Tests/Layout/Sources.h"
#include "Tests/Support/Frames.h"

using namespace platform;
using namespace test;

namespace {

class TimelineTest : public testing::Test {
protected:
    void SetUp() override {
        layout->onFrameEvent([this](const std::string& event) { heard += event + " "; });
        layout->onLastFrame([this] { heard += "end "; });
        runEmptyScene()->addChild(layout);
    }

    Ref<Layout> layout = loadSource(R"(<Layout frames="30">
        <Node name="dot" opacity="9">
          <Animate at="0: 0 0; 20: 100 40" opacity="0: 0; 20: 200 sineIn" rotation="0: 0; 20: 90 hold"
                   visible="0: true; 25: false"/>
        </Node>
        <Event frame="10" name="half"/>
        <Event frame="0" name="start"/>
      </Layout>)");
    // Must stay declared after the layout: members are initialized in order, and this one is
    // looked up in it.
    Node* dot = layout->find("dot");
    std::string heard;
};

}  // namespace

TEST_F(TimelineTest, PlaysOnceThroughItsKeyframesAndEvents) {
    stepFrames(5);
    EXPECT_EQ(dot->opacity(), 9);

    layout->play();
    EXPECT_EQ(dot->opacity(), 0);
    stepFrames(10);
    EXPECT_NEAR(dot->position().x, 50, 0.01);
    // Halfway to frame 20, sineIn gives 200 * (1 - cos 45°) = 58.6, so 59; a linear course would
    // give 100.
    EXPECT_EQ(dot->opacity(), 59);
    EXPECT_EQ(dot->rotation(), 0);
    EXPECT_EQ(heard, "start half ");

    stepFrames(19);
    EXPECT_EQ(dot->position(), (Vec2{100, 40}));
    EXPECT_EQ(dot->rotation(), 90);
    EXPECT_FALSE(dot->isVisible());
    EXPECT_TRUE(layout->isPlaying());
    stepFrames(1);
    EXPECT_FALSE(layout->isPlaying());
    stepFrames(60);
    EXPECT_EQ(heard, "start half end ");
}

TEST_F(TimelineTest, LoopsUntilItIsToldToStand) {
    layout->loop();
    // Two rounds of 30 frames and 5 more, so x is 100 * 5 / 20 = 25.
    stepFrames(65);
    EXPECT_NEAR(dot->position().x, 25, 0.1);
    layout->standAt(0);
    stepFrames(60);
    EXPECT_EQ(dot->position(), Vec2{});
    EXPECT_EQ(heard, "start half end start half end start ");
}

TEST_F(TimelineTest, CallbacksMayRestartOrRemoveTheLayout) {
    layout->onLastFrame([this] {
        layout->onFrameEvent(
            [this](const std::string&) { std::exchange(layout, nullptr)->removeFromParent(); });
        layout->play();
    });
    dot->removeFromParent();
    layout->play();
    stepFrames(90);
    EXPECT_FALSE(layout);
}
