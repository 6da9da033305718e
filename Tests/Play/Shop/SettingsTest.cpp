/*
 * Drives the settings screen by taps and reads the outcome from the preferences, the cache folders
 * and the practice server. The first fixture logs a guest in and opens the screen from the lobby,
 * and the support fixture goes on from there to the question page. One test uses the plain lobby
 * fixture instead, to open the same screen before a login. Whether a choice is local or the
 * server's shows in the count of player_set requests.
 */
#include "Classes/Engine/ConfigSystem/ConfigSystem.h"
#include "Classes/Engine/SceneSystem/SceneSystem.h"
#include "Classes/Engine/Tools/CacheFolders.h"
#include "Classes/Shop/Settings/SettingButton.h"
#include "Platform/Storage/Files.h"
#include "Platform/Storage/Preferences.h"
#include "Platform/Widgets/ListView.h"
#include "Tests/Play/Shop/LobbyVisit.h"

using namespace platform;

namespace {

class SettingsScreen : public LobbyVisit {
protected:
    void SetUp() override {
        play.loginAsGuest();
        tap("MainScene_shezhi");
    }
    ListView& rows() { return widget<ListView>("ListSetting"); }
};

// The slider, the vibration switch and a tap on the option already chosen send nothing. Select1Bg
// sends the first request, and leaving the screen adds the second.
TEST_F(SettingsScreen, StoresLocalChoicesAndTellsTheServerOfItsOwn) {
    play.tap("Panel_1/Slider");
    tap("Panel_4/NoBg");
    tap("Panel_5/YesBg");  // chosen already
    EXPECT_EQ(sent("player_set"), 0u);
    tap("Select1Bg");
    play.snap("settings");
    EXPECT_TRUE(play.find("Select1Bg/Select"));
    EXPECT_FALSE(play.find("Select3Bg/Select"));
    EXPECT_EQ(sent("player_set"), 1u);
    tap("Return");

    EXPECT_TRUE(isRunningScreen(SceneId::Lobby));
    EXPECT_EQ(sent("player_set"), 2u);
    EXPECT_EQ(server.user().photoAudience, practice::PhotoAudience::Friends);
    // The fallback values, 0 here and true below, differ from the expected ones, so a key that was
    // never stored fails the check.
    EXPECT_NEAR(preferences::getFloat("Config_Vocie", 0), 50, 1);
    EXPECT_FALSE(preferences::getBool("Config_Vibration", true));
}

TEST_F(SettingsScreen, SendsNothingOnLeavingWhenAChoiceWasTakenBack) {
    tap("Panel_5/NoBg");
    tap("Panel_5/YesBg");
    tap("Return");
    // The count is read after leaving: two changes make two requests, and a third would mean that
    // Return had sent one as well.
    EXPECT_EQ(sent("player_set"), 2u);
}

TEST_F(SettingsScreen, EmptiesTheCachesAndLeavesTheirFolders) {
    const auto folders = {caches::kVoices, caches::kPictures, caches::kSounds};
    // Stops the test if a file cannot be written, as the later check that it is gone would
    // otherwise prove nothing.
    for (const std::string folder : folders)
        ASSERT_TRUE(files::write(files::writablePath() + folder + "old", "x"));
    tap("Panel_9/Button");
    play.answerBox(textOf("STR_OPTIONS_CACHE_CONFIRM"), "bt_yes");
    play.answerBox(textOf("STR_OPTIONS_CACHE_CLEARED"));
    for (const std::string folder : folders) {
        EXPECT_TRUE(files::folderExists(files::writablePath() + folder));
        EXPECT_FALSE(files::fileExists(files::writablePath() + folder + "old"));
    }
}

TEST_F(SettingsScreen, SaysSoWhenACacheCannotBeRemoved) {
    // A plain file takes the folder's name, which makes the clearing fail. The write runs only if
    // the folder was removed first.
    ASSERT_TRUE(files::removeFolder("IconCache") && files::write("IconCache", "no folder"));
    tap("Panel_9/Button");
    play.answerBox(textOf("STR_OPTIONS_CACHE_CONFIRM"), "bt_yes");
    play.answerBox(textOf("STR_OPTIONS_CACHE_FAILED"));
    EXPECT_EQ(play.find("LoadingRound"), nullptr);
}

TEST_F(SettingsScreen, TheSpinnerFadesOutOnceTheCachesAreEmpty) {
    tap("Panel_9/Button");
    play.wait("bt_yes");
    play.sleep(0.3);
    play.tap("bt_yes");
    // Waits just for the button and does not settle, so that the checks below catch the spinner
    // halfway through its fade: the shade is hidden already while the spinner is still its child.
    play.wait("bt_ok");
    const Node* shade = play.find("Settings")->find("Panel");
    const Node* spinner = shade->childByName("LoadingRound");
    EXPECT_FALSE(shade->isVisible());
    ASSERT_NE(spinner, nullptr);
    EXPECT_LT(spinner->opacity(), kOpaque);
    play.sleep(0.3);
    EXPECT_EQ(shade->childByName("LoadingRound"), nullptr);
}

TEST_F(SettingsScreen, BackClosesTheAboutPageFirst) {
    rows().jumpToEnd();
    tap("Panel_10/Button");
    play.snap("about");
    EXPECT_EQ(play.text("Title"), "About");
    tap("Return");
    EXPECT_EQ(play.text("Title"), "Settings");
    EXPECT_EQ(rows().itemCount(), 13);
}

TEST_F(LobbyVisit, SettingsBeforeTheLoginHaveOnlyTheRowsThatNeedNoPlayer) {
    play.waitScreen(SceneId::Login);
    screens().ChangeSceneById(SceneId::Settings);
    settle();
    // Nine rows here against thirteen for a logged-in player.
    EXPECT_EQ(widget<ListView>("ListSetting").itemCount(), 9);
    EXPECT_TRUE(widget<ListView>("ListSetting").contentFits());
    tap("Panel_4/NoBg");
    EXPECT_FALSE(config().getVibration());
    tap("Return");
    EXPECT_TRUE(isRunningScreen(SceneId::Login));
}

// The new toggle starts switched on. One accepted call leaves it off; if the second counted too,
// it would be on again.
TEST_F(SettingsScreen, ASwitchIgnoresTogglesWhileItSlides) {
    const auto toggle = SettingButton::create();
    screens().GetRunSceneLayerByID()->addChild(toggle);
    toggle->callSwitch();
    toggle->callSwitch();
    settle();
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(toggle->find("offbg")->opacity(), kOpaque);
}

class Support : public SettingsScreen {
protected:
    void SetUp() override {
        SettingsScreen::SetUp();
        // The questions must be at the server before the tap below opens the page that lists them.
        server.user().questions = {{11, "First?", 0}, {12, "Second?", 0}};
        rows().jumpToEnd();
        tap("Panel_13/Button");
    }
    // Types without sending, so that a test can call send() repeatedly on the same text.
    void ask(const std::string& text) {
        tap("ListView_1/Button_commit");
        tap("TextField_1");
        play.type(text);
    }
    void send() { tap("Image_bg/Button_commit"); }
};

// The text is typed once and sent three times: answered with a failure, refused, then accepted.
// Finding it at the server in the end proves that neither setback cleared the field.
TEST_F(Support, KeepsTheTypedQuestionUntilItIsAccepted) {
    ask("Third?");
    play.snap("support-question");
    answerNext("custom_sys_commitQ", R"({"success": false})");
    send();
    play.answerBox(textOf("STR_BUG_COMMIT_TIP"));
    server.refuseNext("custom_sys_commitQ", "STR_REQUEST_REFUSED");
    send();
    play.answerBox(textOf("STR_REQUEST_REFUSED"));
    send();
    play.answerBox(textOf("STR_BUG_TIP"));

    EXPECT_EQ(server.user().questions.at(0).text, "Third?");
    play.snap("support");
    EXPECT_FALSE(play.find("BugInputLayer"));
    EXPECT_FALSE(play.find("ListView_1/Button_commit"));
    EXPECT_TRUE(play.shows(textOf("STR_BUG_WAIT")));
    tap("Button_back");
    tap("Return");
    EXPECT_TRUE(isRunningScreen(SceneId::Lobby));
}

TEST_F(Support, ShowsAnAnswerInFull) {
    const std::string answer = play.text("Panel_responce/Text_2");
    tap("Panel_responce/Button_check");
    play.snap("support-answer");
    EXPECT_EQ(play.text("Panel_view/Text_"), answer);
    tap("Button_viewback");
    EXPECT_FALSE(play.find("Panel_view"));
}

TEST_F(Support, DeletesTheTappedQuestionEvenWhenTheListChangesMeanwhile) {
    play.tapAt(widget<ListView>("ListView_1").item(1)->find("Button_close")->boxInWorld().center());
    // Empties the list while the confirmation is still open. The deletion must therefore go by the
    // question that was tapped, not by its row, which no longer exists.
    server.respond("custom_sys_infolist", *json::parse(R"({"questionList": []})"));
    settle();
    play.answerBox(textOf("STR_BUG_DELTIP"), "bt_yes");
    play.answerBox(textOf("STR_BUG_DELTIPDONE"));
    EXPECT_TRUE(play.shows("First?"));
    EXPECT_FALSE(play.shows("Second?"));
}

}  // namespace
