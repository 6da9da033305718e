/*
 * Turns the account record into the save file's image and back. Writing runs from layOut() through
 * applyCipher() to the file, and then hands the password to the credential storage. Reading runs
 * through parse(), which deciphers only if it finds the version tag, and then fetches the password
 * if the file held none. The layout is fixed by offsets, so layOut() and parse() must change
 * together.
 */
#include "Classes/Engine/ConfigSystem/DBSystem.h"

#include <cstdlib>
#include <optional>

#include "Classes/Engine/ConfigSystem/ByteStream.h"
#include "Classes/Engine/ConfigSystem/DesSystem.h"
#include "Classes/Engine/Settings.h"
#include "Platform/Base/Log.h"
#include "Platform/Storage/Credentials.h"
#include "Platform/Storage/Files.h"

using namespace platform;

// The file has 1,024 bytes: the plain version record, then, enciphered twice, the two flags and four strings.
// An older layout, which is only read, is plain and has the flags at its very start.
namespace engine {
namespace {

constexpr std::size_t kFileSize = 1024;
// The version record takes 2 + 3 + 4 = 9 bytes, so it ends before the enciphered part and can be
// read without a key.
constexpr std::size_t kFlagsOffset = 10;
constexpr std::size_t kStringsOffset = 400;
// From offset 10 there are 1,014 bytes, which hold 126 whole blocks of 8, and 10 + 1,008 = 1,018.
constexpr std::size_t kUsableSize = 1018;  // the cipher loses the bytes after its last whole block
constexpr const char* kVersionTag = "ver";

void applyCipher(std::string& image, int version, _DES_TYPE_ direction) {
    // Two passes have to be undone in reverse order: key A then B to encipher, B then A to
    // decipher. SetKey() changes the shared cipher, so each pass sets its key right before it
    // runs.
    const bool secondFirst = direction == DES_DECRYPT;
    for (const bool second : {secondFirst, !secondFirst}) {
        DesSystem::getInstance()->SetKey(SaveDataManage::GetDesPwdByVersion(version, second));
        DesSystem::getInstance()->Run(std::span(image).subspan(kFlagsOffset), direction);
    }
}

// Nothing when the account does not fit.
std::optional<std::string> layOut(const SaveData& data) {
    std::string image(kFileSize, '\0');
    ByteStream stream({image.data(), kUsableSize});
    stream.WriteUTFString(kVersionTag);
    stream.Write32(data.version);
    stream.seek(kFlagsOffset);
    stream.Write32(data.autoLogin);
    stream.Write32(data.agreement);
    stream.seek(kStringsOffset);
    // The order is the one parse() reads in. The empty last text fills the password's place.
    for (const std::string& text :
         {format("%f", data.latitude), format("%f", data.longitude), data.account, std::string()}) {
        stream.WriteUTFString(text);
    }
    return stream.failed() ? std::nullopt : std::optional(image);
}

std::optional<SaveData> parse(std::string image) {
    if (image.size() < kFileSize) return std::nullopt;
    image.resize(kFileSize);
    SaveData data;
    // Looks into the image's own memory, so it sees the bytes that applyCipher() changes in place.
    // The image must not be resized from here on.
    ByteStream stream(image);
    // The tag is tried on a stream of its own: if it is not there, the main stream has neither
    // moved nor failed and reads the older layout from offset 0.
    if (ByteStream header(image); header.ReadUTFString() == kVersionTag) {
        data.version = header.Read32();
        applyCipher(image, data.version, DES_DECRYPT);
        stream.seek(kFlagsOffset);
    }
    data.autoLogin = stream.Read32();
    data.agreement = stream.Read32();
    stream.seek(kStringsOffset);
    data.latitude = std::strtof(stream.ReadUTFString().c_str(), nullptr);
    data.longitude = std::strtof(stream.ReadUTFString().c_str(), nullptr);
    data.account = stream.ReadUTFString();
    data.password = stream.ReadUTFString();
    return stream.failed() ? std::nullopt : std::optional(data);
}

}  // namespace

std::string saveFilePath() {
    return files::writablePath() + "savedata.bin";
}

DBSystem* DBSystem::getInstance() {
    static auto* instance = new DBSystem;
    return instance;
}

std::string SaveDataManage::GetDesPwdByVersion(int version, bool second) {
    if (version != kCurrentVersion) return {};
    return second ? settings().saveKeyB : settings().saveKeyA;
}

void SaveDataManage::ReadData() {
    const auto stored = parse(files::read(saveFilePath()).value_or(""));
    static_cast<SaveData&>(*this) = stored.value_or(SaveData{});
    // A password found in the file wins over the stored one. After a failed parse none is loaded,
    // so the defaults stay whole.
    if (stored && password.empty()) password = credentials::loadPassword();
}

void SaveDataManage::WriteData() {
    // Works on a copy, so an account that does not fit is left out of the file but stays in
    // memory.
    SaveData stored = *this;
    auto image = layOut(stored);
    if (!image) {
        log("the account name is too long for the save file, so none is stored");
        stored.account = stored.password = {};
        stored.autoLogin = 0;
        image = layOut(stored);
    }
    applyCipher(*image, version, DES_ENCRYPT);
    if (!files::write(saveFilePath(), *image)) return log("could not write the save file");
    // Reached only once the file is written, so a failed write does not replace the stored
    // password.
    credentials::storePassword(stored.password);
}

}  // namespace engine
