#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Java/Pcm.h"

// The app's Java side: logins, device facts, photos, location, analytics and raw audio. Main thread only.
namespace platform::java {

// What the Java side reports. The numbers are the ones that it passes through JNI.
enum GameEventCode : int {
    kLocationReady = -1,
    kPhotoPickCancelled = -3,
    kPhotoPicked = -4,
    kPhoneLoginDone = -6,
    kFacebookLoginDone = -200,
    kFacebookLoginFailed = -201,
    kVoicePlaybackEnded = 30002,
};

enum class Service { Facebook, ApplicationUtil, AppsFlyer };

enum class Text {
    PhoneNumber,
    AccountId,
    FacebookId,
    FacebookName,
    FacebookHeadUrl,
    GameVersion,
    DeviceModel,
    DeviceLanguage,
    DeviceMac,
    DeviceUdid,
    OsVersion,
    AnonymousId,
};

enum class Command { LoginWithPhone, LoginWithFacebook, Vibrate, OpenStorePage, StartLocationUpdate };

enum class Coordinate { Latitude, Longitude };

struct Share {
    std::string title;
    std::string link;
    std::string picture;
    int kind = 0;
};

// One call of the game-analytics service, such as {"TDCCAccount::setLevel", {"7"}}.
struct AnalyticsCall {
    std::string name;
    std::vector<std::string> arguments;

    bool operator==(const AnalyticsCall&) const = default;
};

// Lets the user choose one picture; the end is reported by kPhotoPicked or kPhotoPickCancelled.
class PhotoPicker {
public:
    virtual ~PhotoPicker() = default;

    // `size` is the wanted edge in pixels; `kind`, 0 or 1, chooses between the two ways of picking.
    virtual bool startPick(int size, int kind) = 0;
    virtual std::optional<std::string> imageData() = 0;
};

// A host overrides what it has. This base is a Java side on which every class is missing: texts are empty,
// nothing is started and no device is made.
class JavaSide {
public:
    virtual ~JavaSide() = default;

    // Finds the service's class ahead of its first call; a missing one is logged.
    virtual void prepare(Service) {}

    virtual std::string text(Text) { return {}; }
    virtual float coordinate(Coordinate) { return 0; }  // degrees

    // These give false when there is nobody to take the call.
    virtual bool run(Command) { return false; }
    virtual bool share(const Share&) { return false; }
    virtual bool openUrl(const std::string& /*url*/) { return false; }
    virtual bool sendAttributionEvent(const std::string& /*name*/, const std::string& /*value*/) {
        return false;
    }
    virtual bool setAttributionCurrency(const std::string& /*code*/) { return false; }
    virtual bool reportToAnalytics(const AnalyticsCall&) { return false; }
    virtual bool setSystemVolume(float /*volume*/) { return false; }

    // These give null when the device cannot be made.
    virtual std::unique_ptr<PhotoPicker> makePhotoPicker() { return nullptr; }
    virtual std::unique_ptr<PcmOutput> makePcmOutput() { return nullptr; }
    virtual std::unique_ptr<PcmInput> makePcmInput() { return nullptr; }
};

// The installed Java side; a plain JavaSide until install() is called.
JavaSide& side();

// To be called before the launch. Devices made by the old side must not be used afterwards.
void install(std::unique_ptr<JavaSide> side);

template <class Side>
Side& install() {
    install(std::make_unique<Side>());
    return static_cast<Side&>(side());
}

// The client's one receiver of event codes.
void setEventHandler(void (*handler)(int code));

void raiseEvent(int code);  // delivered inside the call
void postEvent(int code);   // delivered at the start of the next frame

enum class Language { English = 0, Chinese = 1, Other = 2 };
Language deviceLanguage();

// Shows an http or https address in the system's browser; anything else is refused.
bool openWebAddress(const std::string& url);

}  // namespace platform::java
