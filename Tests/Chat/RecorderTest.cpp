/*
 * Checks how recorded sound becomes a stream of voice frames and how the stream is read back.
 * FedMicrophone supplies the PCM, record() sends it through the recorder, and decoded() restores
 * it so that its pitch and length can be compared. A stream is a row of frames, each led by a byte
 * that tells its length. The later tests go to the limits of the stream and feed the decoder
 * damaged bytes.
 */
#include <gmock/gmock.h>

#include <deque>

#include "Classes/Client/VoiceCache.h"
#include "Classes/Public/Sound/Android/XAudioRecorderAndroid.h"
#include "Classes/Public/Speech/SpeechCodec.h"
#include "Classes/Public/Speech/SpeechRecorder.h"
#include "Platform/Base/Random.h"
#include "Platform/Java/JavaSide.h"
#include "Tests/Support/Frames.h"
#include "Tests/Support/Tones.h"

using namespace platform;
using namespace test;

namespace {

// A Java side whose microphone hands over exactly the buffers that a test gives it.
class FedMicrophone : public java::JavaSide {
public:
    std::deque<std::string> buffers;

    // The input refers to this deque and does not copy it, so a test can add buffers after the
    // recording has started.
    std::unique_ptr<java::PcmInput> makePcmInput() override { return std::make_unique<Input>(buffers); }

private:
    struct Input : java::PcmInput {
        explicit Input(std::deque<std::string>& source) : buffers(source) {}
        bool open(java::PcmFormat) override { return true; }
        bool record() override { return true; }
        void stop() override {}
        // False means that nothing is waiting at the moment; the recording goes on.
        bool getFullQueueBuffer(std::string& bytes) override {
            if (buffers.empty()) return false;
            bytes = buffers.front();
            buffers.pop_front();
            return true;
        }
        std::deque<std::string>& buffers;
    };
};

class Recorder : public testing::Test {
protected:
    std::string record(const std::string& pcm) {
        EXPECT_TRUE(recorder.Start());
        microphone.buffers = {pcm};
        // The buffer is collected while frames run, so the step comes before Stop().
        stepFrames();
        recorder.Stop();
        return recorder.GetAudioData();
    }

    FedMicrophone& microphone = java::install<FedMicrophone>();
    SpeechRecorder& recorder = *SpeechRecorder::getInstance();
};

TEST_F(Recorder, KeepsThePitchAndPadsOnlyAPartialFrame) {
    const std::string whole = decoded(record(tone(400, 2000)));
    EXPECT_EQ(whole.size(), 2000 * kPcmBytesPerMs);
    EXPECT_GT(shareAt(whole, 400), 0.8);
    EXPECT_LT(shareAt(whole, 700), 0.05);

    // A frame lasts 40 ms: 2000 ms fill exactly 50 of them, while 2010 ms need a 51st, padded to
    // 2040 ms.
    EXPECT_EQ(decoded(record(tone(400, 2010))).size(), 2040 * kPcmBytesPerMs);
}

TEST_F(Recorder, RefusesASecondStartAndStopsByItself) {
    ASSERT_TRUE(recorder.Start());
    microphone.buffers = {tone(400, 400)};
    // The limit lies near 12 s: the recorder still runs at 11.9 s and has stopped by 12.6 s.
    stepSeconds(11.9);
    EXPECT_FALSE(recorder.Start());
    EXPECT_GT(recorder.GetAudioLevel(), 0);

    stepSeconds(0.7);
    EXPECT_FALSE(recorder.IsRecording());
    EXPECT_EQ(recorder.GetAudioLevel(), 0);
    // Time without buffers adds no silence, so the 400 ms stay ten whole frames.
    EXPECT_EQ(decoded(recorder.GetAudioData()).size(), 400 * kPcmBytesPerMs);
}

TEST_F(Recorder, AFullStreamKeepsWholeFramesAndDropsTheRest) {
    const std::string frames = record(tone(400, 90000));
    EXPECT_LE(frames.size(), SpeechRecorder::kLargestStream);
    // So little room is left that the stream was filled up, not ended early.
    EXPECT_GT(frames.size(), SpeechRecorder::kLargestStream - 128);
    std::size_t end = 0;
    while (end < frames.size()) {
        // The length byte and the bytes it counts. Without the cast, a length above 127 could turn
        // negative where char is signed.
        const int frame = 1 + static_cast<unsigned char>(frames[end]);
        ASSERT_LE(frame, kLargestVoiceFrame);
        end += frame;
    }
    // Landing exactly on the end shows that the last frame is not cut.
    EXPECT_EQ(end, frames.size());
}

// What the largest voice that may arrive is worked out from.
TEST(FrameStream, HoldsFramesOfTheCodecsSize) {
    EXPECT_EQ(SpeechEncoder().frameBytes(), kVoiceFrameSamples * sizeof(short));
    EXPECT_EQ(SpeechDecoder("").frameBytes(), kVoiceFrameSamples * sizeof(short));
    EXPECT_EQ(kVoiceFrameMs * kPcmBytesPerMs, kVoiceFrameSamples * sizeof(short));
}

TEST(AudioLevel, IsTheMeanSquareOfSignedBytes) {
    const auto level = XAudioRecorderAndroid::CalculateAudioLevel;
    EXPECT_EQ(level(""), 0);
    EXPECT_EQ(level(std::string(100, 1)), 0);
    // The squares 10000 and 0 have a mean of 5000, which gives level 1.
    EXPECT_FLOAT_EQ(level(std::string{-100, 0}), 1);
    // 200000 times 16384 is 3276800000, more than a signed 32-bit sum can hold.
    EXPECT_NEAR(level(std::string(200000, -128)), 5.743, 0.001);  // the sum is beyond 32 bits
}

TEST(FrameStream, EndsAtTheFirstBadFrame) {
    const std::string good = encoded(tone(400, 120));
    // In turn: a frame cut short, a length of zero, a length beyond the bytes that follow, and a
    // frame whose content is no valid packet. Good frames behind a bad one are not decoded either.
    const std::string tails[] = {good.substr(0, 5), std::string(1, '\0') + good, "\xF0" + good.substr(0, 20),
                                 "\x02\xFF\xFF" + good};
    for (const std::string& tail : tails) EXPECT_EQ(decoded(good + tail), decoded(good));
}

TEST(FrameStream, SurvivesRandomBytes) {
    for (int round = 0; round < 300; ++round) {
        std::string bytes(600, '\0');
        for (char& byte : bytes) byte = static_cast<char>(random::between(0, 255));
        // Whatever the bytes are, what comes out is whole frames of 40 ms, or nothing.
        EXPECT_EQ(decoded(bytes).size() % (40 * kPcmBytesPerMs), 0u);
    }
}

}  // namespace
