/*
 * Drives the launched client through splash, login screen, terms, notices and registration, then
 * checks what the practice server received, what is on screen and what was stored. Apart from the
 * table of registration faults, each test launches its own Play, so saved data and files it
 * depends on at launch are written before that line. Steps go by node name, and a settle or
 * waitScreen stands between an action and the look at its outcome. The glow test instead compares
 * pixels of two drawn frames, and the last notice and texture tests measure memory and textures
 * held between two points.
 */
#include <map>
#include <ranges>

#include "Classes/Client/Records/ShownTexts.h"
#include "Classes/Lobby/Login/LoginScene.h"
#include "Classes/Public/Screen/AccountChecks.h"
#include "Platform/Base/MainThread.h"
#include "Platform/Base/Utf8.h"
#include "Platform/Render/Surface.h"
#include "Platform/Scene/Input.h"
#include "Platform/Scene/Stage.h"
#include "Platform/Storage/Files.h"
#include "Platform/Storage/Preferences.h"
#include "Tests/Play/Lobby/Steps.h"
#include "Tests/Support/Memory.h"

using namespace platform;

namespace {

constexpr const char* kNoticePath = "/tessiva/notice";

// Takes the last request in the list, which must not be empty: call it only once a login has
// reached the server, for example after waiting for the lobby.
Json::Value lastLogin(Play& play) {
    return play.server.received("account_login").back().body;
}

// No button leads there.
void openAccountPopup(Play& play) {
    // The login screen must be up already, since the layer is used without a check.
    auto* login = screens().GetSceneLayerByID<LoginScene>(SceneId::Login);
    login->showPopUI(true, login->accountPopup(), true);
    play.settle();
}

// Red, green and blue summed, for each pixel of the node's box.
std::vector<int> brightnessIn(Play& play, const Node& node) {
    const Image frame = play.draw().readPixels();
    // Boxes are measured in points and the image in pixels. With a frame twice as wide as the
    // visible size the factor is 2, and a box from 10 to 20 points covers pixels 20 to 39. The one
    // factor serves both axes.
    const float pixelsPerPoint = frame.width / visibleSize().width;
    const Rect box = node.boxInWorld();
    const auto pixel = [&](float points) { return static_cast<int>(points * pixelsPerPoint); };
    std::vector<int> sums;
    for (int y = pixel(box.bottom()); y < pixel(box.top()); ++y) {
        for (int x = pixel(box.left()); x < pixel(box.right()); ++x) {
            // Boxes count upwards from the bottom and image rows downwards from the top, so y = 0
            // reads the last row. Nothing here clips the box, so the node has to lie wholly on the
            // screen.
            const Color color = frame.at(x, frame.height - 1 - y);
            sums.push_back(color.r + color.g + color.b);
        }
    }
    return sums;
}

// How much a button's face brightens, red, green and blue summed: on average over the button, and on average
// where it brightens at all; and what share of it darkens.
struct Glow {
    double overButton = 0;
    double whereLit = 0;
    double darkened = 0;
};

// Pairs the pixels of a frame drawn before the touch with those of one drawn during it, so the
// button must keep its place and size and cover at least one pixel. The touch is still down on
// return: the caller takes its picture and then cancels it.
Glow glowWhileHeld(Play& play, const Node& button) {
    // In a tenth of a second the breathing light behind the caption changes a pixel by less, and the stars
    // that drift past the corners change a few dozen pixels by more.
    constexpr int kNoise = 6;
    const std::vector<int> unlit = brightnessIn(play, button);
    Input::get().touch(TouchPhase::Began, button.boxInWorld().center());
    play.sleep(0.1);
    const std::vector<int> held = brightnessIn(play, button);
    double rise = 0, litRise = 0;
    int lit = 0, dark = 0;
    for (std::size_t i = 0; i < held.size(); ++i) {
        const int each = held[i] - unlit[i];
        rise += each;
        if (each > kNoise) {
            litRise += each;
            ++lit;
        }
        if (each < -kNoise) ++dark;
    }
    const auto pixels = static_cast<double>(held.size());
    // Small changes count towards the average over the button, but not as lit or dark. If 400 of
    // 1000 pixels rise by 50 and the rest stay, the result is 20 over the button, 50 where lit and
    // 0 darkened. With no lit pixel the middle figure is 0 rather than a division by zero.
    return {rise / pixels, lit > 0 ? litRise / lit : 0, dark / pixels};
}

void fillIn(Play& play, const std::string& field, const std::string& text) {
    play.tap(field);
    play.type(text);
}

TEST(Splash, EmptiesTheVoiceCacheAndOpensTheLoginAfterSixSeconds) {
    // The old file has to be there before Play launches the client.
    files::createFolder("SnsCache");
    files::write("SnsCache/old.sqv", "voice");
    Play play;
    play.sleep(1.5);
    play.snap("splash-1");
    play.sleep(3);
    play.snap("splash-2");
    play.sleep(1.4);
    // The waits add up to 5.9 seconds here and to 6.2 at the next check, which closes in on the
    // six seconds from both sides.
    EXPECT_TRUE(isRunningScreen(SceneId::Splash));
    play.sleep(0.3);
    EXPECT_TRUE(isRunningScreen(SceneId::Login));
    // Files may still be being removed in the background, so the folder is looked at only when
    // that work is done. The folder itself has to survive.
    waitForBackgroundWork();
    EXPECT_TRUE(files::folderExists("SnsCache"));
    EXPECT_FALSE(files::fileExists("SnsCache/old.sqv"));
}

TEST(Splash, LogsASavedAccountInUntilItLogsOff) {
    saveData().autoLogin = saveData().agreement = 1;
    saveData().account = "5550100";
    // Written out before the launch, so that the client starts with a saved account.
    saveData().WriteData();
    Play play;
    play.server.user().loginAwardWaits = false;
    play.waitScreen(SceneId::Lobby);
    // The phone button sends type 2 as well; the guest button sends 1 and the Facebook button 3.
    EXPECT_EQ(lastLogin(play)["type"], 2);
    EXPECT_EQ(lastLogin(play)["account"], "5550100");

    logOff(play);
    EXPECT_EQ(storedSaveData().autoLogin, 0) << "quitting here must not log the account in again";
    EXPECT_EQ(play.find("bt_ok"), nullptr) << "no box about a lost connection";
}

TEST(Login, TheTermsAreAskedForOnceAndOnlyAYesLogsIn) {
    Play play;
    play.waitScreen(SceneId::Login);
    play.sleep(8);
    play.snap("login");
    EXPECT_EQ(play.find("Bt_confirm"), nullptr);

    play.tap("login_bt_gl");
    play.settle();
    play.snap("terms");
    EXPECT_TRUE(play.shows("No real money"));
    play.tap("Bt_Cancel");
    play.settle();
    EXPECT_TRUE(isRunningScreen(SceneId::Login));
    EXPECT_EQ(play.find("Bt_confirm"), nullptr);

    // A refusal is not remembered: this second tap has to bring the terms up again, or there would
    // be no Bt_confirm to press.
    play.tap("login_bt_gl");
    play.settle();
    play.tap("Bt_confirm");
    play.waitScreen(SceneId::Lobby);
    EXPECT_EQ(lastLogin(play)["type"], 1);
    EXPECT_EQ(storedSaveData().agreement, 1);
    // A guest login, unlike a registration, does not switch on the automatic login.
    EXPECT_EQ(storedSaveData().autoLogin, 0);
    EXPECT_EQ(preferences::getInt("Logins"), 1);
}

TEST(Login, FacebookAndPhoneLogInOnceEachAndAFailureLiftsTheSpinner) {
    Play play;
    reachLogin(play);
    play.tap("login_bt_fb");
    // No Facebook user has been set yet, so this attempt fails and must leave no spinner over the
    // buttons.
    play.settle();
    EXPECT_EQ(play.find("LoadingRound"), nullptr);

    play.java().setFacebookUser({{"1001", "Ann Lee", ""}});
    play.tap("login_bt_fb");
    play.waitScreen(SceneId::Lobby);
    EXPECT_EQ(lastLogin(play)["type"], 3);
    EXPECT_EQ(lastLogin(play)["account"], "1001");
    logOff(play);

    play.java().setPhoneNumber("5550100");
    play.tap("login_bt_al");
    play.waitScreen(SceneId::Lobby);
    EXPECT_EQ(lastLogin(play)["type"], 2);
    EXPECT_EQ(lastLogin(play)["account"], "5550100");
    // One request for Facebook and one for the phone number: the failed attempt sent none.
    EXPECT_EQ(play.server.received("account_login").size(), 2u);
    EXPECT_EQ(tracked(play, "newDevice"), 1);
}

// The glow of the Facebook button is the largest, but where each glow lies it brightens the face about as
// much, the pale gold one too; and no part of a face darkens.
TEST(Login, ALoginButtonFadesInAGlowOverItsPlateWhileItIsHeld) {
    constexpr double kLeastGlow = 15;       // over the button
    constexpr double kLeastShare = 0.6;     // of the brightest where lit
    constexpr double kMostDarkened = 0.01;  // of the button: the stars that drift past
    Play play;
    reachLogin(play);
    std::map<std::string, Glow> glows;
    for (const char* name : {"login_bt_fb", "login_bt_al", "login_bt_gl"}) {
        glows[name] = glowWhileHeld(play, play.node(name));
        play.snap(std::string("held-") + name);
        // Cancelled rather than ended, so that the button does not count as pressed; the check at
        // the end that the login screen still runs depends on it.
        Input::get().cancelTouch();
        play.sleep(0.1);
    }
    // Compares the glows by whereLit alone, since the size of a glow would distort the average
    // over the button. If the brightest lights its pixels by 100, each of the others has to exceed
    // 60.
    const double brightest = std::ranges::max(glows | std::views::values, {}, &Glow::whereLit).whereLit;
    for (const auto& [name, glow] : glows) {
        EXPECT_GT(glow.overButton, kLeastGlow) << name;
        EXPECT_GT(glow.whereLit, kLeastShare * brightest) << name;
        EXPECT_LT(glow.darkened, kMostDarkened) << name;
    }
    EXPECT_TRUE(isRunningScreen(SceneId::Login));
}

TEST(Login, TheTickerShowsEachNoticeThreeTimesAndTheLastForEver) {
    Play play;
    play.sleep(1);
    // Set while the splash is still up, so that the answer is ready before the login screen opens.
    play.server.answerWeb(kNoticePath, 200, R"({"notice": [{"msg": "A"}, {"msg": "B"}], "v": "Spring"})");
    reachLogin(play);
    EXPECT_THAT(play.text("login_version"), testing::StartsWith("Spring "));

    std::string shown;
    for (int pass = 0; pass < 7; ++pass) {
        // The text is read at the start of a pass. The two waits then follow it past x = 100 and
        // back to the right of it, where the next pass begins.
        shown += play.text("txt_Msg");
        play.until([&] { return play.centerOf("txt_Msg").x < 100; }, "the left edge");
        play.until([&] { return play.centerOf("txt_Msg").x > 100; }, "the next pass");
    }
    // Seven passes are enough to tell the rule: A runs three times, and B goes on to a fourth
    // because no notice comes after it.
    EXPECT_EQ(shown, "AAABBBB");
}

// A running message as long as the notice service may send runs as its start.
TEST(Login, ANoticeOfTheLongestReplyRunsAsItsStart) {
    constexpr std::ptrdiff_t kMegabyte = 1 << 20, kMostGrowth = 64 * kMegabyte;
    // The sentence has 38 characters, so the loop below stops at 1,579 copies, which are 60,002
    // bytes.
    std::string notice;
    while (notice.size() < 60'000) notice += "Tonight at eight: the big tournament. ";
    Play play;
    play.sleep(1);
    play.draw();
    // The notice is pasted into the JSON unescaped, which works because it holds no quotes,
    // backslashes or line breaks.
    play.server.answerWeb(kNoticePath, 200, R"({"notice": [{"msg": ")" + notice + R"("}]})");
    // Starts after the text is built and a first frame is drawn, so that neither counts towards
    // the growth.
    const test::Growth growth;
    reachLogin(play);
    play.until([&] { return !play.text("txt_Msg").empty(); }, "the notice");
    // The message has to be drawn and moved for its letters to count in the memory measured below.
    for (int frame = 0; frame < 10; ++frame) {
        play.draw();
        play.frame();
    }
    EXPECT_EQ(play.text("txt_Msg"), platform::shortened(notice, kLongestMessage));
    EXPECT_LT(play.node("txt_Msg").size().width, 20'000);
    EXPECT_LT(growth.bytes(), kMostGrowth);
}

TEST(Login, NoticesOfAnyShapeDoNoHarm) {
    Play play;
    reachLogin(play);
    // In turn: no text at all, JSON that breaks off, valid JSON that is not an object, and objects
    // whose members have the wrong types, down to a message that is itself an object.
    for (const char* body :
         {"", "{", "null", "[1]", "7", R"({"notice": 1, "v": [], "mail": {}, "trackingIP": 2})",
          R"({"notice": [3, {"msg": {}}]})"}) {
        play.server.answerWeb(kNoticePath, 200, body);
        // Leaving for another screen and coming back makes the login screen open anew for each
        // body.
        screens().ChangeSceneById(SceneId::Settings);
        play.sleep(0.1);
        screens().ChangeSceneById(SceneId::Login);
        play.settle();
        EXPECT_EQ(play.text("txt_Msg"), "") << body;
    }
}

// Leaving the login screen lets go of the textures of what it drew, the pages of its letters among them: the
// lobby holds no more textures after each later visit than after the first.
TEST(Login, EachVisitLeavesNoTextureBehind) {
    constexpr int kVisits = 3;
    Play play;
    reachLogin(play);
    const auto visit = [&] {
        // Drawn before leaving, so that the login screen really holds the textures it is supposed
        // to let go of.
        play.draw();
        play.tap("login_bt_gl");
        play.waitScreen(SceneId::Lobby);
        play.settle();
        play.draw();
    };
    visit();
    // The first visit is the baseline, taken after the lobby has been drawn, because the lobby's
    // own textures may stay. Visits 2 and 3 may hold fewer, but not more.
    const test::TexturesHeld first = test::texturesHeld();
    for (int count = 1; count < kVisits; ++count) {
        logOff(play);
        visit();
        const test::TexturesHeld now = test::texturesHeld();
        EXPECT_LE(now.count, first.count) << "visit " << count + 1;
        EXPECT_LE(now.bytes, first.bytes) << "visit " << count + 1;
    }
}

TEST(Accounts, TheFirstFaultOfARegistrationIsNamed) {
    const std::string sixteen(16, 'a');
    // The rows fix the order of the checks. An empty field comes first, then the address, so the
    // capital M is named although "x" and "y" are also short and different. A confirmation of 17
    // letters gets the length fault before the difference is noticed, and a space is named last.
    // Sixteen letters pass, and having no fault is written as an empty string.
    const struct {
        std::string address, password, confirmation, fault;
    } cases[]{
        {"ann@mail.org", "secret1", "", "STR_LOGIN_INFO_NULL"},
        {"ann@Mail.org", "x", "y", "STR_LOGIN_EMAIL_ERROR"},
        {"ann@mail.org", "short", "short", "STR_LOGIN_PASSWORD_SHORT"},
        {"ann@mail.org", "secret1", sixteen + "a", "STR_LOGIN_PASSWORD_SHORT"},
        {"ann@mail.org", sixteen + "a", sixteen, "STR_LOGIN_PASSWORD_DIFFERENT"},
        {"ann@mail.org", "sec ret1", "sec ret1", "STR_LOGIN_PASSWORD_CHARACTER"},
        {"ann@mail.org", sixteen, sixteen, ""},
    };
    for (const auto& form : cases) {
        EXPECT_EQ(registrationFault(form.address, form.password, form.confirmation).value_or(""), form.fault);
    }
}

TEST(Accounts, ARegistrationWaitsForTheConnectionAndThenLogsIn) {
    Play play;
    play.loginAsGuest();
    logOff(play);  // closes the connection
    openAccountPopup(play);
    play.tap("login_autoTxt");
    play.snap("account");
    play.tap("login_bt_register");
    play.settle();
    // Pressed with the form still empty, which must bring up a complaint and leave the form open
    // for the entries below.
    play.tap("register_bt_register");
    play.answerBox(textOf("STR_LOGIN_INFO_NULL"));

    fillIn(play, "register_tf_account", "ann@mail.org");
    fillIn(play, "register_tf_pwd", "secret1");
    fillIn(play, "register_tf_surePwd", "secret1");
    play.snap("register");
    play.tap("register_bt_register");
    play.answerBox(textOf("STR_LOGIN_REGISTER_SUCCESS"));
    // No login button is pressed in between: closing the success box is enough to reach the lobby.
    play.waitScreen(SceneId::Lobby);
    EXPECT_EQ(lastLogin(play)["account"], "ann@mail.org");
    EXPECT_EQ(storedSaveData().account, "ann@mail.org");
    EXPECT_EQ(storedSaveData().autoLogin, 1);
}

TEST(Accounts, ARefusedRetrievalLeavesTheWayBackOpen) {
    Play play;
    reachLogin(play);
    openAccountPopup(play);
    play.tap("login_showPwdTxt");
    play.settle();
    fillIn(play, "retireve_tf_account", "nobody@mail.org");
    play.snap("retrieve");
    play.tap("retireve_bt_sendMail");
    play.answerBox(textOf("STR_LOGIN_RETRIEVE_FAIL"));
    EXPECT_EQ(play.find("LoadingRound"), nullptr);

    // A point beside both pop-ups. The first tap there closes the retrieval form and brings back
    // the account form, the second closes that one too, and the guest button can be reached again.
    const Vec2 outside{20, 20};
    play.tapAt(outside);
    play.settle();
    EXPECT_EQ(play.find("retireve_tf_account"), nullptr);
    EXPECT_NE(play.find("login_tf_account"), nullptr);
    play.tapAt(outside);
    play.settle();
    play.tap("login_bt_gl");
    play.waitScreen(SceneId::Lobby);
}

}  // namespace
