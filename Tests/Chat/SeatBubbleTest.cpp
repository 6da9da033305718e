/*
 * Checks where speech bubbles sit at a seat and how long they and the expressions stay. Each is
 * added to a node of an empty scene and removes itself when it is done, so its life is measured by
 * stepping frames until the node has no children.
 */
#include <gmock/gmock.h>

#include <climits>

#include "Classes/TableComponents/Chat/Expressions.h"
#include "Classes/TableComponents/Chat/MsgPanel.h"
#include "Tests/Support/Frames.h"

using namespace platform;
using namespace test;

namespace {

double secondsUntilEmpty(const Node* seat) {
    int frames = 0;
    // Gives up after 1800 frames, or 30 s, so that a bubble that never leaves fails the test
    // instead of hanging it.
    for (; !seat->children().empty() && frames < 60 * 30; ++frames) stepFrames();
    return frames / 60.0;
}

TEST(SeatBubble, AShortTextOpensInwardsWithItsPointerOnTheSeat) {
    Node* seat = runEmptyScene();
    const auto bubble = MsgPanel::create("a", false, 1);
    seat->addChild(bubble);
    EXPECT_EQ(bubble->find("ShowBg")->boxInWorld().left(), -167);
    EXPECT_EQ(bubble->find("Point")->boxInWorld().center().x, 0);
    EXPECT_NEAR(secondsUntilEmpty(seat), 3.6, 0.1);
}

TEST(SeatBubble, ALongTextScrollsToItsEnd) {
    Node* seat = runEmptyScene();
    const auto bubble = MsgPanel::create(std::string(30, 'W'), true, 0);
    seat->addChild(bubble);
    const Node* area = bubble->find("Panel");
    const Node* label = area->children().front();
    // The text rests for 2.3 s, then moves 100 units a second over the width that does not fit;
    // 0.1 s is to spare.
    stepSeconds(2.3 + (label->size().width - area->size().width) / 100 + 0.1);
    EXPECT_NEAR(label->boxInParent().right(), area->size().width, 0.01);
    EXPECT_NEAR(secondsUntilEmpty(seat), 2.2, 0.1);
}

TEST(SeatBubble, AVoiceCountsDownAPlausibleTime) {
    Node* seat = runEmptyScene();
    const struct {
        int durationMs;
        const char* first;
        double seconds;
    } cases[] = {{3000, "3 s", 3.5}, {INT_MAX, "12 s", 12.3}, {-5000, "0 s", 0.5}};
    // However long the duration claims to be, 12 s is the most that shows, and a negative one
    // counts as 0.
    for (const auto& each : cases) {
        seat->addChild(MsgPanel::create(each.durationMs, false, 0.5f));
        EXPECT_EQ(seat->find("Timer")->shownText(), each.first);
        EXPECT_NEAR(secondsUntilEmpty(seat), each.seconds, 0.1);
    }
}

TEST(SeatExpression, EachPlaysOnceAndAnUnknownOneNotAtAll) {
    Node* seat = runEmptyScene();
    // The loop starts one id before the first and ends one after the last, so 24 children mean
    // that neither of those two added any.
    for (int id = kFirstExpression - 1; id <= kFirstExpression + kExpressionCount; ++id)
        playExpressionAt(seat, id);
    EXPECT_EQ(seat->children().size(), 24u);
    EXPECT_NEAR(secondsUntilEmpty(seat), 2.5, 0.1);
}

}  // namespace
