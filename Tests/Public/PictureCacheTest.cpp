#include <gmock/gmock.h>

#include <chrono>
#include <filesystem>

#include "Classes/Engine/Tools/CacheFolders.h"
#include "Classes/Public/Pictures/PictureCache.h"
#include "Classes/Public/Pictures/SpriteUrlNode.h"
#include "Platform/Base/Log.h"
#include "Platform/Base/MainThread.h"
#include "Platform/Storage/Files.h"
#include "Tests/Support/Frames.h"
#include "Tests/Support/WebServer.h"

using namespace platform;
using namespace test;
namespace fs = std::filesystem;

namespace {

constexpr std::uintmax_t kPictureBytes = 9'500'000;

class StoredPictures : public testing::Test {
protected:
    StoredPictures() { caches::createAll(); }

    std::string fileOf(const std::string& target) const {
        const std::string url = server.url(target);
        return picture_cache::fileOf(url, SpriteUrlNode::getUrlPicName(url));
    }

    // Shown until its picture has been read, or fetched and stored.
    void show(const std::string& target) {
        scene->addChild(SpriteUrlNode::create("", server.url(target), false, SpriteUrlNodeKind::RoundHead));
        stepSeconds(1);
        waitForBackgroundWork();
        stepFrames();
        scene->removeAllChildren();
    }

    static std::uintmax_t folderBytes() {
        std::uintmax_t bytes = 0;
        for (const auto& entry : fs::directory_iterator(files::writablePath() + caches::kPictures))
            bytes += entry.file_size();
        return bytes;
    }

    Scene* scene = runEmptyScene();
    std::string png = *files::readResource("Default/Head_Df.png");
    // A head padded to so many bytes past its end, as a large picture takes them.
    std::shared_ptr<const std::string> large =
        std::make_shared<const std::string>(png + std::string(kPictureBytes - png.size(), '\0'));
    WebServer server{[this](const WebRequest&) { return WebReply{.sharedBody = large}; }};
};

// A folder of an earlier run that holds more than the most, each of its pictures shown an hour after the one
// before, and one of the oldest shown again now; then pictures that come in this run.
TEST_F(StoredPictures, TheFolderHoldsAtMostItsMostAndWhatWentIsFetchedAgain) {
    constexpr int kEarlier = 11;
    const auto now = fs::file_time_type::clock::now();
    for (int i = 0; i < kEarlier; ++i) {
        const std::string file = fileOf(format("/earlier/%d.png", i));
        ASSERT_TRUE(files::write(file, png));
        fs::resize_file(file, kPictureBytes);
        fs::last_write_time(file, now - std::chrono::hours(kEarlier - i));
    }
    const std::string download = fileOf("/coming/0.png") + ".a1upoZ";  // as a download under way is named
    ASSERT_TRUE(files::write(download, png));
    fs::resize_file(download, kPictureBytes);
    fs::last_write_time(download, now - std::chrono::hours(2 * kEarlier));
    ASSERT_GT(folderBytes(), picture_cache::kMostStoredBytes);
    show("/earlier/1.png");
    ASSERT_TRUE(files::fileExists(fileOf("/earlier/1.png"))) << "a whole picture";
    EXPECT_TRUE(server.requests().empty());

    show("/now/0.png");
    EXPECT_LE(folderBytes() - kPictureBytes, picture_cache::kMostStoredBytes);
    for (const int gone : {0, 2, 3, 4, 5})
        EXPECT_FALSE(files::fileExists(fileOf(format("/earlier/%d.png", gone))));
    for (const int kept : {1, 6, 7}) EXPECT_TRUE(files::fileExists(fileOf(format("/earlier/%d.png", kept))));
    EXPECT_TRUE(files::fileExists(fileOf("/now/0.png")));
    EXPECT_TRUE(files::fileExists(download));

    for (int i = 1; i <= 4; ++i) show(format("/now/%d.png", i));
    EXPECT_LE(folderBytes() - kPictureBytes, picture_cache::kMostStoredBytes);
    for (int i = 0; i <= 4; ++i) EXPECT_TRUE(files::fileExists(fileOf(format("/now/%d.png", i)))) << i;
    EXPECT_TRUE(files::fileExists(fileOf("/earlier/1.png")));
    EXPECT_FALSE(files::fileExists(fileOf("/earlier/6.png")));

    const std::size_t asked = server.requests().size();
    show("/earlier/0.png");
    EXPECT_EQ(server.requests().size(), asked + 1);
    EXPECT_TRUE(files::fileExists(fileOf("/earlier/0.png")));
}

// Emptied by the settings meanwhile, the folder is not taken to hold what it held.
TEST_F(StoredPictures, AnEmptiedFolderKeepsWhatComesAfter) {
    for (int i = 0; i < 9; ++i) show(format("/first/%d.png", i));
    ASSERT_TRUE(caches::clear(caches::kPictures));
    for (int i = 0; i < 9; ++i) show(format("/second/%d.png", i));
    for (int i = 0; i < 9; ++i) EXPECT_TRUE(files::fileExists(fileOf(format("/second/%d.png", i)))) << i;
}

}  // namespace
