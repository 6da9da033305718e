/*
 * Checks what appears on top of a running screen: the question before logging off, the box about a
 * login elsewhere and the toasts that bring invitations. The tests log in as a guest, send
 * messages from the practice server or tap buttons, and answer what comes up. They then compare
 * the running screen with what the server knows, such as the player's room, and with the logout
 * record.
 */
#include "Classes/Engine/Json/Object.h"
#include "Classes/Engine/SoundSystem/SoundSystem.h"
#include "Tests/Play/Services/Records.h"
#include "Tests/Support/Sounds.h"

using testing::ElementsAre;

namespace {

// Waits until the inviter's name shows and then one second more, so that the caller can tap the
// toast at once.
void invite(Play& play, const std::string& inviter, int roomId) {
    play.server.respond(
        "message",
        json::object(
            {{"code", "STR_INVITE_RECEIVE"}, {"player", inviter}, {"roomid", roomId}, {"smallBlind", 50}}));
    play.until([&] { return play.shows(inviter); }, "the invitation");
    play.sleep(1);
}

TEST(LogOff, DimsTheLobbyAndLeavesOnlyOnAYes) {
    Play play;
    play.loginAsGuest();
    play.tap("MainScene_tuichu");
    play.settle();
    // Starts listening once the question is open, so the sound of opening it is left out.
    test::SoundLog sounds;
    // Both buttons lie under the question. Had either reacted, a further sound or the shop would
    // give it away.
    for (const char* covered : {"MainScene_shangcheng", "MainScene_shezhi"}) play.tap(covered);
    play.tap("bt_no");
    play.settle();
    EXPECT_THAT(sounds.take(), ElementsAre(kCloseSound));
    EXPECT_TRUE(isRunningScreen(SceneId::Lobby));
    EXPECT_EQ(play.find("ShopLayer"), nullptr);

    play.tap("MainScene_tuichu");
    play.settle();
    // The lobby still runs when the hold of 0.3 seconds ends; the login screen has replaced it a
    // tenth of a second later.
    play.hold("bt_yes", 0.3);
    EXPECT_TRUE(isRunningScreen(SceneId::Lobby));
    play.sleep(0.1);
    EXPECT_TRUE(isRunningScreen(SceneId::Login));
    // Once the link is closed nothing more can arrive, so the count of exits below is final.
    play.until([&] { return play.server.connections() == 0; }, "the link to close");
    EXPECT_EQ(play.server.received("game_exit").size(), 1u) << "it must get out before the link closes";
    EXPECT_EQ(fields(onlyRecord(play, "logout"), 8, 9), (Texts{"voluntary", "successful"}));

    play.loginAsGuest();
    EXPECT_EQ(play.find("bt_yes"), nullptr);
    EXPECT_EQ(play.find("bt_ok"), nullptr);
}

TEST(LogOff, ALoginElsewhereIsNamedAndLeadsBackToAWorkingLogin) {
    Play play;
    play.loginAsGuest();
    play.server.push("game_error", json::object({{"code", "STR_LOGIN_OTHERDEVICES"}}));
    play.answerBox(textOf("STR_LOGIN_OTHERDEVICES"));
    play.loginAsGuest();
    EXPECT_EQ(play.find("bt_ok"), nullptr);
    // The same member reads "voluntary" when the player chose to leave.
    EXPECT_EQ(onlyRecord(play, "logout")["p8"], "reduplicatedaccount");
}

TEST(Invitation, TheLatestToastLeadsToItsOwnRoomEvenFromAnotherTable) {
    Play play;
    play.loginAsGuest();
    // Two tables, so that the player's room tells which invitation was followed.
    const int zeldasRoom = play.server.setUpTable({}), quentinsRoom = play.server.setUpTable({});

    invite(play, "Zelda", zeldasRoom);
    for (const SceneId screen : {SceneId::Settings, SceneId::Lobby}) {
        screens().ChangeSceneById(screen);
        play.settle();
    }
    EXPECT_EQ(play.find("TipBg"), nullptr) << "a toast does not come back with its screen";

    invite(play, "Zelda", zeldasRoom);
    invite(play, "Quentin", quentinsRoom);
    // The newer toast replaces the older one, and a tap on it must lead to the newer room.
    EXPECT_FALSE(play.shows("Zelda"));
    play.tap("TipBg");
    // The box has to name the room's number, so a wrong room fails before it is entered.
    play.answerBox(std::to_string(quentinsRoom), "bt_yes");
    play.waitScreen(SceneId::HoldemTable);
    play.settle();
    EXPECT_EQ(play.server.userRoom(), quentinsRoom);

    // The player already sits in this room, so the tap brings a message instead of a question.
    invite(play, "Quentin", quentinsRoom);
    play.tap("TipBg");
    play.answerBox(textOf("STR_INVITE_SAMEROOM"));

    invite(play, "Zelda", zeldasRoom);
    play.tap("TipBg");
    play.answerBox(std::to_string(zeldasRoom), "bt_yes");
    play.waitScreen(SceneId::HoldemTable);
    play.settle();
    // A table was on screen before the move as well, so only the server's view of the room proves
    // the change.
    EXPECT_EQ(play.server.userRoom(), zeldasRoom);
    EXPECT_TRUE(isRunningScreen(SceneId::HoldemTable));
}

}  // namespace
