/*
 * Checks voice chat at a table in both directions, against a phone whose microphone and speaker
 * the tests control. Received voices are stored as files and handed to the player; after some
 * stepped seconds the sound at the speaker and the bubbles on the table are compared with what was
 * sent. Recording starts with an overlay that is held for a while, and its release or the time
 * limit then sends a chat message, saves a file or does neither. The running screen decides
 * between table and quick voices, so tests away from the table set it first.
 */
#include <climits>

#include "Classes/Client/VoiceCache.h"
#include "Classes/Engine/ConfigSystem/ConfigSystem.h"
#include "Classes/Engine/MsgSystem/MsgSystem.h"
#include "Classes/Public/Speech/SpeechLayer.h"
#include "Classes/Public/Speech/SpeechRecorder.h"
#include "Platform/Storage/Files.h"
#include "Tests/Chat/AtTable.h"
#include "Tests/Support/Tones.h"

using namespace platform;
using namespace test;
using testing::ElementsAre;
using testing::Pair;

namespace {

class Playback : public AtTable {
protected:
    // The sender is a player's id, not a seat number. The player has to accept the voice at this
    // point even if its frames are broken or it will never be heard.
    void receive(int sender, int durationMs, const std::string& frames) {
        EXPECT_TRUE(
            player().PlaySQVFlie(sender, *storeTableVoice(sender, durationMs, frames), SqvPlayType::Table));
    }
};

TEST_F(Playback, VoicesOfSeatedPlayersPlayInOrderWithTheirBubbles) {
    seat(4, 40);
    seat(5, 50);
    seat(6, 60);
    receive(50, 1000, encoded(tone(400, 1000)));
    receive(60, 1000, encoded(tone(1000, 1000)));
    // The claimed length is far beyond the one second of sound: the bubble gets it cut to
    // kLongestVoiceMs, while the speaker plays just the frames.
    receive(40, INT_MAX, encoded(tone(700, 1000)));
    // Seat 6 empties while its voice still waits behind that of seat 5, so the voice is skipped:
    // two seconds are heard instead of three, and no bubble shows for it.
    protocol().GetUserInfoBySeverID(6)->setm_MarkHaveUser(false);
    room().maxPlayerNum = INT_MAX;

    stepSeconds(4);
    EXPECT_THAT(table->bubbles, ElementsAre(Pair(5, 1000), Pair(4, kLongestVoiceMs)));
    const std::string& heard = phone.record().playedPcm;
    ASSERT_EQ(heard.size(), 2000 * kPcmBytesPerMs);
    EXPECT_GT(shareAt(heard.substr(0, heard.size() / 2), 400), 0.8);
    EXPECT_GT(shareAt(heard.substr(heard.size() / 2), 700), 0.8);
    EXPECT_FALSE(player().IsPlaying());
}

TEST_F(Playback, BrokenVoicesDoNotSpoilAGoodOneOfTheSameSecond) {
    seat(4, 40);
    const std::string good = encoded(tone(400, 1000));
    // No frames at all, a voice cut after four bytes, and 300 bytes of 0xFF come before the good
    // one. The exact comparison below fails if any of them adds even one sample.
    for (const std::string& frames : {std::string(), good.substr(0, 4), std::string(300, '\xFF'), good})
        receive(40, 1000, frames);
    stepSeconds(3);
    EXPECT_TRUE(phone.record().playedPcm == decoded(good));
}

TEST_F(Playback, ACutOffVoiceLeavesNothingForTheNext) {
    seat(4, 40);
    const std::string next = encoded(tone(700, 400));
    for (const bool byJavaSide : {true, false}) {
        receive(40, 9000, encoded(tone(400, 14000)));
        // The voice claims 9 s but carries 14 s of sound. It ends either by the message sent after
        // 1 s or by itself before 13.2 s, in both cases with frames left over.
        stepSeconds(byJavaSide ? 1 : 13.2);
        if (byJavaSide)
            engine::MsgSystem::getInstance()->SendMsg(nullptr, LocalMsgType(java::kVoicePlaybackEnded));
        EXPECT_FALSE(player().IsPlaying());

        // Without this the sound of the cut-off voice would still be in the record and the
        // comparison with the next one could not hold.
        phone.record().playedPcm.clear();
        receive(40, 400, next);
        stepSeconds(1);
        EXPECT_TRUE(phone.record().playedPcm == decoded(next));
    }
}

TEST_F(Playback, AwayFromTheTableOnlyOtherVoicesPlay) {
    seat(4, 40);
    screens().setm_iRunId(SceneId::Profile);
    const std::string quick = files::writablePath() + quickVoiceName(kUser, 0);
    EXPECT_FALSE(player().PlaySQVFlie(kUser, quick, SqvPlayType::QuickVoice));

    const Voice voice{400, encoded(tone(700, 400))};
    storeQuickVoice(quick, voice);
    // The table voice is accepted, yet away from the table it yields neither sound nor bubble;
    // only the quick voice is heard.
    receive(40, 400, encoded(tone(400, 400)));
    player().PlaySQVFlie(kUser, quick, SqvPlayType::QuickVoice);
    stepSeconds(2);
    EXPECT_TRUE(phone.record().playedPcm == decoded(voice.frames));
    EXPECT_TRUE(table->bubbles.empty());
}

TEST_F(Playback, FollowsTheVoiceVolume) {
    // Fetched before the setting changes, so that the new volume has to reach a player already in
    // use.
    player();
    engine::ConfigSystem::getInstance()->setVoice(30);
    EXPECT_FLOAT_EQ(phone.record().speakerVolume, 0.3f);
}

class PushToTalk : public AtTable {
protected:
    // The microphone must be set before the overlay is created, since create returns null without
    // one. Its 12 s of tone outlast the 10 s limit, so a long hold never runs out of input.
    Ref<SpeechLayer> hold(double seconds, int target = kWholeTable) {
        phone.setMicrophone(tone(400, 12000));
        const auto overlay = SpeechLayer::create(target);
        table->addChild(overlay);
        stepSeconds(seconds);
        return overlay;
    }

    SpeechRecorder& recorder = *SpeechRecorder::getInstance();
};

TEST_F(PushToTalk, SendsTheVoiceAfterTheFadeAndEchoesIt) {
    const auto overlay = hold(2.9, 40);  // the tone is at its loudest
    EXPECT_EQ(overlay->find("Text")->shownText(), "Recording: 7 s left");
    EXPECT_TRUE(overlay->find("Image_4")->isVisible());
    EXPECT_TRUE(overlay->HideSpeechLayer());
    // Nothing is sent 0.7 s after the release, but the message is out by 0.9 s.
    stepSeconds(0.7);
    EXPECT_TRUE(sent().empty());

    stepSeconds(0.2);
    const Sent chat = onlySent("room_chat");
    EXPECT_EQ(chat.body["type"], 3);
    EXPECT_EQ(chat.body["playerID"], 40);
    EXPECT_NEAR(chat.body["time"].asInt(), 2800, 100);
    EXPECT_GT(shareAt(decoded(chat.extra), 400), 0.8);
    EXPECT_EQ(overlay->parent(), nullptr);
    EXPECT_FALSE(recorder.IsRecording());

    ASSERT_EQ(table->voices.size(), 1u);
    EXPECT_EQ(table->voices[0].uid, kUser);
    EXPECT_TRUE(readTableVoice(tableVoicePath(table->voices[0].voiceFile))->frames == chat.extra);
}

TEST_F(PushToTalk, AShortHoldSendsNothing) {
    EXPECT_FALSE(hold(1)->HideSpeechLayer());
    stepSeconds(1);
    EXPECT_TRUE(wasTold("STR_TABLE_RECORDIND_SHORT"));
    EXPECT_TRUE(sent().empty());
    EXPECT_FALSE(recorder.IsRecording());
}

TEST_F(PushToTalk, TheTimeLimitSendsOnce) {
    // The limit has already ended the recording at about 10 s, so the late release returns false
    // and must not send a second message.
    const auto overlay = hold(10.6);
    EXPECT_EQ(overlay->find("Text")->shownText(), "Recording: 0 s left");
    EXPECT_FALSE(overlay->HideSpeechLayer());
    stepSeconds(1);
    EXPECT_NEAR(onlySent("room_chat").body["time"].asInt(), 10010, 10);
}

TEST_F(PushToTalk, AwayFromTheTableTheTimeLimitSaves) {
    screens().setm_iRunId(SceneId::Profile);
    int completions = 0;
    // One second here and ten more below pass the limit, which then saves under this name and runs
    // the completion without any release.
    hold(1)->setNameAndFunc(quickVoiceName(kUser, 3), [&] { ++completions; });
    stepSeconds(10);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(sent().empty());
    const auto voice = readQuickVoice(files::writablePath() + "100/quickvoice_3.sqv");
    ASSERT_TRUE(voice);
    EXPECT_NEAR(voice->durationMs, 10010, 10);
    EXPECT_GT(shareAt(decoded(voice->frames), 400), 0.8);

    // A release after one second still runs the completion, which brings the count to two.
    hold(1)->HideSpeechLayerSaveForData(quickVoiceName(kUser, 4), [&] { ++completions; });
    stepSeconds(0.5);
    EXPECT_EQ(completions, 2);
    EXPECT_FALSE(files::fileExists(quickVoiceName(kUser, 4)));
}

TEST_F(PushToTalk, LeavingSwitchesTheMicrophoneOffAndSendsNothing) {
    hold(3)->HideSpeechLayer();
    // The scene changes before the delay after the release is over, so the pending voice must be
    // dropped with it.
    runEmptyScene();
    EXPECT_FALSE(recorder.IsRecording());
    stepSeconds(1);
    EXPECT_TRUE(sent().empty());
}

TEST_F(PushToTalk, EveryPressWithoutAMicrophoneSaysSo) {
    for (int press = 0; press < 2; ++press) {
        EXPECT_FALSE(SpeechLayer::create(kWholeTable));
        EXPECT_TRUE(wasTold("STR_EQUIPMENT_MICROPHONE"));
    }
}

TEST_F(PushToTalk, IsRefusedWhileAVoicePlays) {
    phone.setMicrophone("");
    startPlayback();
    EXPECT_FALSE(SpeechLayer::create(kWholeTable));
    // This notice differs from the one for a missing microphone, which tells the two refusals
    // apart.
    EXPECT_TRUE(wasTold("STR_PERSONAL_QUICKVOICE_RECORD"));
    EXPECT_FALSE(recorder.IsRecording());
}

}  // namespace
