/*
 * Runs the ring that counts down a player's turn and checks its warnings, its moving dot and its
 * callback at the end of the time. Each ring lasts 15 seconds, so the checks sit just before and
 * just after 7.5 and 15. Sounds, vibrations and calls of the callback are counted apart, because
 * only the user's own seat may warn while either kind of seat can run out.
 */
#include "Classes/Engine/ConfigSystem/ConfigSystem.h"
#include "Classes/Engine/SoundSystem/SoundSystem.h"
#include "Classes/TableComponents/ReckonTimerSet.h"
#include "Tests/TableComponents/TableStage.h"
#include "Tools/Driver/ScriptedJavaSide.h"

using namespace platform;
using namespace test;
using testing::ElementsAre, testing::IsEmpty;

namespace {

constexpr const char* kTick = "Sound/sfx_game_countdown2.ogg";

class TurnRing : public TableStage {
protected:
    ReckonTimerSet* start(bool ownSeat) {
        room.waitingTime = 15'000;
        ReckonTimerSet* ring = add(ReckonTimerSet::create(ownSeat, 0, [this] { ++timeOvers; }));
        ring->stratTimer(ownSeat);
        return ring;
    }
    static int ticking() { return engine::SoundSystem::getInstance()->getCurEMNumber(kTick); }

    ScriptedJavaSide& phone = java::install<ScriptedJavaSide>();
    int timeOvers = 0;
};

TEST_F(TurnRing, TheOwnSeatIsWarnedFromHalfTimeUntilItActs) {
    for (const bool vibrates : {true, false}) {
        config().setVibration(vibrates);
        ReckonTimerSet* ring = start(true);
        stepSeconds(7.4);
        // Starting a ring that is already running must not set it back, or the warning due at 7.5
        // seconds would be late.
        ring->stratTimer(true);
        EXPECT_THAT(sounds.take(), IsEmpty());
        stepSeconds(0.2);
        EXPECT_THAT(sounds.take(), ElementsAre("Sound/sfx_game_countdowntip.ogg", kTick));
        // The record runs on through both passes, so still 1 in the second means that nothing
        // vibrated with the setting off.
        EXPECT_EQ(std::ranges::count(phone.record().commands, java::Command::Vibrate), 1);
        stepSeconds(5);
        EXPECT_EQ(ticking(), 1);
        ring->closeTimer(false);
        EXPECT_EQ(ticking(), 0);
    }
    EXPECT_EQ(timeOvers, 0);
    EXPECT_THAT(table->children(), IsEmpty());
}

TEST_F(TurnRing, AnotherSeatRunsOutClockwiseAndSilently) {
    // closeTimer takes the ring off the table, and this reference keeps it alive for the check of
    // its parent.
    const Ref<ReckonTimerSet> ring = start(false);
    stepSeconds(3.75);
    // A quarter of the time is a quarter turn clockwise from the top, which puts the dot at the
    // far right.
    EXPECT_NEAR((ring->children().back()->position() - Vec2{53, 0}).length(), 0, 1);
    stepSeconds(11.2);
    EXPECT_EQ(timeOvers, 0);
    stepSeconds(0.1);
    ring->closeTimer(true);
    EXPECT_EQ(timeOvers, 1);
    EXPECT_FALSE(ring->parent());
    EXPECT_THAT(sounds.take(), IsEmpty());
    EXPECT_EQ(std::ranges::count(phone.record().commands, java::Command::Vibrate), 0);
}

TEST_F(TurnRing, ItsOwnerMayClearTheTableWhenTimeIsOver) {
    // The callback removes the ring that is calling it and then reads its own capture. This works
    // only if the ring keeps the function alive until it returns.
    start(true)->SetTimerOverCallFun([this, added = std::vector{1}] {
        table->removeAllChildren();
        timeOvers += added.front();
    });
    stepSeconds(16);
    EXPECT_EQ(timeOvers, 1);
    EXPECT_EQ(ticking(), 0);
}

}  // namespace
