/*
 * Scripts a device position and checks when the client looks up an address on the web and when it
 * reports one to the game server. The first test follows the path from position to geocoding
 * request to update_player_addr, and the second covers two cases in which no address goes out.
 * Both read the lookups back from the web requests that the practice server has recorded.
 */
#include "Classes/Client/UserInfo.h"
#include "Platform/Java/JavaSide.h"
#include "Tests/Play/Lobby/Steps.h"

namespace {

constexpr const char* kGeocodingPath = "/maps/api/geocode/json";

// Matches by prefix because the target carries its query string behind the path.
std::vector<std::string> geocodingRequests(Play& play) {
    std::vector<std::string> targets;
    for (const practice::WebRequest& request : play.server.webRequests()) {
        if (request.target.starts_with(kGeocodingPath)) targets.push_back(request.target);
    }
    return targets;
}

TEST(Location, AFarPositionBecomesThePlayersAddressOnceALogin) {
    Play play;
    play.java().setPosition(31.2f, 121.5f);
    play.loginAsGuest();
    play.until([] { return UserInfo::getInstance()->getAddersss().find("Toronto") != std::string::npos; },
               "the address");
    const Json::Value sent = play.server.received("update_player_addr").at(0).body;
    EXPECT_EQ(sent["country"], "Canada");
    EXPECT_EQ(sent["administrative_area"], "Ontario");
    EXPECT_EQ(sent["locality"], "Toronto");

    // Coming back to the lobby must not look the position up again: the match below allows exactly
    // one request.
    for (const SceneId screen : {SceneId::Settings, SceneId::Lobby}) {
        screens().ChangeSceneById(screen);
        play.settle();
    }
    // 31.2 has no exact float, so six decimals print it as 31.200001.
    EXPECT_THAT(geocodingRequests(play),
                testing::ElementsAre(std::string(kGeocodingPath) +
                                     "?latlng=31.200001,121.500000&sensor=false&language=en"));
}

TEST(Location, NearTheSavedPositionOrWithAMalformedReplyNoAddressIsSent) {
    // Only 0.1 degree of latitude from the scripted position, which is too near for a lookup. The
    // later move to 40 is 8.9 degrees away and causes one.
    saveData().latitude = 31.1f;
    saveData().longitude = 121.5f;
    saveData().WriteData();
    Play play;
    play.java().setPosition(31.2f, 121.5f);
    play.loginAsGuest();
    EXPECT_TRUE(geocodingRequests(play).empty());

    // The status is fine and only the shape is wrong: a number stands where the list of components
    // belongs.
    play.server.answerWeb(kGeocodingPath, 200, R"({"status": "OK", "results": [{"address_components": 7}]})");
    play.java().setPosition(40, 121.5f);
    platform::java::raiseEvent(platform::java::kLocationReady);
    play.until([&] { return !geocodingRequests(play).empty(); }, "the geocoding request");
    play.settle();
    EXPECT_TRUE(play.server.received("update_player_addr").empty());
}

}  // namespace
