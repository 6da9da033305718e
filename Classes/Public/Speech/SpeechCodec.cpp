#include "Classes/Public/Speech/SpeechCodec.h"

#include <cstring>
#include <utility>

namespace {

constexpr spx_int32_t kOn = 1;
constexpr spx_int32_t kQuality = 5;
constexpr float kVariableRateQuality = 5;
constexpr int kDenoiserRate = 32000;
constexpr spx_int32_t kNoiseSuppression = -24;  // dB

const SpeexMode* wideband() {
    return speex_lib_get_mode(SPEEX_MODEID_WB);
}

// The library takes every setting by address.
template <class State, class Value>
void configure(int (*control)(State*, int, void*), State* state, int setting, Value value) {
    control(state, setting, &value);
}

int frameSize(int (*control)(void*, int, void*), void* state) {
    spx_int32_t samples = 0;
    control(state, SPEEX_GET_FRAME_SIZE, &samples);
    return samples;
}

}  // namespace

SpeechEncoder::SpeechEncoder() : state_(speex_encoder_init(wideband())) {
    configure(speex_encoder_ctl, state_, SPEEX_SET_QUALITY, kQuality);
    configure(speex_encoder_ctl, state_, SPEEX_SET_VBR, kOn);
    configure(speex_encoder_ctl, state_, SPEEX_SET_VBR_QUALITY, kVariableRateQuality);
    const int samples = frameSize(speex_encoder_ctl, state_);
    samples_.resize(samples);

    denoiser_ = speex_preprocess_state_init(samples, kDenoiserRate);
    configure(speex_preprocess_ctl, denoiser_, SPEEX_PREPROCESS_SET_DENOISE, kOn);
    configure(speex_preprocess_ctl, denoiser_, SPEEX_PREPROCESS_SET_NOISE_SUPPRESS, kNoiseSuppression);
}

SpeechEncoder::~SpeechEncoder() {
    speex_preprocess_state_destroy(denoiser_);
    speex_encoder_destroy(state_);
}

std::string_view SpeechEncoder::encode(const char* pcm) {
    std::memcpy(samples_.data(), pcm, frameBytes());
    speex_preprocess_run(denoiser_, samples_.data());
    speex_bits_reset(&bits_);
    speex_encode_int(state_, samples_.data(), &bits_);

    const int count = speex_bits_nbytes(&bits_);
    packed_.resize(1 + count);
    packed_[0] = static_cast<char>(count);
    speex_bits_write(&bits_, &packed_[1], count);
    return packed_;
}

SpeechDecoder::SpeechDecoder(std::string stream)
    : state_(speex_decoder_init(wideband())), stream_(std::move(stream)), unread_(stream_) {
    samples_.resize(frameSize(speex_decoder_ctl, state_));
}

SpeechDecoder::~SpeechDecoder() {
    speex_decoder_destroy(state_);
}

bool SpeechDecoder::decodeInto(std::string& pcm) {
    // Whatever goes wrong, nothing is left to read.
    const std::string_view rest = std::exchange(unread_, {});
    if (rest.empty()) return false;
    const std::size_t count = static_cast<unsigned char>(rest.front());
    if (count == 0 || count >= rest.size()) return false;

    speex_bits_read_from(&bits_, rest.data() + 1, static_cast<int>(count));
    if (speex_decode_int(state_, &bits_, samples_.data()) != 0 || speex_bits_remaining(&bits_) < 0)
        return false;

    pcm.append(reinterpret_cast<const char*>(samples_.data()), frameBytes());
    unread_ = rest.substr(1 + count);
    return true;
}
