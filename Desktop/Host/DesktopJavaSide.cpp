/*
 * Answers on a desktop computer the requests that the game makes of its Java side. Texts, the
 * browser, photos and sound are passed on to the desktop helpers, while the services a computer
 * lacks are logged and refused with false.
 */
#include "Desktop/Host/DesktopJavaSide.h"

#include "Desktop/Host/DialogPhotoPicker.h"
#include "Desktop/Host/MachineFacts.h"
#include "Desktop/Host/Programs.h"
#include "Desktop/Host/SdlPcm.h"
#include "Platform/Base/Log.h"

using namespace platform;
using namespace platform::java;

namespace {

constexpr char kGameVersion[] = "1.0.0";

// Always gives false, so that a caller can log and refuse in one return statement.
bool lacks(const char* what) {
    log("%s is not available on this computer", what);
    return false;
}

}  // namespace

std::string DesktopJavaSide::text(Text text) {
    switch (text) {
        case Text::GameVersion: return kGameVersion;
        case Text::DeviceModel: return desktop::machineModel();
        case Text::DeviceLanguage: return desktop::userLanguage();
        case Text::DeviceMac: return desktop::hardwareAddress();
        case Text::OsVersion: return desktop::systemVersion();
        // The two ids are kept under different names, so that one does not stand in for the other.
        case Text::DeviceUdid: return desktop::lastingRandomId("DesktopDeviceId");
        case Text::AnonymousId: return desktop::lastingRandomId("DesktopAnonymousId");
        // A text without a case here comes back empty.
        default: return {};
    }
}

bool DesktopJavaSide::run(Command command) {
    switch (command) {
        case Command::LoginWithFacebook:
            // The login screen shows its spinner until it hears the outcome.
            postEvent(kFacebookLoginFailed);
            return lacks("Facebook login");
        case Command::LoginWithPhone: return lacks("Phone login");
        case Command::Vibrate: return lacks("Vibration");
        case Command::OpenStorePage: return lacks("The store page");
        case Command::StartLocationUpdate: return lacks("Location");
    }
    // Reached only by a command without a case above, which is refused without a log line.
    return false;
}

bool DesktopJavaSide::share(const Share&) {
    return lacks("Sharing");
}

bool DesktopJavaSide::openUrl(const std::string& url) {
    // The right side runs only if the program could not be started, so a success logs nothing.
    return desktop::startProgram({"xdg-open", url}) || lacks("A browser");
}

bool DesktopJavaSide::sendAttributionEvent(const std::string&, const std::string&) {
    return lacks("Install attribution");
}

std::unique_ptr<PhotoPicker> DesktopJavaSide::makePhotoPicker() {
    // Each call makes a new picker, which the caller owns.
    return std::make_unique<desktop::DialogPhotoPicker>();
}

std::unique_ptr<PcmOutput> DesktopJavaSide::makePcmOutput() {
    return desktop::makeSpeaker();
}

std::unique_ptr<PcmInput> DesktopJavaSide::makePcmInput() {
    return desktop::makeMicrophone();
}
