/*
 * Takes the client through the loading screen, on the way to the lobby or to a table, and checks
 * where each outcome ends. A test first tells the practice server to withhold, refuse or replace a
 * reply and then starts the request that meets it. Logins that fail end at the login screen, and
 * joins from the lobby that fail end at the room list. Where a room lies on another server, a
 * second practice server runs beside the first.
 */
#include "Classes/Client/UserInfo.h"
#include "Classes/Network/Connection/OnlineConnection.h"
#include "Classes/Network/Connection/pkg_decode.h"
#include "Platform/Base/Clock.h"
#include "Platform/Storage/Files.h"
#include "Platform/Storage/Preferences.h"
#include "Platform/Widgets/Bars.h"
#include "Tests/Play/Lobby/Steps.h"

using namespace platform;

namespace {

float barPercent(Play& play) {
    // The cast to a reference throws if the node is no progress bar, so a changed layout fails the
    // test instead of giving a wrong number.
    return dynamic_cast<ProgressBar&>(play.node("loading_BarWhite")).percent();
}

// Returns as soon as the loading screen is up, with the login possibly still under way, so a
// special login reply must be arranged before this call.
void startGuestLogin(Play& play) {
    play.tap("login_bt_gl");
    play.waitScreen(SceneId::Loading);
}

Json::Value withMember(const char* key, const Json::Value& value) {
    Json::Value object;
    object[key] = value;
    return object;
}

// Private hosts have a second number of at most 65, so this one is nobody else's either.
std::string secondPrivateHost() {
    std::string host = practice::privateLoopbackHost();
    const std::size_t second = host.find('.') + 1;
    // For a host of the form a.5.c.d, stoi reads 5 and stops at the dot, and the result is
    // a.105.c.d. The highest case, 65 + 100 = 165, still fits in one part of an address.
    return host.replace(second, host.find('.', second) - second,
                        std::to_string(std::stoi(host.substr(second)) + 100));
}

// Starts a quick game whose room turns out to lie on that server.
void joinRoomAt(Play& play, const std::string& host) {
    // The usual join reply is held back so that the room_ip message below is what answers the
    // request.
    play.server.withhold("room_join");
    play.expectRequest("room_join", [&] { play.tap("playPanel"); });
    Json::Value address = withMember("func", "room_ip");
    address["roomIP"] = host;
    play.server.respond("room_ip", address);
}

TEST(Loading, QuickStartLetsTheServerChooseTheTable) {
    Play play;
    play.loginAsGuest();
    play.expectRequest("room_join", [&] { play.tap("playPanel"); });
    EXPECT_EQ(play.server.received("room_join").back().body["roomid"], -1);
    play.waitScreen(SceneId::HoldemTable);
}

TEST(Loading, ALoginThatNamesATableJoinsItWithoutRestartingTheBar) {
    Play play;
    reachLogin(play);
    // The table number in the login reply makes the client join at once, without a tap in the
    // lobby. The uid gives the player's folder its name, checked below as "77".
    Json::Value reply = withMember("roomid", 40000);
    reply["uid"] = 77;
    play.server.answerNext("account_login", reply);
    play.server.withhold("room_join");
    startGuestLogin(play);

    // Carries the highest reading from one check to the next, so a bar that fell from 75 to 40
    // when the join began would fail. The withheld join keeps the table from opening while the bar
    // is watched.
    float highest = 0;
    play.until(
        [&] {
            EXPECT_GE(barPercent(play), highest);
            highest = barPercent(play);
            return highest >= 90;
        },
        "the bar");
    EXPECT_EQ(play.server.received("room_join").at(0).body["roomid"], 40000);
    EXPECT_TRUE(files::folderExists("77"));
    // The login was accepted, but it is not counted while the join is still unanswered.
    EXPECT_EQ(preferences::getInt("Logins"), 0);

    play.answerBox(formatText("STR_NETWORK_REQUEST", 3));
    play.waitScreen(SceneId::Login);
}

TEST(Loading, ASilentServerHoldsTheBarAndEndsInABoxAfterFifteenSeconds) {
    Play play;
    reachLogin(play);
    play.server.withhold("account_login");
    startGuestLogin(play);
    // 14 seconds lie just inside the limit of fifteen: the bar waits at 75 and no box is open. The
    // 2 seconds slept below make 16, past the limit.
    play.sleep(14);
    play.snap("loading");
    EXPECT_EQ(barPercent(play), 75);
    EXPECT_EQ(play.find("bt_ok"), nullptr);
    play.sleep(2);
    ASSERT_NE(play.find("bt_ok"), nullptr);
    play.answerBox(formatText("STR_NETWORK_REQUEST", 3));
    play.waitScreen(SceneId::Login);
    EXPECT_EQ(tracked(play, "timeover"), 1);
}

TEST(Loading, AServerThatIsDownIsTriedAgainAndThenReported) {
    Play play;
    reachLogin(play);
    play.server.acceptConnections(false);
    // New connections are refused before the link is closed, so the client cannot get back in
    // between the two steps.
    OnlineConnection::getInstance()->close();
    play.answerBox("");
    startGuestLogin(play);
    play.answerBox(textOf("STR_NETWORK_ERROR_CHECK"));
    play.waitScreen(SceneId::Login);
    EXPECT_EQ(tracked(play, "networkbroken"), 1);

    startGuestLogin(play);
    int attempts = 0;
    bool wasClosed = false;
    for (int frame = 0; frame < 5 * 60; ++frame) {
        play.frame();
        const bool isClosed = OnlineConnection::getInstance()->get_state() == ConnectState::Closed;
        // Counts each change from closed to not closed: closed, closed, open, closed, open gives
        // 2. The exchange stands left of && so that it runs in every frame and wasClosed stays
        // current.
        attempts += std::exchange(wasClosed, isClosed) && !isClosed;
    }
    EXPECT_THAT(attempts, testing::AllOf(testing::Ge(3), testing::Le(6))) << "one a second";
    // The login begun above is still trying, so it must reach the lobby without another tap.
    play.server.acceptConnections(true);
    play.waitScreen(SceneId::Lobby);
}

TEST(Loading, AnErrorBoxLeftOpenDoesNotStrandThePlayer) {
    Play play;
    reachLogin(play);
    play.server.refuseNext("account_login", "STR_REQUEST_REFUSED");
    startGuestLogin(play);
    // 20 seconds outlast the limit of fifteen while the refusal is still on screen. The timeout
    // box must therefore follow it, and answering that one leads back to the login.
    play.sleep(20);
    play.answerBox(textOf("STR_REQUEST_REFUSED"));
    play.answerBox(formatText("STR_NETWORK_REQUEST", 3));
    play.waitScreen(SceneId::Login);
}

TEST(Loading, ARoomOnAnotherServerIsSoughtOnTheCurrentPortWhenNoOtherIsKnown) {
    Play play;
    play.loginAsGuest();
    UserInfo::getInstance()->setPort("");  // as after an automatic login
    const std::string otherHost = secondPrivateHost();
    // Play does not run this second server, so the wait below has to poll it, or nobody would
    // answer the client there.
    practice::PracticeServer other(otherHost, 1, clock::milliseconds);

    joinRoomAt(play, otherHost);
    play.until(
        [&] {
            other.poll();
            return UserInfo::getInstance()->getIp() == otherHost;
        },
        "the move to the other server");
    EXPECT_EQ(OnlineConnection::getInstance()->get_srv_ip(), otherHost);
}

TEST(Loading, ARefusedMoveToAnotherServerLeadsToTheRoomListAtOnce) {
    Play play;
    play.loginAsGuest();
    practice::PracticeServer other(secondPrivateHost(), 1, clock::milliseconds);
    play.server.withhold("reconnection_confirm");
    joinRoomAt(play, secondPrivateHost());
    play.until(
        [&] {
            other.poll();
            return !play.server.received("reconnection_confirm").empty();
        },
        "the request to move");
    // The refusal goes out only once the request to move has arrived, so it meets a client that is
    // waiting for it.
    play.server.push("reconnection_confirm", withMember("success", false));
    play.until([] { return isRunningScreen(SceneId::RoomList); }, "the room list", 1);
    EXPECT_EQ(OnlineConnection::getInstance()->get_srv_ip(), practice::privateLoopbackHost());
}

TEST(Loading, ARefusedOrUnansweredJoinLeadsToTheRoomList) {
    Play play;
    play.loginAsGuest();
    play.server.refuseNext("room_join", "STR_SITDOWN_LIMIT");
    play.tap("playPanel");
    play.answerBox(textOf("STR_SITDOWN_LIMIT"));
    play.waitScreen(SceneId::RoomList);

    play.settle();
    // This second join gets no answer at all, so the timeout box, not a refusal, has to lead back.
    play.server.withhold("room_join");
    screens().CallLoadingToGameSceneByRoomID(kAnyRoom);
    play.answerBox(formatText("STR_NETWORK_REQUEST", 3));
    play.waitScreen(SceneId::RoomList);
}

// A join whose snapshot is lost on the way ends as a refused one: back to the room list with the link kept,
// from where the table is joined again.
TEST(Loading, AJoinWhoseSnapshotIsLostLeadsToTheRoomListAndMayBeTriedAgain) {
    Play play;
    play.loginAsGuest();
    play.loseNext("room_join_room");
    play.tap("playPanel");
    play.answerBox(textOf("STR_REQUEST_REFUSED"));
    play.waitScreen(SceneId::RoomList);
    // Long enough for a join timer left running to open its box or drop the link, which the next
    // two checks would show.
    play.sleep(20);
    EXPECT_TRUE(isRunningScreen(SceneId::RoomList));
    EXPECT_EQ(OnlineConnection::getInstance()->get_state(), ConnectState::Connected);
    screens().CallLoadingToGameSceneByRoomID(kAnyRoom);
    play.waitScreen(SceneId::HoldemTable);

    // and a lost reply that no request waits for shows nothing over the table
    Json::Value padding;
    // One character more than the longest part the decoder takes, so the reply cannot be read.
    padding["padding"] = std::string(pkg_decode::kLongestPart + 1, 'p');
    play.server.respond("goods_list", padding);
    play.settle();
    EXPECT_FALSE(play.find("bt_ok"));
    EXPECT_TRUE(isRunningScreen(SceneId::HoldemTable));
}

}  // namespace
