// Who the device and the user are: the cached answers, the device id and the Facebook profile.

#include <gmock/gmock.h>

#include "Classes/Bridges/SocialLogin.h"
#include "Classes/Engine/Device/DeviceFacts.h"
#include "Classes/Engine/SocialLogin/GetSdkUserInfo.h"
#include "Platform/Storage/Files.h"
#include "Platform/Storage/Preferences.h"
#include "Tests/Support/WebServer.h"
#include "Tools/Driver/ScriptedJavaSide.h"

using namespace platform;
using namespace test;
using java::Text;

namespace {

// Scripts the phone's answers and Facebook's reply. profile_ is a shared instance, so its state
// lasts from one fetch to the next within a test until something resets it.
class IdentityTest : public testing::Test {
protected:
    // The head address doubles as the place to ask: it first points to the local server, and a
    // good reply replaces it with the picture's own address. The call only starts the fetch;
    // finishHttpRequests() completes it.
    void startFetch(const std::string& reply, int status = 200) {
        facebook_.setHandler([=](const WebRequest&) { return WebReply{status, reply}; });
        profile_.setUserId("42");
        profile_.setHeadUrl(facebook_.url("/me"));
        profile_.startGetHeadUrl();
    }

    static constexpr char kGoodReply[] = R"({"data": {"url": "http://pictures/42.png"}})";

    ScriptedJavaSide& device_ = java::install<ScriptedJavaSide>();
    GetSdkUserInfo& profile_ = *GetSdkUserInfo::getIntance();
    WebServer facebook_;
};

TEST_F(IdentityTest, ANewLoginForgetsTheLastUserButNotTheDevice) {
    device_.setText(Text::GameVersion, "");
    // An empty answer is not kept, so the next call asks the Java side again.
    EXPECT_EQ(GetGameVersion(), "");
    device_.setText(Text::GameVersion, "1.2.3.4.5.6.7");
    EXPECT_EQ(GetGameVersion(), "1.2.3.4.5.6");
    // This must stay unseen: the first answer with any text is kept, and the last check shows that
    // the logins in between do not clear it.
    device_.setText(Text::GameVersion, "2");

    device_.setFacebookUser({{"1", "一二三四五六七", "first"}});
    LoginWithFaceBook();
    // Six of the seven characters are kept, each of them three bytes long.
    EXPECT_EQ(GetFaceBookId() + GetFaceBookUserName() + GetFaceBookHeadUrl(), "1一二三四五六first");
    device_.setFacebookUser({{"2", "Bob", "second"}});
    LoginWithFaceBook();
    EXPECT_EQ(GetFaceBookId() + GetFaceBookUserName() + GetFaceBookHeadUrl(), "2Bobsecond");
    for (const char* number : {"555", "666"}) {
        device_.setPhoneNumber(number);
        LoginWithPhone();
        EXPECT_EQ(GetPhoneNum(), number);
    }
    EXPECT_EQ(GetGameVersion(), "1.2.3.4.5.6");
}

TEST_F(IdentityTest, AnEmptyDeviceIdIsNeitherWrittenNorBelieved) {
    device_.setText(Text::DeviceUdid, "");
    EXPECT_EQ(GetDeviceUdid(), "");
    // Without a file, a later call can still get a real id.
    EXPECT_FALSE(files::fileExists("udid"));

    // A file of the full 41 bytes that holds only zeros counts as no id. The new one is written
    // padded to the same size: 3 bytes and 38 zeros.
    files::write("udid", std::string(41, '\0'));
    device_.setText(Text::DeviceUdid, "abc");
    EXPECT_EQ(GetDeviceUdid(), "abc");
    EXPECT_EQ(files::read("udid"), "abc" + std::string(38, '\0'));
}

TEST_F(IdentityTest, AStoredDeviceIdWinsOverTheJavaSide) {
    // Only the first 41 of the 50 bytes are taken.
    files::write("udid", std::string(50, 'x'));
    EXPECT_EQ(GetDeviceUdid(), std::string(41, 'x'));
}

TEST_F(IdentityTest, NamesAreCleanedAndNeverCutInsideACharacter) {
    // A kept name has at most 16 bytes. In the last case "a-" and four characters of three bytes
    // make 14; a fifth would make 17, so it is left out whole.
    const std::pair<std::string, std::string> cases[] = {
        {"John Smith-2", "JohnSmith2"},
        {"张三李四", ""},
        {"A b c", ""},
        {"Abcdefghijklmn Opqrstuvwxyzab", "AbcdefghijklmnOp"},
        {"a- 一二三四五" + std::string(60, 'x'), "a-一二三四"},
    };
    for (const auto& [given, kept] : cases) {
        profile_.setName(given);
        EXPECT_EQ(profile_.getName(), kept);
    }
}

TEST_F(IdentityTest, ThePictureAddressIsFetchedOncePerAccount) {
    startFetch(kGoodReply);
    EXPECT_EQ(profile_.getResult(), GetSdkUserInfo::kUnderWay);
    finishHttpRequests();
    EXPECT_EQ(profile_.getResult(), GetSdkUserInfo::kPictureReceived);
    EXPECT_EQ(profile_.getHeadUrl(), "http://pictures/42.png");

    // With the account's id stored under this key, the second start sends nothing, and the server
    // has still seen one request.
    preferences::setString("facebookID", "42");
    profile_.logout();
    startFetch(kGoodReply);
    finishHttpRequests();
    EXPECT_EQ(profile_.getResult(), GetSdkUserInfo::kNotAsked);
    EXPECT_EQ(facebook_.requests().size(), 1u);
}

TEST_F(IdentityTest, BadAndLateRepliesLeaveTheAddressAlone) {
    // A failed fetch must leave the address that startFetch() set, not an empty or half-read one.
    const auto expectUnchanged = [this] {
        finishHttpRequests();
        EXPECT_EQ(profile_.getResult(), GetSdkUserInfo::kNoPicture);
        EXPECT_EQ(profile_.getHeadUrl(), facebook_.url("/me"));
    };
    for (const char* reply : {"", "[1]", R"({"data": 5})", R"({"data": {}})", R"({"data": {"url": []}})"}) {
        startFetch(reply);
        expectUnchanged();
    }
    // The body is good here, so it is the status alone that rules it out.
    startFetch(kGoodReply, 500);
    expectUnchanged();
    startFetch(kGoodReply);
    // The timeout is set while the request is under way, and the good reply that follows comes too
    // late to count.
    profile_.setTimeout(true);
    expectUnchanged();

    startFetch(kGoodReply);
    // The reply arrives after the logout and must not bring back a picture for the user who left.
    profile_.logout();
    finishHttpRequests();
    EXPECT_EQ(profile_.getHeadUrl(), "");
}

}  // namespace
