#include "Platform/Java/Jni/JniDevices.h"

#include <algorithm>
#include <climits>

#include "Platform/Java/Jni/Jni.h"

namespace platform::java::jni {
namespace {

constexpr char kQueueBufferClass[] = "com/orvane/speech/AudioQueueBuffer";
constexpr char kGivesQueueBuffer[] = "()Lcom/orvane/speech/AudioQueueBuffer;";

class JniPhotoPicker : public PhotoPicker {
public:
    bool connect() {
        const Class picker("com/orvane/game/ImagePicker");
        object_ = picker.construct();
        if (!object_) return false;
        // Without the second method a pick still starts; it only delivers nothing.
        picker.bind({{&startPick_, {"startPick", "(ZZIZZ)Z"}}, {&getImageData_, {"getImageData", "()[B"}}});
        return startPick_ != nullptr;
    }

    bool startPick(int size, int kind) override {
        return call<bool>(object_.get(), startPick_, true, true, size, kind == 1, kind == 0);
    }

    std::optional<std::string> imageData() override {
        const auto array = getImageData_ ? call<jbyteArray>(object_.get(), getImageData_) : nullptr;
        if (!array) return std::nullopt;
        std::string bytes;
        readBytes(array.get(), INT_MAX, bytes);
        return bytes;
    }

private:
    Global<jobject> object_;
    jmethodID startPick_{}, getImageData_{};
};

// What the player and the recorder have in common.
template <class Interface>
class JniPcmDevice : public Interface {
public:
    bool open(PcmFormat format) override {
        return call<bool>(object_.get(), open_, format.channels, format.bitsPerSample, format.sampleRate);
    }

    void stop() override { call<void>(object_.get(), stop_); }

protected:
    bool connectTo(const char* path, std::initializer_list<Class::Binding> deviceMethods,
                   std::initializer_list<Class::Binding> bufferMethods) {
        const Class device(path);
        if (!device) return false;
        const Class buffer(kQueueBufferClass);
        if (!buffer) return false;
        object_ = device.construct();
        return object_ && device.bind(deviceMethods) && buffer.bind(bufferMethods);
    }

    Global<jobject> object_;
    jmethodID open_{}, stop_{}, getData_{};
};

class JniPcmOutput : public JniPcmDevice<PcmOutput> {
public:
    bool connect() {
        return connectTo(kAudioPlayerClass,
                         {{&open_, {"open", "(III)Z"}},
                          {&play_, {"play", "()Z"}},
                          {&stop_, {"stop", "()V"}},
                          {&isPlaying_, {"isPlaying", "()Z"}},
                          {&getEmptyQueueBuffer_, {"getEmptyQueueBuffer", kGivesQueueBuffer}},
                          {&setVolume_, {"setVolume", "(F)V"}},
                          {&resetQueueBuffer_, {"resetQueueBuffer", "()V"}}},
                         {{&getData_, {"getData", "()[B"}},
                          {&setSize_, {"setSize", "(I)V"}},
                          {&getCapacity_, {"getCapacity", "()I"}}});
    }

    bool play() override { return call<bool>(object_.get(), play_); }
    bool isPlaying() override { return call<bool>(object_.get(), isPlaying_); }
    void setVolume(float volume) override { call<void>(object_.get(), setVolume_, volume); }
    void resetQueueBuffer() override { call<void>(object_.get(), resetQueueBuffer_); }

    std::optional<int> getEmptyQueueBuffer() override {
        const auto buffer = call<jobject>(object_.get(), getEmptyQueueBuffer_);
        // A local reference would not last until a later native call.
        offered_.reset(buffer ? env().NewGlobalRef(buffer.get()) : nullptr);
        if (!offered_) return std::nullopt;
        return std::max(0, call<int>(offered_.get(), getCapacity_));
    }

    void fillQueueBuffer(std::string_view bytes) override {
        const Global<jobject> buffer = std::move(offered_);
        const auto array = buffer ? call<jbyteArray>(buffer.get(), getData_) : nullptr;
        if (!array) return;
        const int size = static_cast<int>(bytes.size());
        env().SetByteArrayRegion(array.get(), 0, size, reinterpret_cast<const jbyte*>(bytes.data()));
        if (!clearException()) call<void>(buffer.get(), setSize_, size);
    }

private:
    Global<jobject> offered_;
    jmethodID play_{}, isPlaying_{}, getEmptyQueueBuffer_{}, setVolume_{}, resetQueueBuffer_{};
    jmethodID setSize_{}, getCapacity_{};
};

class JniPcmInput : public JniPcmDevice<PcmInput> {
public:
    bool connect() {
        return connectTo(
            "com/orvane/speech/AudioRecorder",
            {{&open_, {"open", "(III)Z"}},
             {&record_, {"record", "()Z"}},
             {&stop_, {"stop", "()V"}},
             {&getFullQueueBuffer_, {"getFullQueueBuffer", kGivesQueueBuffer}}},
            {{&getData_, {"getData", "()[B"}}, {&getSize_, {"getSize", "()I"}}, {&reset_, {"reset", "()V"}}});
    }

    bool record() override { return call<bool>(object_.get(), record_); }

    bool getFullQueueBuffer(std::string& bytes) override {
        const auto buffer = call<jobject>(object_.get(), getFullQueueBuffer_);
        if (!buffer) return false;
        const int size = call<int>(buffer.get(), getSize_);
        bytes.clear();
        if (const auto array = call<jbyteArray>(buffer.get(), getData_)) readBytes(array.get(), size, bytes);
        // A buffer that cannot be given back would be offered without end.
        return call<void>(buffer.get(), reset_);
    }

private:
    jmethodID record_{}, getFullQueueBuffer_{}, getSize_{}, reset_{};
};

template <class Device>
std::unique_ptr<Device> makeConnected() {
    auto device = std::make_unique<Device>();
    return device->connect() ? std::move(device) : nullptr;
}

}  // namespace

std::unique_ptr<PhotoPicker> makePhotoPicker() {
    return makeConnected<JniPhotoPicker>();
}

std::unique_ptr<PcmOutput> makePcmOutput() {
    return makeConnected<JniPcmOutput>();
}

std::unique_ptr<PcmInput> makePcmInput() {
    return makeConnected<JniPcmInput>();
}

}  // namespace platform::java::jni
