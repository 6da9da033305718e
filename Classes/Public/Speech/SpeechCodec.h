#pragma once

#include <speex/speex.h>
#include <speex/speex_preprocess.h>

#include <string>
#include <string_view>
#include <vector>

// The voice format. A frame stream (SqvFrameStream) is a count byte and that many bytes of one Speex wideband
// frame, over and over. The sound has 8000 samples a second although the codec and its preprocessor are set
// up for more: every stored and transmitted voice depends on that pairing.

// What both directions need: the bit packer, and room for the samples of one frame.
class SpeechCodec {
public:
    SpeechCodec(const SpeechCodec&) = delete;
    SpeechCodec& operator=(const SpeechCodec&) = delete;

    std::size_t frameBytes() const { return samples_.size() * sizeof(spx_int16_t); }  // of sound

protected:
    SpeechCodec() { speex_bits_init(&bits_); }
    ~SpeechCodec() { speex_bits_destroy(&bits_); }

    SpeexBits bits_;
    std::vector<spx_int16_t> samples_;
};

// Denoises and encodes one recording.
class SpeechEncoder : public SpeechCodec {
public:
    SpeechEncoder();
    ~SpeechEncoder();

    // Takes frameBytes() of sound. Gives the count byte and the frame, valid until the next call.
    std::string_view encode(const char* pcm);

private:
    void* state_;
    SpeexPreprocessState* denoiser_;
    std::string packed_;
};

// Decodes one frame stream, which may come from anybody.
class SpeechDecoder : public SpeechCodec {
public:
    explicit SpeechDecoder(std::string stream);
    ~SpeechDecoder();

    // Appends the sound of the next frame. False at the end; an empty, cut-short or broken frame is the end.
    bool decodeInto(std::string& pcm);

private:
    void* state_;
    std::string stream_;
    std::string_view unread_;
};
