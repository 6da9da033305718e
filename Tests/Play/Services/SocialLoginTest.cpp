/*
 * Logs in through the Facebook button with a scripted user and checks the name, picture address
 * and account that reach the server. The user's picture address leads to a local web server, whose
 * document names the actual picture, and the login request waits for that fetch. One test answers
 * the fetch and goes on to a second person and a guest; the other lets it stall.
 */
#include "Platform/Base/Clock.h"
#include "Platform/Storage/Preferences.h"
#include "Tests/Play/Lobby/Steps.h"
#include "Tests/Support/WebServer.h"

using namespace platform;

namespace {

// Answers each address with a document that names a picture of the same name.
test::WebReply namePicture(const test::WebRequest& request) {
    // A request for /ann yields an address that ends in /ann.jpg, so each person's picture can be
    // told apart.
    return {.body = R"({"data": {"url": "http://127.0.0.1:1)" + request.target + R"(.jpg"}})"};
}

// Gives the body of the login request.
Json::Value logInAs(Play& play, const ScriptedJavaSide::FacebookUser& user) {
    // The user must be in place before the tap. The last request is taken because one Play may log
    // in several times.
    play.java().setFacebookUser(user);
    play.expectRequest("account_login", [&] { play.tap("login_bt_fb"); });
    return play.server.received("account_login").back().body;
}

TEST(FacebookLogin, SendsEachPersonsOwnNameAndPicture) {
    Play play;
    const test::WebServer pictures(namePicture);
    reachLogin(play);

    const Json::Value first = logInAs(play, {"1001", "Ann Lee", pictures.url("/ann")});
    // The space in the name is dropped before it is sent.
    EXPECT_EQ(first["fb_nick"], "AnnLee");
    EXPECT_EQ(first["fb_url"], "http://127.0.0.1:1/ann.jpg");
    play.waitScreen(SceneId::Lobby);
    EXPECT_EQ(preferences::getString("facebookID"), "1001");
    logOff(play);

    const Json::Value second = logInAs(play, {"1002", "Bo Diaz", pictures.url("/bo")});
    EXPECT_EQ(second["account"], "1002");
    EXPECT_EQ(second["fb_nick"], "BoDiaz");
    EXPECT_EQ(second["fb_url"], "http://127.0.0.1:1/bo.jpg");
    play.waitScreen(SceneId::Lobby);
    EXPECT_EQ(play.server.received("account_login").size(), 2u);
    logOff(play);

    // A guest who follows two Facebook logins must not inherit their account, name or picture.
    play.expectRequest("account_login", [&] { play.tap("login_bt_gl"); });
    const Json::Value guest = play.server.received("account_login").back().body;
    EXPECT_EQ(guest["account"], "");
    EXPECT_EQ(guest["fb_nick"], "");
    EXPECT_EQ(guest["fb_url"], "");
}

TEST(FacebookLogin, GoesOutAfterTenSecondsWhenThePictureFetchStalls) {
    Play play;
    // An empty reply leaves the fetch open instead of failing it.
    const test::WebServer pictures([](const test::WebRequest&) { return std::nullopt; });
    reachLogin(play);

    const std::int64_t start = clock::milliseconds();
    // With no document to read, the login carries the address of the document itself.
    EXPECT_EQ(logInAs(play, {"1001", "Ann Lee", pictures.url("/ann")})["fb_url"], pictures.url("/ann"));
    // Accepts 10,000 to 11,000 milliseconds, counted from before the tap.
    EXPECT_NEAR(clock::milliseconds() - start, 10'500, 500);
    play.waitScreen(SceneId::Lobby);
    // The login succeeds, yet no id is stored, unlike after an answered fetch.
    EXPECT_EQ(preferences::getString("facebookID"), "");
}

}  // namespace
