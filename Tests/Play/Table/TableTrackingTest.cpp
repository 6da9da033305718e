/*
 * Plays one hand with a stacked deck to its end and checks the tracking records it leaves, then
 * stands up during the next hand and checks the records of leaving.
 */
#include "Classes/Client/ClientProtocol.h"
#include "Tests/Play/Services/Records.h"
#include "Tests/Play/Table/TableTest.h"

namespace {

using TableTracking = TableTest;

TEST_F(TableTracking, ASeatAHandAndTheLeavingAreEachReportedOnce) {
    open(callersAt({5}));
    play.server.stackDeck(roomId, {{{2, "As Ah"}, {5, "2c 7d"}}, "Kd 9s 4h Jc 3s"});
    joinAndSit(2);
    // A card is written as its suit digit and its rank without padding, with 0 for spades, 1 for
    // hearts, 2 for clubs and 3 for diamonds. The ace of hearts is 114, and the four of hearts on
    // the board is 14.
    const std::string ownCards = "014,114";
    callDown();

    const Json::Value sit = onlyRecord(play, "sit");
    EXPECT_EQ(sit["p9"], "2");
    EXPECT_EQ(sit["p11"], std::to_string(kBuyIn));
    Texts streets;
    for (const Json::Value& choice : awaitRecords(play, "gamechoice", 4)) {
        streets.push_back(choice["p10"].asString());
        EXPECT_EQ(choice["p13"], ownCards);
    }
    EXPECT_EQ(streets, (Texts{"perflop", "flop", "turn", "river"}));
    const Json::Value result = onlyRecord(play, "gameresult");
    EXPECT_EQ(fields(result, 9, 11), (Texts{"2", "river", "win"}));
    EXPECT_EQ(fields(result, 15, 16), (Texts{ownCards, "313,09,14,211,03"}));

    untilOwnTurn();
    ClientProtocol::getInstance()->HandleMsg(NET_REQ_R_STAND_UP);
    EXPECT_EQ(fields(onlyRecord(play, "leavegame"), 9, 11), (Texts{"2", "perflop", "playing"}));
    EXPECT_EQ(fields(onlyRecord(play, "stand"), 9, 10), (Texts{"2", "manualstand"}));
}

}  // namespace
