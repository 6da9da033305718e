/*
 * Checks the practice server from outside, through its game socket and web port, and through the
 * controls it offers to tests. The fixture is itself a Venue, so each test gets a server of its
 * own, with Ann connected but not logged in. Sending a package lets no time pass; the server reads
 * it once the test waits or steps. Results are then read from a visitor's inbox or from the
 * server's own counters.
 */
#include "Classes/Engine/Json/Json.h"
#include "Platform/Base/Clock.h"
#include "PracticeServer/Net/Wire.h"
#include "PracticeServer/Requests/Routes.h"
#include "Tests/PracticeServer/Visitor.h"

namespace practice {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

// The Venue base is constructed before the member, so the server already listens when Ann
// connects.
struct PracticeService : testing::Test, Venue {
    Visitor ann{*this};
};

TEST_F(PracticeService, ListensOnlyOnAFreeLoopbackPort) {
    const auto start = [](std::string host) {
        return [host] { PracticeServer(host, 1, platform::clock::milliseconds); };
    };
    // The fixture's server holds this address, so a second one there must fail.
    EXPECT_THAT(start(host),
                ThrowsMessage<std::runtime_error>(HasSubstr("cannot listen on " + host + ":8089")));
    for (const char* outside : {"0.0.0.0", "192.0.2.1", "example.com"}) {
        EXPECT_THAT(start(outside), ThrowsMessage<std::runtime_error>(HasSubstr("not a loopback address")));
    }
}

TEST_F(PracticeService, BadPackagesAreRefusedAndDisturbNobodyElse) {
    Visitor bob(*this);
    const std::string good = writePackage({"REQ", "ping_pong", 5, 0, {}});
    // The text to change must occur in the good package, or replace() throws std::out_of_range;
    // only its first occurrence changes.
    const auto changed = [&](const std::string& from, const std::string& to) {
        return std::string(good).replace(good.find(from), from.size(), to);
    };
    const std::string bad[]{changed("uid:0", "uid:1"),
                            changed("sign:", "sign:0"),
                            changed("id:5", "id:6"),
                            changed("ext-data:0", "ext-data:9"),
                            changed("REQ", "PUSH"),
                            good.substr(0, 30),
                            "\xff\n\n\n"};
    // Waiting for an error after each frame shows that every one is answered and that the link
    // outlives them all.
    for (const std::string& frame : bad) {
        ann.socket.send(frame);
        EXPECT_EQ(ann.next("game_error")["code"], "STR_UNKNOWN_ERROR");
    }
    EXPECT_EQ(server.rejectedPackages(), std::ssize(bad));
    EXPECT_TRUE(server.received().empty() && bob.inbox.empty());
    ann.socket.send(good);
    // The id lies outside the body, hence take() and not next().
    EXPECT_EQ(ann.take("ping_pong").id, 5);
}

TEST_F(PracticeService, NoBodyCanHarmAnyRoute) {
    ann.logIn();
    ann.joinAndSit(-1, -1, 5000);
    const Json::Value values[]{{}, -1, 1, 101, INT64_MIN, INT64_MAX, 1e300, "x", Json::arrayValue};
    for (const Routes routes :
         {tableTalkRoutes(), lobbyRoutes(), profileRoutes(), photoRoutes(), friendRoutes(), mailRoutes(),
          boardRoutes(), shopRoutes(), rewardRoutes(), supportRoutes(), roomRoutes(), accountRoutes()}) {
        for (const Route& route : routes) {
            for (const Json::Value& value : values) {
                // A route's func may be null, which must not be made into a string.
                Json::Value body = object({{"func", route.func ? route.func : ""}});
                for (const char* key : {"type",   "page",   "rows",    "level",    "playerID",  "frdID",
                                        "imgID",  "msgID",  "itemID",  "taskID",   "achieveID", "activityId",
                                        "roomid", "roomID", "seat",    "chip",     "carryBet",  "confirm",
                                        "sex",    "name",   "account", "photoFlag"}) {
                    body[key] = value;
                }
                // An array takes the place of the whole body, so routes also meet a body that is
                // no object.
                ann.socket.send(writePackage({"REQ", route.name, 0, ann.id, value.isArray() ? value : body}));
                step();
            }
        }
    }
    pass(1);
    // A leftover game_error would end the wait in request() before the real reply came.
    ann.inbox.clear();
    EXPECT_EQ(ann.request("ping_pong")["success"], true);
}

TEST_F(PracticeService, OnlyALoginOpensAnAccountAndOnlyOnOneLink) {
    // Naming an id in the package is not enough: the link itself must have logged in.
    ann.id = 10001;
    EXPECT_EQ(ann.request("player_data", {{"func", "playerdata"}})["code"], "STR_LOGIN_REQUIRED");
    ann.logIn();
    Visitor second(*this);
    // Both use the default device, so the second login gets the same account and puts the first
    // link out.
    EXPECT_EQ(second.logIn()["uid"], ann.id);
    EXPECT_EQ(ann.next("game_error")["code"], "STR_LOGIN_OTHERDEVICES");
    EXPECT_EQ(ann.request("player_data", {{"func", "playerdata"}})["code"], "STR_LOGIN_REQUIRED");
}

TEST_F(PracticeService, ATestCanRefuseAnswerAndWithhold) {
    server.user().chips = 77;
    EXPECT_EQ(ann.logIn()["chip"], 77);
    // The refusal is set by func, the answer by package name, and each serves one request: of
    // three equal requests the first is refused, the second gets 5 and the third the real 77.
    server.refuseNext("goods_list", "STR_X");
    server.answerNext("goods_handler", object({{"chip", 5}}));
    EXPECT_EQ(ann.request("goods_handler", {{"func", "goods_list"}})["code"], "STR_X");
    EXPECT_EQ(ann.request("goods_handler", {{"func", "goods_list"}})["chip"], 5);
    EXPECT_EQ(ann.request("goods_handler", {{"func", "goods_list"}})["chip"], 77);

    server.withhold("room_join");
    ann.notify("room_join", {{"roomid", 101}});
    pass(1);
    // A withheld package counts as received; only its effect on Ann waits for the release.
    EXPECT_EQ(server.lastReceived().name, "room_join");
    EXPECT_FALSE(ann.got("room_join_room"));
    server.release("room_join");
    EXPECT_EQ(ann.next("room_join_room")["gameRoom"]["roomID"], 101);
}

TEST_F(PracticeService, WebServices) {
    EXPECT_EQ(json::parse(get("/tessiva/notice/qryNotice.do?language=0").body).value()["serverIP"], host);
    EXPECT_THAT(get("/maps/api/geocode/json?latlng=1,2").body, HasSubstr("administrative_area_level_1"));
    EXPECT_EQ(get("//TessivaTracking/tracking/add.do").status, 200);
    EXPECT_EQ(get("/pictures/..%2FImage%2FPublic.png").status, 404);
    EXPECT_EQ(server.webRequests().size(), 4u);
}

}  // namespace
}  // namespace practice
