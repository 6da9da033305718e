/*
 * Plays through logins, a quick start and a purchase, and compares the tracking records that the
 * client sends along the way. Records are picked by their behaviour and read by their numbered
 * members, with the expected ids taken from what the game server itself received or holds. Tests
 * that need an earlier run or a dead service arrange it before logging in.
 */
#include "Classes/Engine/Settings.h"
#include "Platform/Storage/Files.h"
#include "Platform/Storage/Preferences.h"
#include "Platform/Widgets/ListView.h"
#include "Tests/Play/Services/Records.h"

using namespace platform;

namespace {

// Starts from the lobby and ends at a table, where the room and its seats can be read from the
// server.
void quickStart(Play& play) {
    play.tap("playPanel");
    play.waitScreen(SceneId::HoldemTable);
    play.settle();
}

TEST(Tracking, AFirstRunReportsTheDeviceTheLoginAndTheQuickStart) {
    Play play;
    play.loginAsGuest();
    quickStart(play);

    const std::string userId = std::to_string(play.server.user().id);
    const std::string deviceId = play.server.received("account_login").at(0).body["udid"].asString();
    // Any text starts with the empty string, so without this the check of the file would prove
    // nothing.
    ASSERT_FALSE(deviceId.empty());
    EXPECT_THAT(*files::read("udid"), testing::StartsWith(deviceId));
    EXPECT_EQ(onlyRecord(play, "newDevice")["p2"], deviceId);
    EXPECT_EQ(fields(onlyRecord(play, "login"), 5, 8), (Texts{"newuser", "guest", "noauto", userId}));
    // In order: the room, its seats, the way in and the action. A table of nine seats reads
    // "9person".
    EXPECT_EQ(fields(onlyRecord(play, "inroom"), 7, 10),
              (Texts{std::to_string(play.server.userRoom()),
                     std::to_string(play.server.table(play.server.userRoom())->seats.size()) + "person",
                     "quickstart", "enter"}));
}

TEST(Tracking, ALaterRunKeepsItsDeviceIdAndIsNoNewDevice) {
    // The id and the mark have to be stored before Play starts the client, as an earlier run would
    // have left them.
    files::write("udid", "first-run-id");
    preferences::setBool("newDevice", true);
    Play play;
    play.loginAsGuest();
    EXPECT_EQ(onlyRecord(play, "login")["p2"], "first-run-id");
    EXPECT_EQ(tracked(play, "newDevice"), 0);
}

TEST(Tracking, WithTheServiceDownTheGamePlaysUnchanged) {
    Play play;
    // Set before the login, so that the login's record already goes to the dead address.
    settings().trackingUrl = "http://127.0.0.1:1/";
    play.loginAsGuest();
    quickStart(play);
    EXPECT_EQ(play.find("bt_ok"), nullptr);
    // Shows that the service was really out of reach while the game went on without an error box.
    EXPECT_EQ(tracked(play, "login"), 0);
}

// The phone and Facebook buttons keep the place that the last login left; before any it reads "facebook".
TEST(Tracking, OnlyTheGuestButtonNamesItsWay) {
    Play play;
    play.java().setFacebookUser({{"1001", "Ann Lee", ""}});
    play.java().setPhoneNumber("5550100");
    reachLogin(play);
    // The order matters. The phone login comes before any other and reads "facebook", the guest
    // login sets "guest", and the Facebook login after it keeps "guest".
    for (const char* button : {"login_bt_al", "login_bt_gl", "login_bt_fb"}) {
        play.tap(button);
        play.waitScreen(SceneId::Lobby);
        logOff(play);
    }
    Texts ways;
    for (const Json::Value& record : awaitRecords(play, "login", 3)) ways.push_back(record["p6"].asString());
    EXPECT_EQ(ways, (Texts{"facebook", "guest", "guest"}));
}

TEST(Tracking, APurchaseIsFollowedFromTheShopsOpeningToItsRefusal) {
    Play play;
    play.loginAsGuest();
    play.tap("MainScene_shangcheng");
    play.wait("bt_itembuy");
    play.settle();
    // Finds the button inside the first row, so that the tap cannot go to one of the same name
    // elsewhere.
    const Node* firstRow = dynamic_cast<ListView&>(play.node("shop_GoodList")).item(0);
    play.tapAt(firstRow->find("bt_itembuy")->boxInWorld().center());
    play.settle();
    // Queued before the tap, because it applies to the next purchase request.
    play.server.refuseNext("item_buy", "STR_SHOP_DIAMOND");
    play.expectRequest("item_buy", [&] { play.tap("bt_goumai"); });

    // The id in the purchase request is the measure for the records: both the look at the goods
    // and the failed purchase must name it.
    const std::string goods = play.server.received("item_buy").at(0).body["itemID"].asString();
    EXPECT_EQ(onlyRecord(play, "shopopen")["p7"], "mainui");
    EXPECT_EQ(fields(onlyRecord(play, "shopinfo"), 7, 8), (Texts{"mainui", goods}));
    EXPECT_EQ(fields(onlyRecord(play, "shopbuy"), 7, 9), (Texts{"mainui", goods, "failed"}));
}

}  // namespace
