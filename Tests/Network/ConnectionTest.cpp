/*
 * Drives the game's one connection object against a practice server in the same process. Both
 * advance in turn on one thread and by one clock, so long waits are only many frames. Packages go
 * in raw or as the server's own answers; what the observers and the tip presenter are told is
 * collected as strings in order of arrival and compared. The connection and the heartbeat watchdog
 * are singletons that outlive a test, so the fixture registers itself anew for every test.
 */
#include <gmock/gmock.h>

#include "Classes/Engine/SceneSystem/SceneSystem.h"
#include "Classes/Engine/Tips.h"
#include "Classes/Network/Connection/OnlineConnection.h"
#include "Classes/Network/Connection/Package/package.h"
#include "Classes/Network/Online/Online_reqProtocol.h"
#include "Classes/Network/Online/common/online_request_manager.h"
#include "Classes/Network/TipWebSocketClose.h"
#include "Platform/Base/Clock.h"
#include "Platform/Base/Log.h"
#include "PracticeServer/PracticeServer.h"
#include "Tests/Support/Frames.h"
#include "Tests/Support/Memory.h"

using namespace platform;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class Connection : public testing::Test,
                   public online_connection_observer,
                   public online_observer,
                   public TipsPresenter {
protected:
    Connection() {
        setTipsPresenter(*this);
        link.register_reqt_observer(this);
        link.register_push_observer(this);
        connect();
    }

    void connect() {
        link.Connect(host, "8089");
        run(0.2);
    }

    void run(double seconds) {
        // A second is 60 frames, so run(0.2) is 12. The servers are polled before the game steps,
        // so what they send can be read in the same frame.
        for (int frame = 0; frame < seconds * 60; ++frame) {
            server.poll();
            if (second) second->poll();
            test::stepFrames();
        }
    }

    void answer(int id, const std::string& name, const std::string& body) {
        server.sendRaw("VK5 RESP 1.0\next-data:0\nid:" + std::to_string(id) + "\nname:" + name +
                       "\nsign:0\nstate:0\ntype:0\nuid:0\n\n" + body + "\n");
    }

    // A line of that length, of a package of that type, name and id, sent as the socket takes it, so that the
    // server holds little of it; and then a short reply. Gives the most that was allocated meanwhile.
    std::size_t sendLongLine(const std::string& type, const std::string& name, int id, std::size_t length) {
        constexpr std::size_t kPiece = 256 << 10;
        std::size_t left = length;
        server.sendRaw("VK5 " + type + " 1.0\next-data:0\nid:" + std::to_string(id) + "\nname:" + name +
                       "\ntype:0\n\n");
        std::size_t most = 0;
        const std::size_t before = test::allocatedBytes();
        for (int frame = 0; frame < 6000 && left > 0; ++frame) {
            // A line of 12 MiB leaves in 48 pieces, and only the last carries the line break that
            // ends it.
            if (server.allSent()) {
                const std::size_t taken = std::min(kPiece, left);
                left -= taken;
                server.sendRaw(std::string(taken, 'x') + (left == 0 ? "\n" : ""));
            }
            run(1.0 / 60);
            // If less is allocated now than before, the minimum is the current value and the
            // growth is 0; a plain unsigned subtraction would wrap to a huge number.
            most = std::max(most, test::allocatedBytes() - std::min(before, test::allocatedBytes()));
        }
        return most;
    }

    void on_reqt_responsed(const package* reply) override {
        heard.push_back(reply->get_header_name());
        // A string code adds the id and the code to the name, as in "game_error 7
        // STR_REQUEST_REFUSED"; other replies leave the name alone.
        if (const Json::Value& code = reply->get_json_data()["code"]; code.isString())
            heard.back() += " " + reply->get_header_id() + " " + code.asString();
    }
    void on_push_arrived(const package* push) override { heard.push_back(push->get_header_name()); }
    void on_push_dropped(const package* push) override { dropped.push_back(push->get_header_name()); }
    void OnRequestSuccess(FunctionId id, const Json::Value&) override {
        heard.push_back("success " + std::to_string(static_cast<int>(id)));
    }
    void OnRequestFailed(FunctionId, const Json::Value& error) override {
        heard.push_back(error["error"].asString());
    }
    void CallTips(TipsBoxType, const std::string& text, const std::string&, Action, Action) override {
        boxes.push_back(text);
    }

    std::string host = practice::privateLoopbackHost();
    // Built from host, which therefore has to be declared first.
    practice::PracticeServer server{host, 1, clock::milliseconds};
    // Null except in the switch test; run() polls it once it exists.
    std::unique_ptr<practice::PracticeServer> second;
    OnlineConnection& link = *OnlineConnection::getInstance();
    std::vector<std::string> heard;
    std::vector<std::string> dropped;
    std::vector<std::string> boxes;
};

TEST_F(Connection, APackageOfSevenHeadersTakesTenFrames) {
    answer(1, "hello", "{}");
    server.poll();
    // One line is read in a frame: the start line, seven headers, the empty line and the body make
    // ten.
    test::stepFrames(9);
    EXPECT_THAT(heard, ElementsAre());
    test::stepFrames();
    EXPECT_THAT(heard, ElementsAre("hello"));
}

TEST_F(Connection, HalfAPackageOfADeadLinkDoesNotSpoilTheNext) {
    // The package breaks off inside its body, with 500 further bytes announced. If that state
    // outlived the link, the lines of hello would be taken for the rest of it.
    server.sendRaw("VK5 RESP 1.0\next-data:500\n\nhalf");
    run(0.5);
    server.cutLink();
    run(0.5);
    EXPECT_THAT(boxes, ElementsAre(testing::_));
    connect();
    answer(1, "hello", "{}");
    run(0.5);
    EXPECT_THAT(heard, ElementsAre("hello"));
}

TEST_F(Connection, AnAbsurdExtSizeClosesTheLink) {
    // The size is the largest a 32-bit int holds; the link closes instead of waiting for that many
    // bytes.
    server.sendRaw("VK5 PUSH 1.0\next-data:2147483647\ntype:0\n\n{}\n");
    run(0.5);
    EXPECT_EQ(link.get_state(), ConnectState::Closed);
}

// A line longer than any that is read, within the largest message, costs its package alone and is not kept
// while it comes: the link stays, the next package arrives, and a reply that was dropped reaches whoever
// waits for it as a refusal with its own id. A dropped reply to no request that waits is passed over.
TEST_F(Connection, ALineLongerThanIsReadCostsOnlyItsPackage) {
    constexpr std::size_t kLine = 12 << 20, kMostGrowth = 16 << 20;
    // Keeps the server from answering by itself, so the request is still waiting when the long
    // replies come.
    server.withhold("notice_list");
    const package request = package::build_req("notice_list", {});
    link.send(request);
    const auto id = static_cast<int>(request.header_number("id"));
    EXPECT_LT(sendLongLine("PUSH", "room_bet_chip", 4, kLine), kMostGrowth);
    // No waiting request has id + 1, so this one leaves no trace in heard. The first reply with id
    // itself ends the wait with a refusal; the second then finds nobody waiting, and heard shows
    // just one game_error.
    EXPECT_LT(sendLongLine("RESP", "notice_list", id + 1, kLine), kMostGrowth);
    EXPECT_LT(sendLongLine("RESP", "notice_list", id, kLine), kMostGrowth);
    EXPECT_LT(sendLongLine("RESP", "notice_list", id, kLine), kMostGrowth);
    answer(id + 2, "hello", "{}");
    run(1);
    EXPECT_EQ(link.get_state(), ConnectState::Connected);
    EXPECT_THAT(heard, ElementsAre("game_error " + std::to_string(id) + " STR_REQUEST_REFUSED", "hello"));
    EXPECT_THAT(dropped, ElementsAre("room_bet_chip"));
    EXPECT_THAT(boxes, ElementsAre());
}

// A server that sends long lines as fast as the socket takes them is slowed down by it, and keeps its link:
// the backlog holds no more than about the longest line.
TEST_F(Connection, AFastStreamOfLongLinesIsSlowedDownAndKeepsTheLink) {
    constexpr std::size_t kMostGrowth = 32 << 20;
    Json::Value body;
    body["pad"] = std::string(1 << 20, 'p');
    const std::size_t before = test::allocatedBytes();
    std::size_t most = 0;
    int sent = 0;
    for (int frame = 0; frame < 300; ++frame) {
        // Allows 8 pushes in the first frame and 307 by the last, over 300 MiB if all of it were
        // kept. Polling inside the loop lets the server go on until the socket takes no more.
        while (server.allSent() && sent < frame + 8) {
            server.push("room_padding", body);
            ++sent;
            server.poll();
        }
        run(1.0 / 60);
        most = std::max(most, test::allocatedBytes() - std::min(before, test::allocatedBytes()));
    }
    EXPECT_EQ(link.get_state(), ConnectState::Connected);
    EXPECT_GT(heard.size(), 20u);
    // Had everything sent been heard, the test would not have shown a sender faster than its
    // reader.
    EXPECT_LT(heard.size(), static_cast<std::size_t>(sent));
    EXPECT_LT(most, kMostGrowth);
}

TEST_F(Connection, RepliesReachTheirOwnRequestsAndWhoeverRegisteredLast) {
    server.withhold("rank_list");
    server.withhold("player_alms");
    Online_reqProtocol::CreateRequest(this)->sendGetRankData(1);
    Online_reqProtocol::CreateRequest(this)->sendObtainAlms();
    run(0.2);
    // Answered in the reverse of the order sent and under a name that fits neither, so only the id
    // can match them. The first succeeds; the second has no result and fails.
    answer(server.received("player_alms").at(0).id, "x", R"({"result":{}})");
    answer(server.received("rank_list").at(0).id, "x", "{}");
    // This goods_list is not heard here, while message and game_error are; the one sent after the
    // fixture registers again is. At a line a frame the five replies take 50 of the 120 frames of
    // run(2).
    for (const char* name : {"goods_list", "message", "game_error"}) answer(-1, name, "{}");
    run(2);
    link.register_reqt_observer(this);
    answer(-1, "goods_list", "{}");
    run(1);
    link.close();
    // No frame is run after this, so the request has to fail inside the call.
    Online_reqProtocol::CreateRequest(this)->sendObtainAlms();

    EXPECT_THAT(heard, ElementsAre("success 86", "No result in response!", "message", "game_error",
                                   "goods_list", "Connection Lost!"));
    EXPECT_EQ(online_base::get_request_manager().requestCount(), 0u);
}

TEST_F(Connection, ASilentServerGetsHeartbeatsAndIsGivenUpAfterAMinute) {
    int beatLines = 0;
    int closeLines = 0;
    setLogSink([&](const std::string& line) {
        beatLines += line.starts_with("TipWebSocketClose update heartbeat");
        closeLines += line == "TipWebSocketClose::OnEventOccurred error -1003\n";
    });
    server.withhold("ping_pong");
    TipWebSocketClose::getInstance()->setHeartbeatSender(
        [&] { link.send(package::build_req("ping_pong", {})); });
    TipWebSocketClose::getInstance()->start();
    run(40);
    answer(1, "hello", "{}");
    // 89 seconds after the start the link still stands, without a box; the two seconds run below
    // pass the limit.
    run(49);
    EXPECT_EQ(server.received("ping_pong").size(), 6u);
    EXPECT_THAT(boxes, ElementsAre());
    EXPECT_EQ(beatLines, 5);
    run(2);
    // The sink refers to counters on this stack, so it has to go before the test returns.
    setLogSink({});
    EXPECT_EQ(link.get_state(), ConnectState::Closed);
    EXPECT_THAT(boxes.at(0), HasSubstr("2"));
    EXPECT_EQ(beatLines, 7) << "the time-out logs its line twice";
    EXPECT_EQ(closeLines, 2);
}

// A burst that fills the backlog holds the socket back for far longer than the watchdog waits, and the
// answers to its heartbeats wait behind it: what the connection takes from the backlog keeps the link.
TEST_F(Connection, ABurstThatHoldsTheSocketBackKeepsTheLinkWhileHeartbeatsAreAnswered) {
    constexpr std::size_t kBurst = 9 << 20, kFrame = 1 << 20;
    const std::string push = "VK5 PUSH 1.0\next-data:0\nid:0\nname:room_x\ntype:0\nuid:0\n\n{}\n";
    std::string frame;
    while (frame.size() < kFrame) frame += push;
    TipWebSocketClose::getInstance()->setHeartbeatSender(
        [&] { link.send(package::build_req("ping_pong", {})); });
    TipWebSocketClose::getInstance()->start();
    // A push is 58 bytes, so a frame holds 18,079 whole ones and nine frames go out: some 162,700
    // pushes of eight lines, far more than 101 seconds can read at a line a frame.
    for (std::size_t sent = 0; sent < kBurst; sent += frame.size()) server.sendRaw(frame);
    run(101);
    EXPECT_EQ(link.get_state(), ConnectState::Connected);
    EXPECT_THAT(boxes, ElementsAre());
    EXPECT_GE(server.received("ping_pong").size(), 6u);
    EXPECT_THAT(heard, Contains("room_x"));
    TipWebSocketClose::getInstance()->Stop();
}

TEST_F(Connection, WithoutALinkTheFirstCheckSendsAHeartbeatAtOnce) {
    link.close();
    int beats = 0;
    TipWebSocketClose::getInstance()->setHeartbeatSender([&] { ++beats; });
    TipWebSocketClose::getInstance()->start();
    test::stepFrames();
    EXPECT_EQ(beats, 2);
    test::stepSeconds(14.9);
    EXPECT_EQ(beats, 2);
    // The watchdog outlives the test, and its sender writes to the local beats.
    TipWebSocketClose::getInstance()->Stop();
}

TEST_F(Connection, TheLoadingScreenGetsNoBox) {
    screens().setCurSceneID(SceneId::Loading);
    // Elsewhere in these tests the same cut brings up one box.
    server.cutLink();
    run(0.5);
    EXPECT_EQ(link.getWhoCloseSockect(), WhoCloseSocket::Server);
    EXPECT_THAT(boxes, ElementsAre());
}

TEST_F(Connection, ASwitchIsConfirmedByTheOldServerAndMovesOnlyOnSuccess) {
    // Searching from index 4 skips the first dot, so the first two numbers of the host are
    // replaced and the rest is kept.
    const std::string otherHost = "127.200" + host.substr(host.find('.', 4));
    second = std::make_unique<practice::PracticeServer>(otherHost, 1, clock::milliseconds);
    // The test answers in the server's place, to refuse the first switch and grant the second.
    server.withhold("reconnection_confirm");
    std::vector<bool> outcomes;
    for (const bool success : {false, true}) {
        link.SwitchConnect(otherHost, "8089", [&](bool outcome) { outcomes.push_back(outcome); });
        run(0.5);
        Json::Value body;
        body["success"] = success;
        server.push("reconnection_confirm", body);
        run(1);
        EXPECT_EQ(link.get_srv_ip(), success ? otherHost : host);
    }
    EXPECT_THAT(outcomes, ElementsAre(false, true));
    // Both confirmations were asked of the old server, which has no connection left after the
    // granted switch.
    EXPECT_EQ(server.received("reconnection_confirm").size(), 2u);
    EXPECT_EQ(server.connections(), 0);
    EXPECT_THAT(boxes, ElementsAre());
}

}  // namespace
