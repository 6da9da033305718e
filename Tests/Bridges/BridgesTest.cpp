/*
 * Exercises the bridges between the game and the Java side: the photo picker, the position lookup
 * and the analytics calls. The fixture is itself the game that the bridges call back, and it notes
 * what they deliver in messages_ and addresses_. A test scripts the phone through device_ and the
 * geocoding service through geocoder_, sets a bridge going, and lets frames and requests finish
 * before it reads the notes.
 */
#include <gmock/gmock.h>

#include "Classes/Bridges/BridgedGame.h"
#include "Classes/Bridges/ImagePicker.h"
#include "Classes/Bridges/PlatformUtils.h"
#include "Classes/Bridges/SetAddr.h"
#include "Classes/Bridges/TalkingDataDelegate.h"
#include "Classes/Bridges/XLocationManager.h"
#include "Classes/Engine/Settings.h"
#include "Tests/Support/Frames.h"
#include "Tests/Support/WebServer.h"
#include "Tools/Driver/ScriptedJavaSide.h"

using namespace platform;
using namespace test;
using namespace std::string_literals;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class BridgesTest : public testing::Test, public BridgedGame {
protected:
    BridgesTest() {
        // The members are complete before this body runs: the Java side is installed and the
        // geocoder knows its address.
        settings().geocodingOrigin = geocoder_.url();
        InitPlatformUtils(*this);
    }

    std::int64_t userId() const override { return 0; }
    std::string userAddress() const override { return {}; }
    std::int64_t roomId() const override { return 0; }
    int roomSeats() const override { return 0; }
    void sendEvent(int code) override { onBridgeEvent(code); }
    // The location tests measure their distances from here.
    Position savedPosition() const override { return {10, 20}; }
    int userLanguage() const override { return 1; }
    void sendAddress(const UserAddr& address) override { addresses_.push_back(address); }

    // Destroys the picker inside the delivery, as the profile screen does.
    void sendToRunningScreen(int message, PickedImage* image) override {
        ImagePicker::destroyInstance();
        // The image is read after the picker is gone, so its bytes must not belong to the picker.
        // Its size is passed on because the bytes may contain zeros.
        messages_.push_back(std::to_string(message) +
                            (image ? " " + std::string(image->bytes, image->size) : ""));
    }

    // The handler and the position must be in place before the update starts. The frames then
    // bring the position to the bridge, and finishing the requests brings the geocoder's reply.
    void locate(float latitude, float longitude, const std::string& reply) {
        geocoder_.setHandler([reply](const WebRequest&) { return WebReply{200, reply}; });
        device_.setPosition(latitude, longitude);
        XLocationManager::StartUpdate();
        stepFrames();
        finishHttpRequests();
    }

    static std::string replyWith(const std::string& components) {
        return R"({"status": "OK", "results": [{"address_components": )" + components + "}]}";
    }

    ScriptedJavaSide& device_ = java::install<ScriptedJavaSide>();
    WebServer geocoder_;
    std::vector<UserAddr> addresses_;
    std::vector<std::string> messages_;
};

TEST_F(BridgesTest, EveryPickReachesAScreenThatDestroysThePicker) {
    const auto pick = [] {
        EXPECT_TRUE(ImagePicker::CreateImagePicker()->PickFromSource(ImagePicker::kAnySource, 192, 0));
        stepFrames();
    };
    // The s suffix keeps what follows the zero byte.
    device_.setNextPhoto("a\0b"s);
    pick();
    device_.cancelNextPick();
    pick();
    device_.setNextPhoto("");
    pick();
    java::raiseEvent(java::kPhotoPicked);  // with no picker left
    // The empty photo arrives as 30004 with a null image; an image without bytes would have left a
    // blank after the number.
    EXPECT_THAT(messages_, ElementsAre("30004 a\0b"s, "30005", "30004"));

    java::install<java::JavaSide>();
    EXPECT_FALSE(ImagePicker::CreateImagePicker()->PickFromSource(ImagePicker::kAnySource, 192, 0));
}

TEST_F(BridgesTest, AFarPositionIsNamedAndSent) {
    // The later locality replaces the earlier one, the number among the types is passed over, and
    // the last locality, which has no name, does not clear the city.
    locate(31.2f, 121.5f, replyWith(R"([
        {"long_name": "Old", "types": ["locality"]},
        {"long_name": "City", "types": [5, "political", "locality", "country"]},
        {"long_name": "Ward", "types": ["sublocality_level_1"]},
        {"types": ["locality"]},
        {"long_name": "Province", "types": ["administrative_area_level_1"]}])"));
    ASSERT_EQ(geocoder_.requests().size(), 1u);
    // Six decimals show the float as it is: 31.2f prints as 31.200001.
    EXPECT_EQ(geocoder_.requests()[0].target,
              "/maps/api/geocode/json?latlng=31.200001,121.500000&sensor=false&language=zh");
    EXPECT_THAT(addresses_, ElementsAre(UserAddr{.province = "Province", .city = "City"}));
}

TEST_F(BridgesTest, NearPositionsAndMalformedRepliesSendNoAddress) {
    locate(10.188f, 20, replyWith("[]"));  // 20.9 km
    EXPECT_THAT(geocoder_.requests(), IsEmpty());

    // The replies go wrong in turn at the text, the root, the result list, the status, the
    // component list, a component and a name.
    const std::string replies[] = {"",
                                   "[1]",
                                   R"({"status": "OK", "results": []})",
                                   R"({"status": "DENIED", "results": [{"address_components": []}]})",
                                   replyWith("{}"),
                                   replyWith("[5]"),
                                   replyWith(R"([{"long_name": {}, "types": ["country"]}])")};
    // A thousandth of a degree more than above passes the limit, so each reply is really asked
    // for.
    for (const std::string& reply : replies) locate(10.189f, 20, reply);  // 21.0 km
    EXPECT_EQ(geocoder_.requests().size(), std::size(replies));
    EXPECT_THAT(addresses_, IsEmpty());
    // These points lie exactly opposite each other, as far apart as two places can be.
    EXPECT_EQ(SetAddr::GpsDistance(60, 0, -60, 180), 20037);
}

TEST_F(BridgesTest, AnalyticsGetTheServicesOwnNumbersAndWords) {
    TalkingDataDelegate::setLevel(3);  // before any login
    TalkingDataDelegate::setLogin("7", "ann", 3);
    TalkingDataDelegate::setSex(3);
    for (const int audience : {0, 1, 2}) TalkingDataDelegate::onSetSeePhotoTrack(audience);

    std::vector<std::string> values;
    for (const auto& call : device_.record().analytics) values.push_back(call.arguments.back());
    // The level set before the login leaves no trace. The login gives the first three values, its
    // 3 turned into 11, and the sex 3 becomes 0.
    EXPECT_THAT(values, ElementsAre("7", "ann", "11", "0", "no one", "only friends", "anyone"));
}

}  // namespace
