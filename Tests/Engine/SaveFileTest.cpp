/*
 * Checks what of the saved record and the settings survives on disk. Data is written and then read
 * through a fresh object, so nothing left in memory can pass for stored data; for the settings the
 * singleton is destroyed in between. The save file and the credential storage are shared state, so
 * the steps within a test depend on their order.
 */
#include <gmock/gmock.h>

#include "Classes/Engine/ConfigSystem/ByteStream.h"
#include "Classes/Engine/ConfigSystem/ConfigSystem.h"
#include "Classes/Engine/ConfigSystem/DBSystem.h"
#include "Classes/Engine/ConfigSystem/DesSystem.h"
#include "Platform/Storage/Credentials.h"
#include "Platform/Storage/Files.h"

using namespace engine;
using namespace platform;

namespace {

SaveDataManage readBack() {
    SaveDataManage record;
    record.ReadData();
    return record;
}

// Builds a 1024-byte image in the older layout. From offset 400 each text stands as a two-byte
// length and its bytes: 12.5 takes 6 and -3 takes 4, so the account's length lies at 410, where
// another value can be planted.
std::string olderPlainFile(int accountLength = 7) {
    std::string image(1024, '\0');
    ByteStream stream(image);
    stream.Write32(1);
    stream.Write32(1);
    stream.seek(400);
    for (const char* text : {"12.5", "-3", "a@b.com", "secret99"}) stream.WriteUTFString(text);
    stream.seek(410);
    stream.Write16(accountLength);
    return image;
}

TEST(SaveFile, TheCipherGivesTheKnownBytes) {
    std::string block = "12345678";
    DesSystem::getInstance()->SetKey("Hc5m&t2K");
    DesSystem::getInstance()->Run(block, DES_ENCRYPT);
    EXPECT_EQ(block, std::string("\x21\x5F\x59\x5F\xEA\x89\x3B\x83", 8));
}

TEST(SaveFile, AnOlderFileIsUpgradedAndItsPasswordMovesToTheCredentialStorage) {
    files::write(saveFilePath(), olderPlainFile());
    readBack().WriteData();

    const std::string image = *files::read(saveFilePath());
    EXPECT_EQ(image.size(), 1024u);
    // The length 9 is passed because the literal holds zero bytes, at which a plain C string would
    // end.
    EXPECT_EQ(image.substr(0, 9), std::string("\3\0ver\xE9\3\0\0", 9));
    EXPECT_EQ(image.find("a@b.com"), image.npos);
    const SaveData data = readBack();
    EXPECT_EQ(std::tie(data.autoLogin, data.agreement, data.latitude, data.account, data.password),
              std::make_tuple(1, 1, 12.5f, "a@b.com", "secret99"));

    credentials::storePassword("");
    EXPECT_EQ(readBack().password, "");
}

TEST(SaveFile, DamagedFilesGiveTheDefaults) {
    // One byte short, a negative length, and 613, which counted from offset 412 ends at 1025, one
    // byte past the image. autoLogin is 1 in the image, so reading 0 shows that the whole record
    // was refused.
    for (const std::string& image :
         {olderPlainFile().substr(0, 1023), olderPlainFile(-1), olderPlainFile(613)}) {
        files::write(saveFilePath(), image);
        EXPECT_EQ(readBack().autoLogin, 0);
        EXPECT_EQ(readBack().account, "");
    }
}

TEST(SaveFile, AnAccountThatDoesNotFitIsNotStored) {
    SaveDataManage record;
    record.autoLogin = record.agreement = 1;
    // The lengths run upwards, so the refused account also has to clear the 594 characters stored
    // before it.
    for (const std::size_t length : {594u, 595u}) {
        record.account.assign(length, 'a');
        record.WriteData();
        const bool fits = length == 594;
        EXPECT_EQ(readBack().account, fits ? record.account : "");
        EXPECT_EQ(readBack().autoLogin, fits);
        EXPECT_EQ(readBack().agreement, 1);
    }
}

TEST(Config, OnlyTheImmediateKeysLastUntilTheSaveFileExists) {
    constexpr std::int64_t kBuyIn = 5'000'000'000;
    const auto changeAndRestart = [&] {
        config().setSound(30);
        // 101 is refused: 30 is what comes back once the save file exists.
        config().setSound(101);
        config().setmSitDown_Chip(kBuyIn);
        config().setVibration(false);
        config().setRoomScreening(kFullRooms, false);
        config().UpdateToFile();
        ConfigSystem::destroyInstance();
    };
    changeAndRestart();
    EXPECT_EQ(config().getSound(), 80);
    EXPECT_TRUE(config().getRoomScreening(kFullRooms));
    EXPECT_EQ(config().getmSitDown_Chip(), kBuyIn);
    EXPECT_FALSE(config().getVibration());

    DBSystem::getInstance()->SaveData();
    changeAndRestart();
    EXPECT_EQ(config().getSound(), 30);
    EXPECT_FALSE(config().getRoomScreening(kFullRooms));
}

}  // namespace
