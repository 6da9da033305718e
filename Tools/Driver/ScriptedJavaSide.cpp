/*
 * Answers the client's requests to the Java side from a script, records what was asked, and moves
 * sound by the clock instead of through a sound device. What has no scripted answer mostly falls
 * back on DesktopJavaSide. The speaker, microphone and picker made here hold references into the
 * ScriptedJavaSide that made them, so it must outlive them. Neither sound device has a thread:
 * bytes move when the client polls, up to what the elapsed time allows.
 */
#include "Tools/Driver/ScriptedJavaSide.h"

#include <SDL.h>

#include <algorithm>

#include "Platform/Base/Clock.h"
#include "Platform/Storage/Files.h"

using namespace platform;
using namespace platform::java;

namespace {

constexpr int kBufferBytes = 1280;
constexpr std::size_t kQueuedBuffers = 4;

// A sound device that moves its bytes at the pace of platform::clock.
template <class Interface>
class PacedDevice : public Interface {
public:
    bool open(PcmFormat format) override {
        format_ = format;
        return true;
    }

    void stop() override { startMs_.reset(); }

protected:
    void start() {
        startMs_ = clock::milliseconds();
        moved_ = 0;
    }

    bool isStarted() const { return startMs_.has_value(); }

    std::size_t bytesDue() const {
        // Gives the bytes that the elapsed time allows less those counted in moved_, or 0 when
        // stopped. At 16000 bytes per second, 100 ms after the start allow 1600 bytes; with 1280
        // moved, 320 are due.
        return startMs_ ? (clock::milliseconds() - *startMs_) * format_.bytesPerSecond() / 1000 - moved_ : 0;
    }

    // Counts from the last start(). Whoever moves bytes must add them here, or bytesDue() reports
    // them again.
    std::size_t moved_ = 0;

private:
    PcmFormat format_;
    std::optional<std::int64_t> startMs_;
};

class Speaker : public PacedDevice<PcmOutput> {
public:
    explicit Speaker(ScriptedJavaSide::Record& record) : record_(record) {}

    bool play() override {
        start();
        return true;
    }

    void stop() override {
        // Comes before the base stop(), after which bytesDue() is 0 and the sound since the last
        // poll would go unrecorded.
        catchUp();
        PacedDevice::stop();
    }

    bool isPlaying() override {
        catchUp();
        return isStarted() && !queue_.empty();
    }

    void setVolume(float volume) override { record_.speakerVolume = volume; }
    void resetQueueBuffer() override { queue_.clear(); }

    std::optional<int> getEmptyQueueBuffer() override {
        catchUp();
        // With 4 buffers, 5120 bytes, waiting there is no room until some of it has played. Before
        // play() nothing is due, so the queue can be filled that far in advance.
        return queue_.size() < kQueuedBuffers * kBufferBytes ? std::optional(kBufferBytes) : std::nullopt;
    }

    void fillQueueBuffer(std::string_view bytes) override { queue_ += bytes; }

private:
    void catchUp() {
        const std::size_t due = bytesDue();
        // When the queue runs short, append and erase stop at its end, yet moved_ takes the full
        // amount, so the gap passes as silence and later bytes are not rushed through. With 1600
        // due and 1280 queued, 1280 are recorded and 320 bytes of time are lost.
        record_.playedPcm.append(queue_, 0, due);
        queue_.erase(0, due);
        moved_ += due;
    }

    ScriptedJavaSide::Record& record_;
    std::string queue_;
};

class Microphone : public PacedDevice<PcmInput> {
public:
    explicit Microphone(const std::optional<std::string>& sound) : sound_(sound) {}

    bool record() override {
        if (sound_) start();
        return isStarted();
    }

    bool getFullQueueBuffer(std::string& bytes) override {
        if (bytesDue() < kBufferBytes) return false;
        // min() keeps the offset within the sound, since assign throws beyond the end, and resize
        // pads with zeros. A sound of 2000 bytes gives 1280, then 720 and 560 zeros, then silence.
        bytes.assign(*sound_, std::min(moved_, sound_->size()), kBufferBytes);
        bytes.resize(kBufferBytes);
        moved_ += kBufferBytes;
        return true;
    }

private:
    // A reference, so that a sound set after this microphone was made is heard too.
    const std::optional<std::string>& sound_;
};

std::optional<std::string> readWav(const std::string& path, PcmFormat format) {
    SDL_AudioSpec spec{};
    Uint8* samples = nullptr;
    Uint32 size = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &samples, &size)) return std::nullopt;
    std::string pcm(reinterpret_cast<const char*>(samples), size);
    SDL_FreeWAV(samples);

    SDL_AudioCVT conversion{};
    if (SDL_BuildAudioCVT(&conversion, spec.format, spec.channels, spec.freq, AUDIO_S16LSB,
                          static_cast<Uint8>(format.channels), format.sampleRate) < 0) {
        return std::nullopt;
    }
    // SDL converts in place, so the buffer must have room for the largest intermediate form, while
    // len stays the size of the source.
    pcm.resize(pcm.size() * conversion.len_mult);
    conversion.buf = reinterpret_cast<Uint8*>(pcm.data());
    conversion.len = static_cast<int>(size);
    if (SDL_ConvertAudio(&conversion) != 0) return std::nullopt;
    pcm.resize(conversion.len_cvt);
    return pcm;
}

}  // namespace

class ScriptedJavaSide::Picker : public PhotoPicker {
public:
    explicit Picker(ScriptedJavaSide& side) : side_(side) {}

    bool startPick(int size, int) override {
        side_.record_.pickSizes.push_back(size);
        // The exchange uses the outcome up, so a second pick without a new script returns false
        // and posts nothing.
        const auto outcome = std::exchange(side_.nextPickOutcome_, std::nullopt);
        if (outcome) postEvent(*outcome);
        return outcome.has_value();
    }

    std::optional<std::string> imageData() override { return side_.photo_; }

private:
    ScriptedJavaSide& side_;
};

void ScriptedJavaSide::setNextPhoto(std::string bytes) {
    photo_ = std::move(bytes);
    nextPickOutcome_ = kPhotoPicked;
}

bool ScriptedJavaSide::setNextPhotoFile(const std::string& path) {
    const auto bytes = files::read(path);
    if (bytes) setNextPhoto(*bytes);
    return bytes.has_value();
}

void ScriptedJavaSide::cancelNextPick() {
    nextPickOutcome_ = kPhotoPickCancelled;
}

bool ScriptedJavaSide::setMicrophoneWav(const std::string& path) {
    const auto pcm = readWav(path, PcmFormat{});
    if (pcm) setMicrophone(*pcm);
    return pcm.has_value();
}

std::string ScriptedJavaSide::text(Text text) {
    const auto scripted = texts_.find(text);
    return scripted != texts_.end() ? scripted->second : DesktopJavaSide::text(text);
}

float ScriptedJavaSide::coordinate(Coordinate coordinate) {
    if (!position_) return 0;
    return coordinate == Coordinate::Latitude ? position_->first : position_->second;
}

bool ScriptedJavaSide::run(Command command) {
    record_.commands.push_back(command);
    const auto outcome = carryOut(command);
    if (!outcome) return DesktopJavaSide::run(command);
    postEvent(*outcome);
    return true;
}

std::optional<GameEventCode> ScriptedJavaSide::carryOut(Command command) {
    if (command == Command::LoginWithFacebook && facebookUser_) {
        // The texts are set before run() posts the event, so that its handler finds them through
        // text(). The user stays set and answers later logins too.
        setText(Text::FacebookId, facebookUser_->id);
        setText(Text::FacebookName, facebookUser_->name);
        setText(Text::FacebookHeadUrl, facebookUser_->headUrl);
        return kFacebookLoginDone;
    }
    if (command == Command::LoginWithPhone && phoneNumber_) {
        setText(Text::PhoneNumber, *phoneNumber_);
        return kPhoneLoginDone;
    }
    if (command == Command::StartLocationUpdate && position_) return kLocationReady;
    return std::nullopt;
}

bool ScriptedJavaSide::share(const Share& share) {
    record_.shares.push_back(share);
    return DesktopJavaSide::share(share);
}

bool ScriptedJavaSide::openUrl(const std::string& url) {
    record_.openedUrls.push_back(url);
    return false;
}

bool ScriptedJavaSide::sendAttributionEvent(const std::string& name, const std::string& value) {
    record_.attributionEvents.push_back(name);
    return DesktopJavaSide::sendAttributionEvent(name, value);
}

bool ScriptedJavaSide::reportToAnalytics(const AnalyticsCall& call) {
    record_.analytics.push_back(call);
    return true;
}

std::unique_ptr<PhotoPicker> ScriptedJavaSide::makePhotoPicker() {
    return std::make_unique<Picker>(*this);
}

std::unique_ptr<PcmOutput> ScriptedJavaSide::makePcmOutput() {
    return std::make_unique<Speaker>(record_);
}

std::unique_ptr<PcmInput> ScriptedJavaSide::makePcmInput() {
    return std::make_unique<Microphone>(microphone_);
}
