#include <gmock/gmock.h>

#include <map>
#include <optional>
#include <set>

#include "Classes/Client/UserInfo.h"
#include "Classes/Network/Connection/Package/package.h"
#include "Platform/Base/ThreadTime.h"
#include "PracticeServer/Rules/ComputerPlayer.h"
#include "Tests/Client/ProtocolTest.h"
#include "Tests/Support/Frames.h"

namespace {

// The user sits at seat 0 with 1000 chips; seats 1 and 2 hold 300 and 600.
class Hand : public ProtocolTest {
protected:
    void SetUp() override {
        ProtocolTest::SetUp();
        joinTable({1000, 300, 600});
        push("room_game_start", R"({"banker":0,"minBet":25,"smallSeat":1,"bigSeat":2,"curSeat":0,
            "card":[{"suit":0,"rank":14},{"suit":1,"rank":14}],"pokerType":"PAIR"})");
        protocol->HandleMsg(NET_REQ_R_READY_DEAL);
        forget();
    }

    void bet(int number, std::int64_t chips, int next) {
        push("room_bet_chip", platform::format(R"({"seat":%d,"chip":%lld,"nextseat":%d})", number,
                                               static_cast<long long>(chips), next));
    }

    // A hand of blinds 50/100 that the server's rules play, told to the protocol push by push while the
    // loading screen is up, so that the record gives back what a gathering gives back.
    static constexpr practice::Chips kFold = -1;

    void playHand(const std::vector<practice::Chips>& stacks, int button) {
        practice::Dice dice(1);
        server.emplace(stacks, button, 100, practice::shuffleAndDeal(std::ssize(stacks), dice));
        joinTable(stacks);
        run(SceneId::Loading);
        push("room_game_start",
             platform::format(R"({"banker":%d,"minBet":100,"smallSeat":%d,"bigSeat":%d,"curSeat":%d})",
                              button, server->smallBlindSeat(), server->bigBlindSeat(), server->seatToAct()));
    }

    void play(int number, practice::Chips chips) {
        if (chips == kFold) {
            ASSERT_EQ(server->seatToAct(), number);
            server->fold(number);
            push("room_fold_poker",
                 platform::format(R"({"seat":%d,"nextseat":%d})", number, server->seatToAct()));
        } else {
            ASSERT_TRUE(server->bet(number, chips)) << number << " bets " << chips;
            bet(number, chips, server->seatToAct());
        }
    }

    void leave(int number) {
        server->fold(number);
        push("room_stand_up", platform::format(R"({"seat":%d,"nextseat":%d})", number, server->seatToAct()));
    }

    void give(int from, int to, practice::Chips chips) {
        server->changeStack(from, -chips);
        server->changeStack(to, chips);
        push("room_giveChip",
             platform::format(R"({"fromID":%d,"fromSeat":%d,"toID":%d,"toSet":%d,"chip":%lld})",
                              kUserId + from, from, kUserId + to, to, static_cast<long long>(chips)));
    }

    void gather() {
        server->collectBets();
        std::string pots;
        for (const practice::Pot& pot : server->pots())
            pots += (pots.empty() ? "" : ",") + std::to_string(pot.amount);
        push("room_chip_pools", R"({"chipPools":[)" + pots + "]}");
    }

    void dealStreet() {
        server->dealStreet();
        push("room_next_run", platform::format(R"({"curSeat":%d})", server->seatToAct()));
    }

    // What the user's Call sends.
    std::int64_t ownCall() {
        const std::int64_t call = room.maxBetChip - seat(room.ownSeat).getm_curRunMoney();
        return std::min(call, protocol->GetAllInBetNum(room.ownSeat));
    }

    std::optional<practice::Hand> server;
};

TEST_F(Hand, StartPostsTheBlindsAndDealsTheOwnCards) {
    EXPECT_EQ(seat(1).getm_curRunMoney(), 12);
    EXPECT_EQ(seat(1).getm_totalMoney(), 288);
    EXPECT_EQ(seat(2).getm_totalMoney(), 575);
    EXPECT_EQ(room.maxBetChip, 25);
    EXPECT_EQ(room.ownCards[1], (Card_Data{1, 14}));
    EXPECT_EQ(seat(0).getm_pokerEnum(), "STR_CARDTYPE_PAIR");
    EXPECT_EQ(room.roomState, RoomStateWord::Betting);
}

TEST_F(Hand, BetIsAnnouncedWithTheOldStackAndTheTurnFollowsLate) {
    std::int64_t stackSeen = 0;
    onMessage = [&](const localMessage& message) {
        if (message.m_nMsgType == NET_SUC_R_BET) stackSeen = seat(0).getm_totalMoney();
    };
    bet(0, 100, 1);
    EXPECT_EQ(stackSeen, 1000);
    EXPECT_EQ(seat(0).getm_totalMoney(), 900);
    test::stepSeconds(0.08);
    EXPECT_EQ(heard(), (Ids{NET_SUC_R_BET, NET_SUC_R_SELF_BUTTON_RESET}));
    test::stepSeconds(0.05);
    EXPECT_EQ(heard(), Ids{NET_SUC_R_NEXTSEAT_PALY});

    bet(2, 75, 0);
    EXPECT_EQ(heard(), Ids{NET_SUC_R_BET}) << "the own turn resets no buttons";
}

TEST_F(Hand, KindOfABetFollowsFromTheAmounts) {
    const struct {
        int seat;
        int chips;
        BetKind kind;
    } bets[] = {{0, 25, BetKind::Call},   {2, 0, BetKind::Check}, {2, 1, BetKind::Raise},
                {1, 288, BetKind::AllIn}, {0, 10, BetKind::Call}, {2, 9999, BetKind::AllIn}};
    for (const auto& each : bets) {
        bet(each.seat, each.chips, 0);
        EXPECT_EQ(seat(each.seat).getm_CheckBetChipMode(), each.kind) << each.chips;
    }
    EXPECT_EQ(seat(1).getm_playerState(), PlayerState::AllIn);
    EXPECT_EQ(seat(2).getm_totalMoney(), 0);
}

TEST_F(Hand, FoldMovesTheTurnOnlyFromTheSeatToAct) {
    push("room_fold_poker", R"({"seat":2,"nextseat":1})");
    EXPECT_EQ(heard(), (Ids{NET_SUC_R_FOLD, NET_SUC_R_SELF_BUTTON_RESET}));
    push("room_fold_poker", R"({"seat":1,"nextseat":-1})");
    EXPECT_EQ(heard().back(), NET_SUC_R_NEXTSEAT_PALY);
    EXPECT_EQ(room.curSeat, 0);
    push("room_fold_poker", R"({"seat":0,"nextseat":1})");
    EXPECT_EQ(room.curSeat, 1);
    EXPECT_EQ(room.ownCards[0], Card_Data{});
}

TEST_F(Hand, PotsAreAnnouncedLateAndAnEmptyOneKeepsItsAmount) {
    push("room_chip_pools", R"({"chipPools":[60,40]})");
    test::stepSeconds(0.7);
    EXPECT_EQ(heard(), Ids{});
    test::stepSeconds(0.1);
    EXPECT_EQ(heard(), Ids{NET_SUC_R_CHIP_POOLS});
    EXPECT_EQ(seat(2).getm_curRunMoney(), 25);

    push("room_chip_pools", R"({"chipPools":[100,0]})");
    EXPECT_EQ(protocol->GetPublicPools(0), 100);
    EXPECT_EQ(protocol->GetPublicPools(1), 40);
    EXPECT_EQ(room.roomState, RoomStateWord::PotsMoving);

    push("room_next_run", R"({"curSeat":1,"card":[{"suit":2,"rank":3}]})");
    EXPECT_EQ(seat(2).getm_curRunMoney(), 0);
    EXPECT_EQ(room.roomState, RoomStateWord::Betting);
    EXPECT_EQ(protocol->GetPublicCards(0), (Card_Data{2, 3}));
}

TEST_F(Hand, SettlementQueuesTheLastPotFirst) {
    bet(0, 600, 1);
    bet(1, 288, 2);
    bet(2, 575, -1);
    push("room_game_over", R"({
        "seatwinchip":[{"playerSeat":[1],"chip":900},{"playerSeat":[]},{"playerSeat":[0,9,2],"chip":300}],
        "gameEndData":[{"seat":0,"chip":700,"win":300,"percentage":5},{"seat":2,"chip":300},{"seat":9,"chip":1},
            {"seat":1,"chip":900,"pokerType":"FLUSH","cards":[{"suit":3,"rank":2},{"suit":3,"rank":9}]}],
        "dropResult":{"award":50,"exp":3}})");

    ASSERT_EQ(protocol->GetChipToUserSize(), 2);
    EXPECT_EQ(protocol->GetChipToUserBack()->poolIndex, 2);
    EXPECT_EQ(protocol->GetChipToUserBack()->playerSeat, (std::vector{0, 2}));
    protocol->GetChipToUserPopBack();
    EXPECT_EQ(protocol->GetChipToUserBack()->chip, 900);
    EXPECT_EQ(seat(0).getm_temp_totalMoney(), 400);
    EXPECT_EQ(seat(0).getm_totalMoney(), 700);
    EXPECT_EQ(seat(0).getm_WinChip(), 295);
    EXPECT_EQ(seat(0).getm_pokerEnum(), "");
    EXPECT_EQ(*seat(1).getm_HankCrad_2(), (Card_Data{3, 9}));
    EXPECT_EQ(room.roomState, RoomStateWord::HandOver);
    EXPECT_EQ(protocol->getDropData()->item, DropRecInfo::kNone);

    push("room_game_over", "{}");
    EXPECT_EQ(protocol->getDropData()->award, 50);
    EXPECT_EQ(protocol->getDropData()->exp, DropRecInfo::kNone);
    EXPECT_TRUE(protocol->GetChipToUserEmpty());
}

// A server may list far more pots, and more winners of each, than a table of nine seats can make.
TEST_F(Hand, SettlementReadsNoMorePotsThanATableMakes) {
    constexpr int kPots = 5000;
    std::string pots;
    for (int pot = 0; pot < kPots; ++pot) pots += R"({"playerSeat":[0,1,2,3,4,5,6,7,8,0,1,2],"chip":1},)";
    pots.pop_back();
    const package message =
        package::build("PUSH", "room_game_over", json::parse(R"({"seatwinchip":[)" + pots + "]}").value());

    const double start = platform::threadSeconds();
    protocol->on_push_arrived(&message);
    const double took = platform::threadSeconds() - start;
    ASSERT_EQ(protocol->GetChipToUserSize(), Room_Info::kMaxPots);
    EXPECT_EQ(protocol->GetChipToUserBack()->poolIndex, Room_Info::kMaxPots - 1);
    EXPECT_EQ(protocol->GetChipToUserBack()->playerSeat, (std::vector{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_LT(took, 0.02) << "seconds, where the whole list took about 0.35";
}

TEST_F(Hand, OwnBetIsKeptBetweenNothingAndTheStack) {
    UserInfo::getInstance()->setChipCnt(5000);
    protocol->HandleMsg(NET_REQ_R_BET, 5'000'000'000);
    protocol->HandleMsg(NET_REQ_R_BET, -40);
    EXPECT_EQ(sent(), (Texts{R"(room_bet {"chip":1000,"roomid":7})", R"(room_bet {"chip":0,"roomid":7})"}));
    EXPECT_EQ(UserInfo::getInstance()->getChipCnt(), 4000);

    push("room_stand_up", R"({"seat":0})");
    protocol->HandleMsg(NET_REQ_R_BET, 10);
    EXPECT_EQ(sent(), Texts{});
}

TEST_F(Hand, AmountsOfTheActionBar) {
    EXPECT_EQ(protocol->getMinBetChip(), 50);
    EXPECT_EQ(protocol->GetAllInBetNum(0), 600);
    EXPECT_EQ(protocol->GetAllInBetNum(1), 288);
    EXPECT_EQ(protocol->GetAllInBetNum(9), 0);
    push("room_fold_poker", R"({"seat":2,"nextseat":0})");
    EXPECT_EQ(protocol->GetAllInBetNum(0), 300);
    bet(0, 25, 1);
    EXPECT_EQ(protocol->getMinBetChip(), 25);
}

// Blinds 50/100; the user has 800 on the button, the small blind 900, the big blind 5000, and seat 3 bets
// 2000. What the server gives back of a bet that nobody still in the hand can match any more is no longer
// there to call; a bet that someone still in can match stands.
TEST_F(Hand, TheHighestBetComesDownWithABetThatGoesBack) {
    const struct {
        const char* name;
        std::vector<std::pair<const char*, const char*>> pushes;
        std::int64_t highest;
    } cases[] = {
        {"the big blind leaves", {{"room_stand_up", R"({"seat":2,"nextseat":0})"}}, 2000},
        {"the big blind and the bettor leave",
         {{"room_stand_up", R"({"seat":2,"nextseat":0})"}, {"room_stand_up", R"({"seat":3,"nextseat":0})"}},
         900},
        {"the big blind and the bettor fold",
         {{"room_fold_poker", R"({"seat":2,"nextseat":0})"},
          {"room_fold_poker", R"({"seat":3,"nextseat":0})"}},
         900},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        joinTable({800, 900, 5000, 10'000});
        push("room_game_start", R"({"banker":0,"minBet":100,"smallSeat":1,"bigSeat":2,"curSeat":3})");
        protocol->HandleMsg(NET_REQ_R_READY_DEAL);
        bet(3, 2000, 0);
        for (const auto& [name, body] : each.pushes) push(name, body);
        EXPECT_EQ(room.maxBetChip, each.highest);
        EXPECT_EQ(protocol->getMinBetChip(), 2 * each.highest) << "twice the call";
        EXPECT_EQ(protocol->GetAllInBetNum(0), 800);
    }
}

// The user (0) raises to 100 and seat 1 is all in for 300; seat 2 folds and gives him 500. Chips that reach a
// player after he went all in stay out of this hand: the user can still usefully add only the 200 that seat 1
// put in above his bet, and the server takes no more than that for a call.
TEST_F(Hand, AGiftToAPlayerWhoIsAllInAddsNothingThatTheOthersCanMatch) {
    bet(0, 100, 1);
    bet(1, 288, 2);
    push("room_fold_poker", R"({"seat":2,"nextseat":0})");
    push("room_giveChip", R"({"fromID":102,"fromSeat":2,"toID":101,"toSet":1,"chip":500})");
    ASSERT_EQ(seat(1).getm_totalMoney(), 500);
    EXPECT_EQ(protocol->GetAllInBetNum(0), 200);
    EXPECT_TRUE(protocol->IsOnlyAllin()) << "the call takes all that can still be matched";
    UserInfo::getInstance()->setChipCnt(900);
    protocol->setm_callAny(true);
    protocol->AutoPlay();
    EXPECT_EQ(sent(), Texts{R"(room_bet {"chip":200,"roomid":7})"});
}

// Ann (0) is all in for 2,000 before the flop, where Bob (1) and Cat (2) put in 4,000 each; on the flop Bob
// bets 1,000 and Cat folds. The server then asks nobody to act, so no fold can come from Bob, the one player
// who could still win the side pot; he leaves while the bets are gathered and takes it along, and nothing
// tells the client. The stacks still seated are the server's, and the pots stay as the gathering showed them
// until the game over pays the side pot to his seat.
TEST_F(Hand, ALeaverTakesTheSidePotThatOnlyHeCouldWinAndTheOthersStacksStayTheServers) {
    playHand({2000, 6000, 5000}, 0);
    const auto stacksSeated = [&] {
        return std::vector{seat(0).getm_totalMoney(), seat(2).getm_totalMoney()};
    };
    play(0, 2000);
    play(1, 3950);
    play(2, 3900);
    gather();
    dealStreet();
    play(1, 1000);
    play(2, kFold);
    EXPECT_EQ(server->seatToAct(), practice::kNoSeat);
    gather();
    ASSERT_EQ(protocol->GetPublicPoolsCurGetMarkSize(), 2);
    EXPECT_EQ(protocol->GetPublicPools(1), 4000);

    leave(1);
    EXPECT_EQ(server->player(1).stack, 6000) << "he took the side pot along";
    EXPECT_EQ(stacksSeated(), (std::vector{server->player(0).stack, server->player(2).stack}));
    EXPECT_EQ(protocol->GetPublicPoolsCurGetMarkSize(), 2);
    EXPECT_EQ(protocol->GetPublicPools(1), 4000);

    push("room_game_over", R"({"seatwinchip":[{"playerSeat":[0],"chip":6000},{"playerSeat":[1],"chip":4000}],
        "gameEndData":[{"seat":0,"chip":6000,"win":4000},{"seat":2,"chip":1000,"win":-4000}]})");
    EXPECT_EQ(stacksSeated(), (std::vector<std::int64_t>{6000, 1000}));
    ASSERT_EQ(protocol->GetChipToUserSize(), 2);
    EXPECT_EQ(protocol->GetChipToUserBack()->playerSeat, std::vector{1});
}

// Blinds 50/100; the user (0) is the button with 3000, the blinds hold 1000 and 5000. Both after the big
// blind fold, the user and the small blind call, the big blind raises to 1500 and leaves. Gifts then leave
// the user and the small blind less than the raise, and one who had folded leaves: he gives nothing back, so
// the raise stands, and once gifts bring them chips again the call is the server's again.
TEST_F(Hand, TheLeaveOfOneWhoHadFoldedLowersNoBet) {
    playHand({3000, 1000, 5000, 3000, 3000}, 0);
    play(3, kFold);
    play(4, kFold);
    play(0, 100);
    play(1, 50);
    play(2, 1400);
    leave(2);
    give(0, 3, 2500);
    leave(4);
    EXPECT_EQ(room.maxBetChip, server->highestBet());
    EXPECT_EQ(ownCall(), server->callAmount(0));
    give(3, 1, 2500);
    give(3, 0, 2500);
    EXPECT_EQ(room.maxBetChip, server->highestBet());
    EXPECT_EQ(ownCall(), server->callAmount(0));
    EXPECT_EQ(ownCall(), 1400);
}

// The big blind has no more than the blind: it takes every chip, and chips given to him later stay out of
// this hand.
TEST_F(Hand, ABlindThatTakesEveryChipLeavesThePlayerAllIn) {
    playHand({3000, 1000, 100}, 0);
    play(0, 100);
    play(1, kFold);
    give(1, 2, 500);
    EXPECT_EQ(seat(2).getm_playerState(), PlayerState::AllIn);
    EXPECT_EQ(protocol->GetAllInBetNum(0), server->largestUsefulBet(0));
    EXPECT_EQ(protocol->GetAllInBetNum(0), 0);
}

// The server's rules own what a seat is asked to call, the stacks and the pots. Random hands of short stacks,
// with leaves in turn and out of turn, newcomers in the seats left, folds and gifts, reach the protocol as
// the server's pushes, half of them while the table shows and half while the loading screen is up; after
// every push the highest bet and the call of the seat to act are the rules' own, the pots are the rules'
// pots, and every stack of a player still seated is his stack at the server. While the table shows, what the
// server gives back at a gathering is the felt's to give as its chips land, and the record holds each stack
// without it; while the table does not show, the record gives it back with the pots' push. A leave can pay
// the leaver pots of earlier rounds that nobody else still in can win, which no push tells and which he
// takes along; the hand is then over, and the record holds the pots of the gathering until the game over
// pays those to his seat. A fold in turn never pays such pots: the server asks nobody to act who has nobody
// left to bet against.
TEST_F(Hand, TheHighestBetAndTheCallFollowTheServersRulesThroughLeavesAndGifts) {
    using practice::Chips;
    using practice::kNoSeat;
    constexpr int kHands = 3000;
    constexpr Chips kBigBlind = 100;
    std::map<std::string, int> wrong;
    int pushes = 0;
    int leavesThatTookPots = 0;
    int foldsThatTookPots = 0;
    for (int seed = 0; seed < kHands; ++seed) {
        practice::Dice dice(seed);
        std::vector<Chips> stacks(dice.between(2, 9));
        // A table seats nobody with less than the big blind, which the client posts whole. A quarter of the
        // tables ten times as deep, where side pots live on to later rounds.
        const Chips times = dice.chance(25) ? 10 : 1;
        for (Chips& stack : stacks)
            stack = (kBigBlind + dice.between(0, 5) * kBigBlind / 2 + dice.between(0, 40)) * times;
        const int seats = std::ssize(stacks);
        const int button = seed % seats;
        practice::Hand hand(stacks, button, kBigBlind, practice::shuffleAndDeal(seats, dice));
        joinTable(stacks);
        const bool tableShows = seed % 2 == 0;
        if (!tableShows) run(SceneId::Loading);
        std::set<int> left;
        std::vector<Chips> givenBackAtGatherings(seats);
        std::optional<std::vector<Chips>> potsTakenByALeaver;
        const auto potsOfTheHand = [&] {
            std::vector<Chips> pots;
            for (const practice::Pot& pot : hand.pots()) pots.push_back(pot.amount);
            return pots;
        };
        const auto verify = [&](const char* step) {
            ++pushes;
            const auto check = [&](bool holds, const std::string& what) {
                if (!holds && wrong[what]++ == 0)
                    ADD_FAILURE() << what << " first at seed " << seed << " after " << step;
            };
            // The server's round ends at the gathering, the client's with the next street.
            if (hand.seatToAct() != kNoSeat) check(room.maxBetChip == hand.highestBet(), "the highest bet");
            if (const int toAct = hand.seatToAct(); toAct != kNoSeat && !left.contains(toAct)) {
                const Chips call = std::max<Chips>(0, room.maxBetChip - seat(toAct).getm_curRunMoney());
                check(std::min(call, protocol->GetAllInBetNum(toAct)) == hand.callAmount(toAct), "the call");
                check(protocol->GetAllInBetNum(toAct) == hand.largestUsefulBet(toAct), "the all in");
            }
            std::vector<Chips> shownPots;
            for (int pot = 0; pot < protocol->GetPublicPoolsCurGetMarkSize(); ++pot)
                shownPots.push_back(protocol->GetPublicPools(pot));
            check(shownPots == potsTakenByALeaver.value_or(potsOfTheHand()),
                  std::string("the pots after ") + step);
            for (int number = 0; number < seats; ++number) {
                if (left.contains(number)) continue;
                check(seat(number).getm_totalMoney() ==
                          hand.player(number).stack - givenBackAtGatherings[number],
                      std::string("a stack after ") + step + (tableShows ? "" : " while the table loads"));
            }
        };
        const auto send = [&](const char* name, const std::string& body, const char* step) {
            push(name, body);
            verify(step);
        };
        const auto leave = [&](int number) {
            if (left.contains(number) || (hand.player(number).isLive() && hand.livePlayers() == 1)) return;
            const std::vector<Chips> potsBefore = potsOfTheHand();
            hand.fold(number);
            if (potsOfTheHand() != potsBefore) {
                ++leavesThatTookPots;
                if (!hand.isOver()) throw std::logic_error("pots paid to a leaver in a hand that goes on");
                potsTakenByALeaver = potsTakenByALeaver.value_or(potsBefore);
            }
            left.insert(number);
            send("room_stand_up", platform::format(R"({"seat":%d,"nextseat":%d})", number, hand.seatToAct()),
                 "a leave");
            // A newcomer waits for the next hand.
            if (dice.chance(2)) {
                send("room_site_down",
                     platform::format(R"({"play_player_key":{"seatNum":%d,"playerID":%d,"totalMoney":3000}})",
                                      number, kUserId + kHoldemSeatCount + number),
                     "a newcomer");
            }
        };
        send("room_game_start",
             platform::format(R"({"banker":%d,"minBet":%lld,"smallSeat":%d,"bigSeat":%d,"curSeat":%d})",
                              button, static_cast<long long>(kBigBlind), hand.smallBlindSeat(),
                              hand.bigBlindSeat(), hand.seatToAct()),
             "the blinds");
        protocol->HandleMsg(NET_REQ_R_READY_DEAL);
        for (int turns = 0;;) {
            for (int number; (number = hand.seatToAct()) != kNoSeat;) {
                if (++turns > 500) throw std::logic_error("the hand does not end");
                const int giver = dice.between(0, seats - 1);
                const int taker = dice.between(0, seats - 1);
                if (dice.chance(10) && !left.contains(giver) && !left.contains(taker) && giver != taker &&
                    hand.player(giver).stack > 1) {
                    const Chips amount = dice.between(1, hand.player(giver).stack - 1);
                    hand.changeStack(giver, -amount);
                    hand.changeStack(taker, amount);
                    send("room_giveChip",
                         platform::format(R"({"fromID":%d,"fromSeat":%d,"toID":%d,"toSet":%d,"chip":%lld})",
                                          kUserId + giver, giver, kUserId + taker, taker,
                                          static_cast<long long>(amount)),
                         "a gift");
                }
                if (dice.chance(8)) {
                    leave(dice.between(0, seats - 1));
                    continue;
                }
                const practice::Move move = practice::chooseMove(
                    hand, dice.chance(3) ? practice::Style::AlwaysAllIn : practice::Style::ByStrength, dice);
                // A person may fold where he could check.
                if (move.kind == practice::Move::Kind::Fold || dice.chance(10)) {
                    const std::vector<Chips> potsBefore = potsOfTheHand();
                    hand.fold(number);
                    if (potsOfTheHand() != potsBefore) ++foldsThatTookPots;
                    send("room_fold_poker",
                         platform::format(R"({"seat":%d,"nextseat":%d})", number, hand.seatToAct()),
                         "a fold");
                    continue;
                }
                const Chips amount = practice::legalAmount(hand, move);
                if (!hand.bet(number, amount)) throw std::logic_error("a computer's bet was refused");
                bet(number, amount, hand.seatToAct());
                verify("a bet");
            }
            for (int number = 0; number < seats && tableShows; ++number)
                givenBackAtGatherings[number] -= hand.player(number).stack;
            hand.collectBets();
            for (int number = 0; number < seats && tableShows; ++number)
                givenBackAtGatherings[number] += hand.player(number).stack;
            std::string pots;
            for (const practice::Pot& pot : hand.pots())
                pots += (pots.empty() ? "" : ",") + std::to_string(pot.amount);
            if (!pots.empty()) send("room_chip_pools", R"({"chipPools":[)" + pots + "]}", "the gathering");
            if (dice.chance(5)) leave(dice.between(0, seats - 1));
            if (hand.isOver()) {
                // Before the pay-out, the one who still has chips leaves with what only he could win.
                for (int number = 0; number < seats; ++number) {
                    if (hand.player(number).canAct() && dice.chance(30)) leave(number);
                }
                break;
            }
            hand.dealStreet();
            send("room_next_run", platform::format(R"({"curSeat":%d})", hand.seatToAct()), "a street");
        }
    }
    EXPECT_THAT(wrong, testing::IsEmpty()) << "of " << pushes << " pushes";
    EXPECT_GT(leavesThatTookPots, 0) << "no hand played a leave that took pots";
    EXPECT_EQ(foldsThatTookPots, 0) << "the record pays a fold from this round's bets only";
}

TEST_F(Hand, PresetsActOnTheOwnTurnOnly) {
    const auto play = [&](void (ClientProtocol::*arm)(bool)) {
        protocol->clearPresets();
        std::invoke(arm, protocol, true);
        protocol->AutoPlay();
        return sent();
    };
    const auto betOf = [](int chips) {
        return Texts{platform::format(R"(room_bet {"chip":%d,"roomid":7})", chips)};
    };

    EXPECT_EQ(play(&ClientProtocol::setm_autoFold), Texts{R"(room_fold {"roomid":7})"});
    EXPECT_EQ(play(&ClientProtocol::setm_autoCall), betOf(25));
    EXPECT_EQ(play(&ClientProtocol::setm_autoAllin), betOf(600));
    bet(0, 25, 1);
    EXPECT_EQ(play(&ClientProtocol::setm_callAny), Texts{});
    bet(1, 13, 0);
    EXPECT_EQ(play(&ClientProtocol::setm_autoFold), betOf(0));
    bet(2, 575, 0);
    EXPECT_EQ(play(&ClientProtocol::setm_callAny), betOf(575));
    EXPECT_TRUE(protocol->IsOnlyAllin());

    push("room_game_start", "{}");
    EXPECT_FALSE(protocol->IsAutoPlay());
}

// The server takes one move a turn, so the table takes none while one is on its way. Whatever answers it, or
// moves the turn on, lets the user move again.
TEST_F(Hand, AMoveIsOnItsWayUntilItIsAnsweredOrTheTurnPasses) {
    const struct {
        const char* name;
        const char* body;
    } endings[] = {
        {"room_bet_chip", R"({"seat":0,"chip":25,"nextseat":1})"},
        {"room_fold_poker", R"({"seat":0,"nextseat":1})"},
        {"game_error", R"({"code":"STR_BET_ILLEGAL"})"},
        {"room_next_run", R"({"curSeat":0,"card":[{"suit":2,"rank":3}]})"},
        {"room_game_over", "{}"},
        {"room_game_start", R"({"curSeat":0})"},
        {"room_stand_up", R"({"seat":0})"},
    };
    bool folds = false;
    for (const auto& ending : endings) {
        folds ? protocol->HandleMsg(NET_REQ_R_FOLD) : protocol->HandleMsg(NET_REQ_R_BET, 25);
        folds = !folds;
        EXPECT_TRUE(protocol->hasMovedThisTurn()) << ending.name;
        push("room_fold_poker", R"({"seat":2,"nextseat":-1})");
        EXPECT_TRUE(protocol->hasMovedThisTurn()) << "another seat's fold out of turn";
        push(ending.name, ending.body);
        EXPECT_FALSE(protocol->hasMovedThisTurn()) << ending.name;
    }
}

TEST_F(Hand, SeatsThatDoNotExistChangeNothing) {
    for (const char* number : {"-1", "9", "\"0\"", "null"}) {
        const std::string body = platform::format(R"({"seat":%s,"chip":5,"nextseat":2})", number);
        for (const char* name : {"room_bet_chip", "room_fold_poker", "room_stand_up", "room_carrychip"}) {
            push(name, body);
        }
    }
    EXPECT_EQ(heard(), Ids{});
    EXPECT_EQ(room.curSeat, 0);
    EXPECT_EQ(seat(0).getm_totalMoney(), 1000);
}

TEST_F(Hand, SurplusCardsAndPotsAreIgnored) {
    for (int street = 0; street < 7; ++street) push("room_next_run", R"({"card":[{"suit":1,"rank":5}]})");
    push("room_chip_pools", R"({"chipPools":[1,2,3,4,5,6,7,8,9,10]})");
    EXPECT_EQ(room.publicCardCount, 5);
    EXPECT_EQ(room.chipPoolCount, 8);
    EXPECT_EQ(protocol->GetPublicPools(8), -1);
}

}  // namespace
