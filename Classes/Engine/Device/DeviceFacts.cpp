/*
 * Answers questions about the app and the device, mostly by passing them on to the cached Java
 * texts. The udid alone is also kept in a file, which is consulted before the Java side.
 */
#include "Classes/Engine/Device/DeviceFacts.h"

#include "Classes/Engine/Device/CachedText.h"
#include "Platform/Storage/Files.h"

using namespace platform;
using java::Text;

namespace {

constexpr char kUdidFile[] = "udid";
constexpr std::size_t kUdidFileSize = 41;  // the id, then zero bytes

std::string storedUdid() {
    // A missing file reads as empty. An id of 36 characters is followed by five zero bytes, which
    // the next line cuts off.
    const std::string bytes = files::read(kUdidFile).value_or("").substr(0, kUdidFileSize);
    return bytes.substr(0, bytes.find('\0'));
}

void storeUdid(std::string id) {
    // Pads with zero bytes; the parameter is a copy, so the caller's id keeps its length.
    id.resize(kUdidFileSize);
    files::write(kUdidFile, id);
}

}  // namespace

const std::string& GetGameVersion() {
    return cachedJavaText(Text::GameVersion);
}

const std::string& GetDeviceName() {
    return cachedJavaText(Text::DeviceModel);
}

const std::string& GetDeviceMode() {
    return GetDeviceName();
}

const std::string& GetDeviceLanguage() {
    return cachedJavaText(Text::DeviceLanguage);
}

const std::string& GetDeviceMAC() {
    return cachedJavaText(Text::DeviceMac);
}

const std::string& GetDeviceOSVersion() {
    return cachedJavaText(Text::OsVersion);
}

const std::string& GetAnonymousId() {
    return cachedJavaText(Text::AnonymousId);
}

const std::string& GetDeviceUdid() {
    static auto& id = *new std::string;
    if (id.empty()) id = storedUdid();
    if (id.empty()) {
        id = cachedJavaText(Text::DeviceUdid);
        // An empty answer is not written, so the next call tries the file and the Java side again.
        if (!id.empty()) storeUdid(id);
    }
    return id;
}

const std::string& GetDeviceToken() {
    static const auto& token = *new std::string;
    return token;
}

const std::string& GetDeviceType() {
    static const auto& type = *new std::string("Android");
    return type;
}
