/*
 * Feeds the client random input and checks after every 125 steps, 16 times in 2000, that the lobby
 * can still be reached and that the hands dealt so far come to an end.
 */
#include "Classes/Engine/SceneSystem/SceneSystem.h"
#include "Tests/Play/Soak/Monkey.h"
#include "Tests/Play/Soak/Soak.h"

namespace {

// POKER_SOAK: steps.
TEST(RandomInput, NeverCrashesAndNeverTrapsThePlayer) {
    constexpr int kStepsBetweenWaysHome = 125;
    Play play(soakSeed());
    play.waitScreen(SceneId::Login);

    Monkey monkey(play, soakSeed());
    DealtHands hands(play);
    play.server.filterOutgoing([&](const practice::Received& package) {
        hands.note(package);
        return true;
    });
    const int steps = soakSize(2000);
    for (int step = 1; step <= steps; ++step) {
        monkey.step();
        if (step % kStepsBetweenWaysHome != 0) continue;
        // Kept in a variable so that the picture is taken before ASSERT_TRUE leaves the test.
        const bool isFree = monkey.findsTheWayHome();
        if (!isFree) play.snap("trapped");
        ASSERT_TRUE(isFree) << "after step " << step << "\n" << play.tree();
        hands.expectEnded();
        std::printf("%d steps, %zu screens, %zu controls\n", step, monkey.screensSeen().size(),
                    monkey.controlsTried());
        std::fflush(stdout);
    }
    EXPECT_EQ(play.server.rejectedPackages(), 0);
}

}  // namespace
