/*
 * Plays a quarter-second tone through the audio layer and checks which sounds report their end.
 * play() gives each sound a completion that notes its id in ended_, so a test moves time on and
 * reads there what ran out by itself. The last test waits for the sound card's mixer instead of
 * stepping the clock.
 */
#include <gmock/gmock.h>
#include <unistd.h>

#include "Platform/Audio/Audio.h"
#include "Platform/Base/Log.h"
#include "Platform/Base/MainThread.h"
#include "Tests/Support/Frames.h"
#include "Tests/Support/Sounds.h"
#include "Tests/Support/Wav.h"

using namespace platform;
using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class AudioTest : public testing::Test {
protected:
    // sox writes to the working directory and tone_ is read from writablePath(), so the two must
    // be the same folder.
    AudioTest() { EXPECT_EQ(std::system("sox -n -r 22050 tone.ogg synth 0.25 sine 440"), 0); }

    audio::SoundId play(bool loops = false, float volume = 1) {
        const audio::SoundId id = audio::play(tone_, loops, volume);
        audio::setCompletion(id, [this](audio::SoundId ended, const std::string& path) {
            EXPECT_EQ(path, tone_);
            ended_.push_back(ended);
        });
        return id;
    }

    const std::string tone_ = files::writablePath() + "tone.ogg";
    std::vector<audio::SoundId> ended_;
};

TEST_F(AudioTest, OnlyASoundThatPlaysToItsEndReportsCompletion) {
    const auto plain = play();
    const auto looping = play(true, 0.8f);
    audio::stop(play());
    stepSeconds(0.2);
    EXPECT_THAT(ended_, IsEmpty());
    stepSeconds(0.1);
    EXPECT_THAT(ended_, ElementsAre(plain));
    EXPECT_EQ(audio::volume(looping), 0.8f);

    play();
    audio::stopAll();
    stepSeconds(1);
    EXPECT_THAT(ended_, ElementsAre(plain));
    EXPECT_THAT(audio::playing(), IsEmpty());
}

TEST_F(AudioTest, ACompletionMayStopAndStartSounds) {
    const std::string second = writeWav("second.wav", std::string(16000, '\0'));
    const auto first = play();
    const auto doomed = play();
    // Replaces the completion that play() set, so first never gets into ended_. Both tones end in
    // the same step, yet doomed must not report once it is stopped from here.
    audio::setCompletion(first, [&](audio::SoundId, const std::string&) {
        audio::stop(doomed);
        audio::play(second);
    });
    SoundLog sounds;
    stepSeconds(1.2);
    EXPECT_THAT(ended_, IsEmpty());
    EXPECT_THAT(sounds.take(), ElementsAre(second));
    // second starts after about 0.25 s, still plays at 1.2 s and is gone at 1.4 s.
    EXPECT_EQ(audio::playing().size(), 1u);
    stepSeconds(0.2);
    EXPECT_THAT(audio::playing(), IsEmpty());
}

TEST_F(AudioTest, MissingAndBrokenFilesDoNotPlay) {
    files::write("broken.ogg", "OggS");
    EXPECT_EQ(audio::play(files::writablePath() + "broken.ogg"), audio::kNoSound);
    EXPECT_EQ(audio::play("Sound/none.ogg"), audio::kNoSound);
    // The broken file exists, so only the absent one is noted as missing.
    EXPECT_THAT(takeMissingResources(), ElementsAre("Sound/none.ogg"));
}

TEST_F(AudioTest, TheSoundCardGetsTheSamplesAndReportsTheEnd) {
    // SDL reads both variables when its audio starts, so they are set before initialize().
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "card.raw", 1);
    audio::useSoundCard();
    ASSERT_TRUE(audio::initialize());
    play();
    // The game's clock stands still here, so only the mixer can end the sound.
    while (ended_.empty()) {
        usleep(5000);
        pumpMainThread();
    }
    audio::shutDown();
    // Silence is all zero bytes, so a single other byte proves that the tone got through. An
    // absent file fails as well.
    EXPECT_NE(files::read("card.raw").value_or("").find_first_not_of('\0'), std::string::npos);
}

}  // namespace
