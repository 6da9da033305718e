// Decodes any bytes as a voice, which other players can send.

#include <cmath>

#include "Classes/Public/Speech/SpeechCodec.h"
#include "Tools/Fuzz/Fuzzer.h"

std::vector<std::string> costlyInputs() {
    return {};
}

std::string sampleInput() {
    constexpr int kFrames = 4;
    SpeechEncoder encoder;
    std::vector<spx_int16_t> tone(encoder.frameBytes() / sizeof(spx_int16_t));
    // Fills one frame with a sine of about 19 samples a period, which is then encoded 4 times
    // over.
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = static_cast<spx_int16_t>(9000 * std::sin(i / 3.0));
    std::string stream;
    for (int i = 0; i < kFrames; ++i) stream += encoder.encode(reinterpret_cast<const char*>(tone.data()));
    return stream;
}

void tryInput(std::string_view bytes) {
    constexpr std::size_t kShortestFrame = 2;  // the count and one byte
    SpeechDecoder decoder{std::string(bytes)};
    std::string pcm;
    // A frame takes at least 2 bytes, so 7 bytes may give at most 3 frames of sound. Checking
    // after each decoded frame also catches output that grows without end.
    while (decoder.decodeInto(pcm))
        require(pcm.size() <= bytes.size() / kShortestFrame * decoder.frameBytes());
}
