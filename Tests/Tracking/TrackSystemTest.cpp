/*
 * Lets the tracker post its records to a local web server and compares what arrives. What a record
 * says comes from three places: the fixture, which is the subject asked for user and room, the
 * facts set on the tracker beforehand, and the arguments passed with the behaviour. The later
 * tests therefore set their facts first and send afterwards, and some also check how a record
 * changes the tracker's state. Values that never leave the tracker are rendered directly with
 * makeBehaviorStr.
 */
#include <gmock/gmock.h>

#include "Classes/Engine/Json/Json.h"
#include "Classes/Engine/Settings.h"
#include "Classes/Engine/Tracking/TrackSystem.h"
#include "Platform/Base/Clock.h"
#include "Tests/Support/WebServer.h"
#include "Tools/Driver/ScriptedJavaSide.h"

using namespace platform;
using namespace test;
using testing::ElementsAre;
using Param = BehaviorParam;

namespace {

class TrackingTest : public testing::Test, public TrackSubject {
protected:
    TrackingTest() {
        auto& device = java::install<ScriptedJavaSide>();
        device.setText(java::Text::GameVersion, "2.1");
        device.setText(java::Text::DeviceUdid, "dev");
        settings().trackingUrl = service_.url("//add.do");
        TrackSystem::setSubject(this);
        tracker_ = TrackSystem::getInstancd();
    }

    // Differs from the 8 that the login test sets on the tracker, so a record shows which of the
    // two sources it used.
    std::int64_t userId() const override { return 7; }
    std::string userAddress() const override { return {}; }
    std::int64_t roomId() const override { return 301; }
    int roomSeats() const override { return 9; }

    // What the service receives: the behaviour's name, then the members after the four of the device.
    std::string send(Behavior behavior, std::initializer_list<TrackArgument> arguments = {}) {
        track(behavior, arguments);
        // The request has to be finished before the server's list is read, or the last entry would
        // belong to an earlier record.
        finishHttpRequests();
        const Json::Value record = json::parse(service_.requests().back().body).value();
        std::string words = record["keyBechaviorType"].asString();
        // The size counts the behaviour's name too, so the last member is p(size - 1): a name with
        // p1 to p6 makes 7 members, and the loop takes p5 and p6.
        for (unsigned p = 5; p < record.size(); ++p)
            words += " " + record["p" + std::to_string(p)].asString();
        return words;
    }

    WebServer service_;
    TrackSystem* tracker_ = nullptr;
};

TEST_F(TrackingTest, PostsTheStyledRecordToTheConfiguredAddressOnly) {
    tracker_->setTrackIP("10.0.0.1");
    // Of these four records only the last is posted. An empty one has no behaviour, and 51 and -1
    // name none that the tracker knows. The one request also shows that setTrackIP doesn't turn
    // records away from the configured address.
    tracker_->addTrackData({});
    tracker_->addTrackData({{"keyBechaviorType", 51}});
    tracker_->addTrackData({{"keyBechaviorType", -1}});
    tracker_->addTrackData({{"keyBechaviorType", 50}});
    finishHttpRequests();
    ASSERT_EQ(service_.requests().size(), 1u);
    EXPECT_EQ(service_.requests()[0].body, R"({
   "keyBechaviorType" : "newDevice",
   "p1" : "2.1",
   "p2" : "dev",
   "p3" : "empty",
   "p4" : "Android"
}
)");
}

TEST_F(TrackingTest, LoginAndLogoutDecideWhetherAnErrorNamesTheUser) {
    tracker_->setLoginPlace(LoginPlace::Guest);
    tracker_->setUserID(8);
    tracker_->loginBegin();
    // The clock takes seconds: 5,000,000 of them are 5,000,000,000 milliseconds, while 32 bits end
    // at 4,294,967,295.
    clock::advance(5'000'000);  // past 32 bits of milliseconds
    EXPECT_EQ(send(Behavior::Login, {{Param::UserAge, tracking::UserAge::Unknown},
                                     {Param::LoginResult, tracking::LoginResult::LoginFailed}}),
              "login unknown account auto loginfailed 5000000000");
    // A failed login leaves the user unnamed. The kind of error isn't given either, and timeover
    // is what is written then.
    EXPECT_EQ(send(Behavior::Error), "error notlogin timeover");

    tracker_->setAutoLogin(false);
    // Starts the measurement anew, so the record ends in 0 and not in the time of the first
    // attempt. On success the tracker's user id takes the place of the failure word.
    tracker_->loginBegin();
    EXPECT_EQ(send(Behavior::Login, {{Param::LoginResult, tracking::LoginResult::Succeeded}}),
              "login newuser guest noauto 8 0");
    EXPECT_EQ(send(Behavior::Error, {{Param::ErrorKind, tracking::ErrorKind::NetworkBroken}}),
              "error 7 networkbroken");
    // Logging out ends the state that the successful login began, so the next error is without a
    // user again.
    EXPECT_EQ(send(Behavior::Logout, {{Param::LogoutSucceeded, true}}),
              "logout guest 7 unknown reduplicatedaccount successful");
    EXPECT_EQ(send(Behavior::Error), "error notlogin timeover");
}

TEST_F(TrackingTest, AHandIsReportedFromTheFactsSetBefore) {
    tracker_->setSeatNum(4);
    // Set only to show that the record of sitting down clears it.
    tracker_->setPlaying(true);
    EXPECT_EQ(send(Behavior::Sit, {{Param::SitSucceeded, true}, {Param::ChipsCarried, 5'000'000'000}}),
              "sit 7 unknown 301 9person 4 autosit 5000000000");
    EXPECT_FALSE(tracker_->isPlaying());

    // The two numbers of a card are written one after the other without padding: 2 and 14 give
    // 214, 0 and 10 give 010, 1 and 5 give 15. Commas part the cards.
    tracker_->setHandCards(TrackSystem::kFirstHandCard, 2, 14);
    tracker_->setHandCards(TrackSystem::kSecondHandCard, 0, 10);
    tracker_->setPublicCards({{3, 12}, {1, 5}});
    // The street follows from this count and not from the list, which holds two cards here while
    // the record says river.
    tracker_->setPublicCardCount(5);
    // Only the letters reach the record, in lower case.
    tracker_->setPokerType("Full House!");
    EXPECT_EQ(send(Behavior::GameResult, {{Param::HandResult, tracking::HandResult::Win},
                                          {Param::ChipsWon, 900},
                                          {Param::Percentage, "12"},
                                          {Param::Experience, 3}}),
              "gameresult 7 unknown 301 9person 4 river win 900 12 3 214,010 312,15 fullhouse");
    tracker_->setPublicCards({});
    EXPECT_EQ(tracker_->makeBehaviorStr({}, Param::PublicCards), "null");
}

TEST_F(TrackingTest, RendersStandInsMissingKeysAndValuesOutsideTheLists) {
    tracker_->setPublicCardCount(1);
    tracker_->setPlayerWallType(PlayerWallType::Nearby);
    // A value is looked up under its parameter's number, written as text. A second entry with the
    // suffix Ex can supply what is written instead of a fixed word: 3 under 64 with 1234 under
    // 64Ex gives 1234. Without an entry the result depends on the parameter: a fact set earlier, a
    // default word, or nothing at all. Numbers outside a parameter's list give unknown, and a
    // parameter outside the enumeration gives error.
    const struct {
        Param param;
        TrackMap values;
        std::string text;
    } cases[] = {
        {Param::SitSucceeded, {{"23", false}, {"23Ex", 5}}, "havepeople"},
        {Param::SearchResult, {{"64", 3}, {"64Ex", 1234}}, "1234"},
        {Param::GiftSource, {{"67", 1}, {"67Ex", "Ann"}}, "Ann"},
        {Param::FindPlayerPlace, {}, "nearplayerui"},
        {Param::ShowsNineSeats, {}, "9peopleoff"},
        {Param::ShowsNineSeats, {{"73", 2}}, "9peopleon"},
        {Param::Amount, {}, ""},
        {Param::Street, {}, "unknown"},
        {Param::Choice, {{"27", 5}}, "unknown"},
        {Param::Choice, {{"27", -1}}, "unknown"},
        {static_cast<Param>(79), {}, "error"},
    };
    for (const auto& [param, values, text] : cases) EXPECT_EQ(tracker_->makeBehaviorStr(values, param), text);

    tracker_->setFindPlayerPlace(FindPlayerPlace::Table);
    EXPECT_EQ(send(Behavior::AddFriend, {{Param::PlayerId, 12}}), "addfriend 7 unknown 301 12");
    EXPECT_EQ(send(Behavior::InviterFriend, {{Param::PlayerId, 12}}), "inviterfriend 7 unknown unknown 12");
}

TEST(TrackSystem, SplittingKeepsEmptyPiecesButTheLast) {
    // The text ends in a separator, so the piece after it is empty and is dropped, while the empty
    // ones at the start and in the middle stay. An empty text is nothing but such a last piece.
    EXPECT_THAT(TrackSystem::splitStr(",a,,b,", ','), ElementsAre("", "a", "", "b"));
    EXPECT_THAT(TrackSystem::splitStr("", ','), ElementsAre());
}

}  // namespace
