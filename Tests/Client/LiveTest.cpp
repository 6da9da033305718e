/*
 * Runs the client's protocols over a real connection to a practice server that lives inside the
 * test. Client and server advance in the same loop, so waits go through until, which polls the
 * server and steps frames until a condition holds or the frames run out. One test checks which
 * address a client with stored settings connects to. The other goes from login to the end of a
 * hand and compares the client's chip counts with the server's.
 */
#include <algorithm>
#include <thread>

#include "Classes/Client/ServerAddress.h"
#include "Classes/Client/UserInfo.h"
#include "Classes/Engine/Json/Object.h"
#include "Platform/Base/Clock.h"
#include "Platform/Net/Http.h"
#include "Platform/Storage/Preferences.h"
#include "PracticeServer/PracticeServer.h"
#include "Tests/Client/ProtocolTest.h"
#include "Tests/Support/Frames.h"

namespace {

// The protocols on a real connection to the practice server.
class LiveProtocol : public ProtocolTest {
protected:
    // The limit counts frames, not time. The condition is asked once more after the loop, so it
    // has to stay true when asked again after it has held.
    bool until(const std::function<bool()>& isDone) {
        constexpr int kMostFrames = 20'000;
        for (int frame = 0; frame < kMostFrames && !isDone(); ++frame) {
            server.poll();
            test::stepFrames();
            std::this_thread::yield();
        }
        return isDone();
    }

    bool untilHeard(LocalMsgType id) {
        // Holds on to a hit, since until asks again after its loop and heard() may no longer list
        // the message by then.
        bool wasHeard = false;
        return until([&] { return wasHeard |= std::ranges::count(heard(), id) > 0; });
    }

    // What a table screen answers, for a user who calls everything.
    void playAlong(const localMessage& message) {
        // A game start matches this branch and the last one, so the ready goes out before the
        // automatic move.
        if (message.m_nMsgType == NET_SUC_R_GAME_START) protocol->HandleMsg(NET_REQ_R_READY_DEAL);
        if (message.m_nMsgType == NET_SUC_R_CHIP_POOLS) protocol->HandleMsg(NET_REQ_R_READY_POOL);
        if (message.m_nMsgType == NET_SUC_R_GAME_START || message.m_nMsgType == NET_SUC_R_NEXT_RUN ||
            message.m_nMsgType == NET_SUC_R_NEXTSEAT_PALY) {
            protocol->setm_callAny(true);
            protocol->AutoPlay();
        }
    }

    // Must stay above server, which is built from it: members are initialised in the order of
    // their declaration.
    const std::string host = practice::privateLoopbackHost();
    practice::PracticeServer server{host, 1, platform::clock::milliseconds};
};

// The notice's host is only checked where it would be used; a client with an address of its own never uses
// it. The stored port is not the one that goes with an announced host.
TEST_F(LiveProtocol, APinnedClientConnectsToItsOwnAddressWhateverTheNoticeNames) {
    constexpr int kOwnPort = 8090;
    const std::string ownPort = std::to_string(kOwnPort);
    server.acceptConnectionsAlsoOn(kOwnPort);
    OnlineConnection& link = *OnlineConnection::getInstance();
    for (const Json::Value& named : {Json::Value(""), Json::Value("x:1/y"), Json::Value(7),
                                     Json::Value("127.0.0.3"), Json::Value(host)}) {
        // Both settings are written anew and the link is closed, so that no round can pass on the
        // connection or the values of the round before.
        platform::preferences::setString("IP", host);
        platform::preferences::setString("PORT", ownPort);
        link.close();
        const Json::Value notice = json::object({{"serverIP", named}, {"trackingIP", ""}});
        protocol->onServerGotten({.succeeded = true, .status = 200, .body = json::compact(notice)});
        ASSERT_TRUE(until([&] { return link.get_state() == ConnectState::Connected; }))
            << json::compact(named);
        EXPECT_EQ(link.get_srv_ip(), host);
        EXPECT_EQ(link.get_srv_port(), ownPort);
        EXPECT_EQ(platform::preferences::getString("IP"), host);
        EXPECT_EQ(platform::preferences::getString("PORT"), ownPort);
    }
}

TEST_F(LiveProtocol, GuestLogsInAndPlaysAHandWhoseChipsAddUp) {
    run(SceneId::Loading);
    ASSERT_TRUE(connectToServer(defaultServerAddress()));
    ASSERT_TRUE(
        until([] { return OnlineConnection::getInstance()->get_state() == ConnectState::Connected; }));
    UserInfo* user = UserInfo::getInstance();
    user->setType(LoginKind::Guest);
    user->setAccount("guest");
    land->sendLogin();
    ASSERT_TRUE(untilHeard(NET_SUC_LOGIN));
    EXPECT_EQ(user->getUserId(), server.user().id);

    run(SceneId::HoldemTable);
    protocol->HandleMsg(NET_REQ_R_JOIN, kAnyRoom);
    ASSERT_TRUE(untilHeard(NET_SUC_R_JOIN));
    // Set before sitting down, so that the first game start after it already finds its answer.
    onMessage = [this](const localMessage& message) { playAlong(message); };
    protocol->HandleMsg(NET_REQ_R_SIT_DOWN, SitDownSendInfo{.carryBet = room.minCarryMoney});
    ASSERT_TRUE(until([this] { return room.ownSeat != kNoSeat; }));
    // A game start may leave this user without cards. Keep waiting for further ones until the
    // first card is no longer the default.
    while (room.ownCards[0] == Card_Data{}) {
        ASSERT_TRUE(untilHeard(NET_SUC_R_GAME_START));
    }
    ASSERT_TRUE(untilHeard(NET_SUC_R_GAME_OVER));

    // The stacks that the client kept by itself, plus the pots, are the ones that the server ends with.
    std::array<std::int64_t, kHoldemSeatCount> paid{};
    for (const ChipPool_To_User& pot : protocol->GetChipToUser()) {
        // The chip value is added in full for each seat in playerSeat, so it is one winner's
        // share: 50 with two winners pays out 100.
        for (const int winner : pot.playerSeat) paid[winner] += pot.chip;
    }
    for (int number = 0; number < kHoldemSeatCount; ++number) {
        if (!seat(number).getm_MarkHaveUser()) continue;
        // With 400 left in the client's own count and 200 won, the server's total has to be 600. A
        // bet missed or counted twice would show here.
        EXPECT_EQ(seat(number).getm_temp_totalMoney() + paid[number], seat(number).getm_totalMoney())
            << number;
    }
    // The sums could also match in a hand without bets, so this makes sure that one was sent.
    EXPECT_FALSE(server.received("room_bet").empty());
    EXPECT_EQ(server.illegalActions(), 0);
    EXPECT_EQ(server.rejectedPackages(), 0);
}

}  // namespace
