#include "Platform/Java/JniJavaSide.h"

#include <map>

#include "Platform/Base/Log.h"
#include "Platform/Java/Jni/Jni.h"
#include "Platform/Java/Jni/JniDevices.h"

namespace platform::java {
namespace {

using jni::toJava;

constexpr char kLocationClass[] = "com/orvane/game/GameLocation";

struct StaticMethod {
    Service service;
    const char* name;
};

const char* classPath(Service service) {
    switch (service) {
        case Service::Facebook: return "com/orvane/game/Facebook";
        case Service::ApplicationUtil: return "com/orvane/game/ApplicationUtil";
        case Service::AppsFlyer: return "com/orvane/game/AppsFlyerTrack";
    }
    return "";
}

StaticMethod getterOf(Text text) {
    switch (text) {
        case Text::PhoneNumber: return {Service::Facebook, "getPhone"};
        case Text::AccountId: return {Service::Facebook, "getAccountId"};
        case Text::FacebookId: return {Service::Facebook, "getUID"};
        case Text::FacebookName: return {Service::Facebook, "getName"};
        case Text::FacebookHeadUrl: return {Service::Facebook, "getAvatarURL"};
        case Text::GameVersion: return {Service::ApplicationUtil, "getApplicationVersion"};
        case Text::DeviceModel: return {Service::ApplicationUtil, "getDeviceMode"};
        case Text::DeviceLanguage: return {Service::ApplicationUtil, "getDeviceLanguage"};
        case Text::DeviceMac: return {Service::ApplicationUtil, "getDeviceMAC"};
        case Text::DeviceUdid: return {Service::ApplicationUtil, "getDeviceUdid"};
        case Text::OsVersion: return {Service::ApplicationUtil, "getDeviceOSVersion"};
        case Text::AnonymousId: return {Service::ApplicationUtil, "getDeviceIdentifier"};
    }
    return {Service::ApplicationUtil, ""};
}

// The static methods of the app's classes. Methods are looked up at every call, so any may be missing.
class JniJavaSide : public JavaSide {
public:
    void prepare(Service service) override { classOf(service); }

    std::string text(Text text) override {
        const auto [service, name] = getterOf(text);
        return jni::fromJava(classOf(service).callStatic<jstring>({name, "()Ljava/lang/String;"}).get());
    }

    float coordinate(Coordinate coordinate) override {
        const char* getter = coordinate == Coordinate::Latitude ? "getLatitude" : "getLongitude";
        return jni::Class(kLocationClass).callStatic<float>({getter, "()F"});
    }

    bool run(Command command) override {
        const auto runOn = [](const jni::Class& type, const char* name) {
            return type.callStatic<void>({name, "()V"});
        };
        switch (command) {
            case Command::LoginWithPhone: return runOn(classOf(Service::Facebook), "LoginWithPhone");
            case Command::LoginWithFacebook: return runOn(classOf(Service::Facebook), "login");
            case Command::Vibrate: return runOn(classOf(Service::ApplicationUtil), "playVibrate");
            case Command::OpenStorePage:
                return runOn(classOf(Service::ApplicationUtil), "OpenGooglePlayMarket");
            case Command::StartLocationUpdate:
                return runOn(jni::Class(kLocationClass, "com/orvane/game/ameLocation"), "startUpdate");
        }
        return false;
    }

    bool share(const Share& share) override {
        constexpr jni::Method kShare{"share", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V"};
        return classOf(Service::Facebook)
            .callStatic<void>(kShare, toJava(share.title).get(), toJava(share.link).get(),
                              toJava(share.picture).get(), share.kind);
    }

    bool openUrl(const std::string& url) override {
        constexpr jni::Method kOpen{"openURL", "(Ljava/lang/String;)Z"};
        return classOf(Service::ApplicationUtil).callStatic<bool>(kOpen, toJava(url).get());
    }

    bool sendAttributionEvent(const std::string& name, const std::string& value) override {
        constexpr jni::Method kSend{"sendTrackingWithEvent", "(Ljava/lang/String;Ljava/lang/String;)V"};
        return classOf(Service::AppsFlyer).callStatic<void>(kSend, toJava(name).get(), toJava(value).get());
    }

    bool setAttributionCurrency(const std::string& code) override {
        constexpr jni::Method kSet{"setCurrencyCode", "(Ljava/lang/String;)V"};
        return classOf(Service::AppsFlyer).callStatic<void>(kSet, toJava(code).get());
    }

    bool setSystemVolume(float volume) override {
        constexpr jni::Method kSet{"setAudioVolume", "(F)V"};
        const jni::Class player(jni::kAudioPlayerClass);
        if (player && !player.findStatic(kSet)) {
            log("Can't get the static method class %s::%s", jni::kAudioPlayerClass, kSet.name);
        }
        return player.callStatic<void>(kSet, volume);
    }

    std::unique_ptr<PhotoPicker> makePhotoPicker() override { return jni::makePhotoPicker(); }
    std::unique_ptr<PcmOutput> makePcmOutput() override { return jni::makePcmOutput(); }
    std::unique_ptr<PcmInput> makePcmInput() override { return jni::makePcmInput(); }

private:
    const jni::Class& classOf(Service service) {
        return classes_.try_emplace(service, classPath(service)).first->second;
    }

    std::map<Service, jni::Class> classes_;
};

}  // namespace

void installJniJavaSide(JNIEnv* environment) {
    JavaVM* machine = nullptr;
    if (environment->GetJavaVM(&machine) != JNI_OK) return;
    jni::setVirtualMachine(machine);
    install<JniJavaSide>();
}

}  // namespace platform::java

// The Java side calls this on the main thread.
extern "C" JNIEXPORT void JNICALL Java_com_orvane_game_GameEvent_onEvent(JNIEnv*, jobject, jint code) {
    platform::java::raiseEvent(code);
}
