/*
 * Plays through the quick phrases and quick voices that a player edits on the profile screen.
 * Edits go in through the widgets, and the result is checked after leaving the screen, both in the
 * store on disk and on a second visit. Voices are recorded by holding a row's button while the
 * device has a microphone set. One test follows a recording on to the table, where the data sent
 * must equal the file that was saved.
 */
#include "Classes/Client/VoiceCache.h"
#include "Classes/Engine/TextSystem/XmlText.h"
#include "Classes/TableComponents/Chat/QuickChat.h"
#include "Platform/Base/Log.h"
#include "Platform/Storage/Files.h"
#include "Tests/Play/Profile/ProfileVisit.h"
#include "Tests/Support/Tones.h"

using namespace platform;

namespace {

class ProfileQuickChat : public ProfileVisit {
protected:
    // As the table's chat panel finds it on disk.
    static std::string stored(const std::string& key) {
        XmlText* store = XmlText::getInstance();
        store->loadXmlFileFromWriteDir(quick_chat::kStore);
        const std::string value = store->getStringFromWriteDir(key);
        store->saveFileFromWriteDir();
        return value;
    }

    static std::string phrase(int row) { return format("chat_ListView/#%d", row); }
    // The path of one part in a row's cell: row 1 and "flash" give "poVo_ListView/#1/flash".
    static std::string voice(int row, const char* part) { return format("poVo_ListView/#%d/%s", row, part); }

    void record(int row, double seconds) {
        play.hold(voice(row, "poVo_bt_moren"), seconds);
        settle();
    }
};

}  // namespace

TEST_F(ProfileQuickChat, EditedAndClearedPhrasesAreKept) {
    enter();
    tap("btn_quickChat");
    EXPECT_EQ(widget<ListView>("chat_ListView").itemCount(), 10);
    // The "<" has a meaning of its own in XML, so this phrase also checks that the store keeps
    // such characters intact.
    fillIn(phrase(0), "Ship it <3");
    fillIn(phrase(1), "");
    play.snap("quick-chat");
    leave();
    EXPECT_EQ(stored(quick_chat::phraseKey(0)), "Ship it <3");

    enter();
    tap("btn_quickChat");
    EXPECT_EQ(play.text(phrase(0)), "Ship it <3");
    // A cleared phrase stays empty and does not fall back to its default. Row 2 was not touched
    // and shows the default text, whose key counts from 1 and so ends in 3.
    EXPECT_EQ(play.text(phrase(1)), "");
    EXPECT_EQ(play.text(phrase(2)), textOf("STR_INFORMATION_QUICKCHAT_WORDS_DEFAULT_3"));
}

TEST_F(ProfileQuickChat, VoicesAreRecordedTitledPlayedAndDeleted) {
    // Even with no sound given, this call provides a microphone. Without it, recording ends in the
    // message that the last test expects.
    play.java().setMicrophone({});
    enter();
    tap("btn_quickVoice");
    // Half a second passes without a word, while 2.5 seconds brings the message that the recording
    // is too short. Neither leaves anything to play in the row.
    record(0, 0.5);
    EXPECT_FALSE(play.shows(textOf("STR_PERSONAL_RECORDING_SHORT")));
    record(0, 2.5);
    EXPECT_TRUE(play.shows(textOf("STR_PERSONAL_RECORDING_SHORT")));
    EXPECT_FALSE(play.find(voice(0, "poVo_bt_bofang")));
    EXPECT_EQ(play.text(voice(0, "poVo_bmp_text")), textOf("STR_INFORMATION_QUICKCHAT_VOICE_DEFAULT"));

    record(1, 4.2);
    record(2, 12);
    record(3, 4.2);
    // The time shown is shorter than the hold: 4.2 seconds give 3, and 12 seconds stop at 10.
    EXPECT_EQ(play.text(voice(1, "poVo_txt_time")), "3'");
    EXPECT_EQ(play.text(voice(2, "poVo_txt_time")), "10'");

    fillIn(voice(1, "poVo_textfield"), "Nice try");
    tap(voice(1, "poVo_bt_bofang"));
    play.snap("quick-voice");
    // Row 1 is still playing, so the tap on row 2 has no effect and the flash stays where it was.
    tap(voice(2, "poVo_bt_bofang"));
    EXPECT_TRUE(play.find(voice(1, "flash")));
    EXPECT_FALSE(play.find(voice(2, "flash")));
    play.waitGone(voice(1, "flash"));
    EXPECT_FALSE(play.java().record().playedPcm.empty());

    // Leaving at once must not leave the key behind.
    tap(voice(3, "poVo_bt_shanchu"));
    play.tap("bt_yes");
    play.waitGone("bt_yes");
    leave();
    EXPECT_EQ(stored(quick_chat::voiceKey(0)), "");
    EXPECT_EQ(stored(quick_chat::voiceKey(1)), "Nice try");
    // A recording without a title is stored as kBlank. That tells it apart from rows 0 and 3,
    // which hold no recording and read as empty.
    EXPECT_EQ(stored(quick_chat::voiceKey(2)), quick_chat::kBlank);
    EXPECT_EQ(stored(quick_chat::voiceKey(3)), "");

    enter();
    tap("btn_quickVoice");
    EXPECT_EQ(play.text(voice(1, "poVo_textfield")), "Nice try");
    EXPECT_FALSE(play.find(voice(3, "poVo_bt_bofang")));
}

TEST_F(ProfileQuickChat, ARecordedVoiceIsSentAsItIsFromTheTable) {
    play.java().setMicrophone(test::tone(400, 5000));
    enter();
    tap("btn_quickVoice");
    record(2, 4.2);
    leave();
    const int userId = UserInfo::getInstance()->getUserId();
    // Read before the table is opened, to have the saved duration and frames to compare with what
    // the server receives.
    const auto recorded = readQuickVoice(files::writablePath() + quickVoiceName(userId, 2));
    ASSERT_TRUE(recorded);

    play.tap("playPanel");
    play.wait("SelfObj");
    tap("B_SnsMsg");
    tap("QV");
    play.expectRequest("room_chat", [&] { play.tap("QVListView/#2"); });
    const practice::Received chat = server.received("room_chat").back();
    EXPECT_EQ(chat.body["time"], recorded->durationMs);
    EXPECT_TRUE(chat.ext == recorded->frames);
    play.wait("SelfObj/MsgPanel");
    // Gives the voice time to play to its end, so that the tone is measured over the whole of it.
    // The same 400 was set at the microphone, and it must make up more than 0.8 of the sound.
    play.sleep(4);
    EXPECT_GT(test::shareAt(play.java().record().playedPcm, 400), 0.8);
}

TEST_F(ProfileQuickChat, WithoutAMicrophoneTheRowStaysAsItWas) {
    enter();
    tap("btn_quickVoice");
    record(0, 4);
    play.answerBox(textOf("STR_EQUIPMENT_MICROPHONE"));
    EXPECT_EQ(play.text(voice(0, "poVo_bmp_text")), textOf("STR_INFORMATION_QUICKCHAT_VOICE_DEFAULT"));
}
