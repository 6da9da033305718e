/*
 * Makes 16-bit sound at 8000 samples a second, takes it through the speech codec, and measures how
 * much of its energy still lies at a pitch. A sound from tone usually passes through encoded and
 * then decoded before shareAt judges it.
 */
#include "Tests/Support/Tones.h"

#include <complex>
#include <cstdint>
#include <cstring>
#include <numbers>

#include "Classes/Public/Speech/SpeechCodec.h"

namespace test {
namespace {

constexpr int kRate = 8000;
constexpr std::size_t kWindow =
    320;  // samples; the codec keeps the pitch but not the phase over long stretches

double phase(double hertz, std::size_t sample) {
    return 2 * std::numbers::pi * hertz * sample / kRate;
}

}  // namespace

// It swells and fades like syllables, because the denoiser takes a steady sound for noise.
std::string tone(double hertz, int milliseconds) {
    std::string pcm;
    for (int i = 0; i < milliseconds * kRate / 1000; ++i) {
        const auto sample =
            static_cast<std::int16_t>(12000 * std::abs(std::sin(phase(1.5, i))) * std::sin(phase(hertz, i)));
        pcm.append(reinterpret_cast<const char*>(&sample), sizeof sample);
    }
    return pcm;
}

// Correlates each window of 320 samples (40 ms, 640 bytes) with the pitch, and leaves out a
// shorter tail. A sine of amplitude A that fits whole cycles sums to A * 160 in size, so 2 * norm
// / 320 is its energy, A * A * 160, and the share is 1.
double shareAt(const std::string& pcm, double hertz) {
    double atPitch = 0, total = 0;
    std::int16_t samples[kWindow];
    for (std::size_t start = 0; start + sizeof samples <= pcm.size(); start += sizeof samples) {
        std::memcpy(samples, pcm.data() + start, sizeof samples);
        std::complex<double> sum;
        for (std::size_t i = 0; i < kWindow; ++i) {
            sum += std::polar(1.0, phase(hertz, i)) * double(samples[i]);
            total += double(samples[i]) * samples[i];
        }
        atPitch += 2 * std::norm(sum) / kWindow;
    }
    // Silence, or less than one window, gives 0 and not a division by zero.
    return total > 0 ? atPitch / total : 0;
}

// Encodes whole frames; a shorter tail is dropped.
std::string encoded(const std::string& pcm) {
    SpeechEncoder encoder;
    std::string frames;
    for (std::size_t at = 0; at + encoder.frameBytes() <= pcm.size(); at += encoder.frameBytes())
        frames += encoder.encode(&pcm[at]);
    return frames;
}

std::string decoded(const std::string& frames) {
    SpeechDecoder decoder(frames);
    std::string pcm;
    while (decoder.decodeInto(pcm)) {
    }
    return pcm;
}

}  // namespace test
