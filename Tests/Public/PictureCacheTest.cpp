#include <gmock/gmock.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <thread>
#include <vector>

#include "Classes/Engine/Tools/CacheFolders.h"
#include "Classes/Public/Pictures/PictureCache.h"
#include "Classes/Public/Pictures/SpriteUrlNode.h"
#include "Platform/Base/Log.h"
#include "Platform/Base/MainThread.h"
#include "Platform/Net/Curl.h"
#include "Platform/Scene/Stage.h"
#include "Platform/Storage/Files.h"
#include "Tests/Support/Frames.h"
#include "Tests/Support/WebServer.h"

using namespace platform;
using namespace test;
namespace fs = std::filesystem;

namespace {

constexpr std::uintmax_t kPictureBytes = 9'500'000;

// Of the files of the folder whose names pass, as they are at this moment, on any thread: a file that the
// background thread removes or renames meanwhile counts as gone.
std::uintmax_t bytesInFolder(const std::string& folder,
                             const std::function<bool(const std::string& name)>& counts = {}) {
    std::uintmax_t bytes = 0;
    std::error_code failed;
    for (fs::directory_iterator entry(folder, failed), end; !failed && entry != end;
         entry.increment(failed)) {
        if (counts && !counts(entry->path().filename().string())) continue;
        std::error_code gone;
        const std::uintmax_t size = entry->file_size(gone);
        if (!gone) bytes += size;
    }
    return bytes;
}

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
        test::waitForBackgroundWork();
        stepFrames();
        scene->removeAllChildren();
    }

    // Pictures of an earlier run, "/earlier/0.png" and on, each of the large size and shown an hour after the
    // one before, the last an hour ago.
    bool storeEarlier(int count) const {
        const auto now = fs::file_time_type::clock::now();
        for (int i = 0; i < count; ++i) {
            const std::string file = fileOf(format("/earlier/%d.png", i));
            if (!files::write(file, png)) return false;
            fs::resize_file(file, kPictureBytes);
            fs::last_write_time(file, now - std::chrono::hours(count - i));
        }
        return true;
    }

    static std::uintmax_t folderBytes() { return bytesInFolder(files::writablePath() + caches::kPictures); }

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
    ASSERT_TRUE(storeEarlier(kEarlier));
    ASSERT_GT(folderBytes(), picture_cache::kMostStoredBytes);
    show("/earlier/1.png");
    ASSERT_TRUE(files::fileExists(fileOf("/earlier/1.png"))) << "a whole picture";
    EXPECT_TRUE(server.requests().empty());

    show("/now/0.png");
    EXPECT_LE(folderBytes(), picture_cache::kMostStoredBytes);
    for (const int gone : {0, 2, 3, 4})
        EXPECT_FALSE(files::fileExists(fileOf(format("/earlier/%d.png", gone))));
    for (const int kept : {1, 5, 6, 7})
        EXPECT_TRUE(files::fileExists(fileOf(format("/earlier/%d.png", kept))));
    EXPECT_TRUE(files::fileExists(fileOf("/now/0.png")));

    for (int i = 1; i <= 4; ++i) show(format("/now/%d.png", i));
    EXPECT_LE(folderBytes(), picture_cache::kMostStoredBytes);
    for (int i = 0; i <= 4; ++i) EXPECT_TRUE(files::fileExists(fileOf(format("/now/%d.png", i)))) << i;
    EXPECT_TRUE(files::fileExists(fileOf("/earlier/1.png")));
    EXPECT_FALSE(files::fileExists(fileOf("/earlier/6.png")));

    const std::size_t asked = server.requests().size();
    show("/earlier/0.png");
    EXPECT_EQ(server.requests().size(), asked + 1);
    EXPECT_TRUE(files::fileExists(fileOf("/earlier/0.png")));
}

// The mark in the names of the parts that a game made, as a game of a process that has ended had it.
std::string markOfAnEndedGame() {
    const pid_t ended = fork();
    if (ended == 0) _exit(0);
    waitpid(ended, nullptr, 0);
    char digits[16];
    return "~" + std::string(digits, std::to_chars(digits, std::end(digits), ended, 36).ptr) + "~1z";
}

// The parts of downloads that an earlier run left, as one that was killed leaves them, a moment or long ago:
// they go before the first download of this run, and what this run downloads stays until it is done.
TEST_F(StoredPictures, AtTheFirstDownloadThePartsLeftByAnEarlierRunGo) {
    const auto now = fs::file_time_type::clock::now();
    ASSERT_TRUE(files::write(fileOf("/stored.png"), png));
    const std::string ended = markOfAnEndedGame();
    const std::string left[] = {fileOf("/left/0.png") + "." + ended + "a1upoZ",
                                fileOf("/left/1.png") + "." + ended + "Qw34er"};
    for (const auto& [file, age] :
         {std::pair{left[0], std::chrono::hours(24)}, {left[1], std::chrono::hours(0)}}) {
        ASSERT_TRUE(files::write(file, png.substr(0, 100)));
        fs::last_write_time(file, now - age - std::chrono::seconds(2));
    }
    server.setHandler([&](const WebRequest& request) {
        if (request.target.starts_with("/slow/"))
            return WebReply{.body = png + std::string(40 << 10, '\0'), .bytesPerSecond = 2000};
        return WebReply{.body = png};
    });
    const auto bodiesOf = [](const std::string& file) {
        int count = 0;
        for (const auto& entry : fs::directory_iterator(fs::path(file).parent_path()))
            count += entry.path().string().starts_with(file + ".");
        return count;
    };
    scene->addChild(
        SpriteUrlNode::create("", server.url("/slow/0.png"), false, SpriteUrlNodeKind::RoundHead));
    stepSeconds(0.5);
    test::waitForBackgroundWork();
    for (const std::string& file : left) EXPECT_FALSE(files::fileExists(file)) << file;
    EXPECT_TRUE(files::fileExists(fileOf("/stored.png")));
    EXPECT_EQ(bodiesOf(fileOf("/slow/0.png")), 1);

    scene->addChild(SpriteUrlNode::create("", server.url("/now.png"), false, SpriteUrlNodeKind::RoundHead));
    stepSeconds(0.5);
    test::waitForBackgroundWork();
    EXPECT_TRUE(files::fileExists(fileOf("/now.png")));
    EXPECT_EQ(bodiesOf(fileOf("/slow/0.png")), 1) << "still on its way";
}

// What another game on the same folder is told: the folder, its picture's name and where it tells that the
// body of its picture has begun.
constexpr char kOtherFolder[] = "POKER_OTHER_GAME_FOLDER";
constexpr char kOtherPicture[] = "POKER_OTHER_GAME_PICTURE";
constexpr char kOtherReady[] = "POKER_OTHER_GAME_READY";
// How many pictures it downloads, and how many bytes of each come before their host stalls.
constexpr char kOtherParts[] = "POKER_OTHER_GAME_PARTS";
constexpr char kOtherBytes[] = "POKER_OTHER_GAME_BYTES";

// The name of another game's picture of that number, the first the one it is told.
std::string nameOfOther(const std::string& picture, int number) {
    return number == 0 ? picture : format("%d.%s", number, picture.c_str());
}

// Another game, which downloads pictures into the folder from a host that stalls once some of each has come,
// and goes on until it is killed.
struct OtherGame {
    pid_t process = 0;

    explicit OtherGame(const std::string& picture, int parts = 1, std::size_t bytes = 1000) {
        int ready[2];
        EXPECT_EQ(pipe(ready), 0);
        std::string program = "/proc/self/exe";
        std::string filter =
            "--gtest_filter=" + std::string(testing::UnitTest::GetInstance()->current_test_suite()->name()) +
            "." + testing::UnitTest::GetInstance()->current_test_info()->name();
        char* arguments[] = {program.data(), filter.data(), nullptr};
        setenv(kOtherFolder, files::writablePath().c_str(), 1);
        setenv(kOtherPicture, picture.c_str(), 1);
        setenv(kOtherReady, std::to_string(ready[1]).c_str(), 1);
        setenv(kOtherParts, std::to_string(parts).c_str(), 1);
        setenv(kOtherBytes, std::to_string(bytes).c_str(), 1);
        EXPECT_EQ(posix_spawn(&process, program.c_str(), nullptr, nullptr, arguments, environ), 0);
        close(ready[1]);
        char told = 0;
        EXPECT_EQ(read(ready[0], &told, 1), 1) << "the other game began no download";
        close(ready[0]);
    }
    ~OtherGame() { kill(); }

    void kill() {
        if (process == 0) return;
        ::kill(process, SIGKILL);
        waitpid(std::exchange(process, 0), nullptr, 0);
    }
};

// The test that starts it, in a process of its own, with the folder and the rest in its environment.
[[noreturn]] void playTheOtherGame() {
    const char* folder = std::getenv(kOtherFolder);
    const char* picture = std::getenv(kOtherPicture);
    const char* ready = std::getenv(kOtherReady);
    if (!folder || !picture || !ready) std::abort();
    const int parts = std::atoi(std::getenv(kOtherParts));
    const std::size_t come = std::strtoull(std::getenv(kOtherBytes), nullptr, 10);
    files::removeFolder(files::writablePath());  // its own, which it would remove at its end
    if (!files::setWritablePath(folder)) std::abort();
    const auto body = std::make_shared<const std::string>(4 * come / 3, 'x');
    WebServer server([&](const WebRequest&) {
        return WebReply{.sharedBody = body, .stallAfter = come, .offersRanges = true};
    });
    std::vector<http::Request> requests;
    for (int i = 0; i < parts; ++i) {
        const std::string url = server.url("/") + nameOfOther(picture, i);
        requests.push_back(
            picture_cache::download(url, picture_cache::fileOf(url, nameOfOther(picture, i)), {}));
    }
    while (std::ranges::any_of(
        requests, [&](const http::Request& request) { return request.receivedBytes() < come; })) {
        stepFrames();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (write(std::atoi(ready), "!", 1) != 1) std::abort();
    for (;;) {
        stepFrames();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// The bodies of the folder whose names begin so.
std::vector<std::string> bodiesOf(const std::string& start) {
    std::vector<std::string> bodies;
    for (const auto& entry : fs::directory_iterator(files::writablePath() + caches::kPictures)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(start) && !name.ends_with(".png")) bodies.push_back(entry.path().string());
    }
    return bodies;
}

// Two games on one folder, and a third that was killed, with the clock set back and forth between them: the
// first download of this one removes only the body that no running game goes on with, whatever the times of
// the files, and each running game's download goes on.
TEST_F(StoredPictures, TheBodiesOfAGameThatRunsStayWhateverTheirTimes) {
    if (std::getenv(kOtherFolder)) playTheOtherGame();
    const auto now = fs::file_time_type::clock::now();
    OtherGame running("running.png");
    OtherGame killed("killed.png");
    killed.kill();
    const auto runningBodies = bodiesOf("running-");
    const auto killedBodies = bodiesOf("killed-");
    ASSERT_EQ(runningBodies.size(), 1u);
    ASSERT_EQ(killedBodies.size(), 1u);
    fs::last_write_time(runningBodies[0], now - std::chrono::hours(1));
    fs::last_write_time(killedBodies[0], now + std::chrono::hours(1));

    // The background waits until this game's own body has been dated before its listing.
    std::atomic<bool> dated = false;
    runInBackground([&dated] {
        while (!dated) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    server.setHandler([&](const WebRequest&) { return WebReply{.body = png, .bytesPerSecond = 2000}; });
    std::optional<http::Response> answer;
    const std::string url = server.url("/own.png");
    picture_cache::download(url, fileOf("/own.png"),
                            [&](const http::Response& response) { answer = response; });
    const auto ownBodies = bodiesOf("own-");
    ASSERT_EQ(ownBodies.size(), 1u);
    fs::last_write_time(ownBodies[0], now - std::chrono::hours(1));
    dated = true;
    test::waitForBackgroundWork();

    EXPECT_FALSE(fs::exists(killedBodies[0]));
    EXPECT_TRUE(fs::exists(runningBodies[0]));
    EXPECT_TRUE(fs::exists(ownBodies[0]));
    while (!answer) stepFrames();
    EXPECT_TRUE(answer->ok()) << answer->error;
    EXPECT_TRUE(files::read(answer->bodyFile) == png);
}

// A game that is killed while this one downloads: its parts go within a few seconds, not at some later
// listing, and those of this game stay.
TEST_F(StoredPictures, ThePartsOfAGameThatEndsGoWhileThisOneDownloads) {
    if (std::getenv(kOtherFolder)) playTheOtherGame();
    constexpr int kParts = 10;
    // Of the client's clock, in frames that never run ahead of real time: the folder is listed at least every
    // real second while a part of this game grows.
    constexpr double kMostSeconds = 3;
    server.setHandler([&](const WebRequest&) { return WebReply{.body = png, .bytesPerSecond = 100}; });
    const http::Request own = picture_cache::download(server.url("/own.png"), fileOf("/own.png"), {});
    ASSERT_EQ(bodiesOf("own-").size(), 1u);
    OtherGame other("ended.png", kParts);
    other.kill();
    const auto countEnded = [] {
        int count = 0;
        for (const auto& entry : fs::directory_iterator(files::writablePath() + caches::kPictures))
            count += entry.path().filename().string().find("ended-") != std::string::npos;
        return count;
    };
    ASSERT_EQ(countEnded(), kParts);
    EXPECT_TRUE(RealTimeFrames().stepUntil([&] { return countEnded() == 0; }, kMostSeconds));
    EXPECT_EQ(bodiesOf("own-").size(), 1u);
    EXPECT_TRUE(own.isPending());
}

// Of the bodies of downloads in the folder, as they are at this moment, on any thread.
std::uintmax_t bodyBytesInFolder(const std::string& folder) {
    return bytesInFolder(folder, [](const std::string& name) { return !name.ends_with(".png"); });
}

// Another game holds parts of photos in the folder, and this one downloads as many: the parts of both keep
// within the most together, as another thread finds them at any moment, and this one's take the room left.
TEST_F(StoredPictures, ThePartsOfAllGamesOnTheFolderKeepWithinTheMostTogether) {
    if (std::getenv(kOtherFolder)) playTheOtherGame();
    constexpr int kPhotos = 5;
    constexpr std::size_t kPart = 12 << 20;
    constexpr double kSeconds = 3;  // of the client's clock, for this game's parts to take the room left
    OtherGame other("other.png", kPhotos, kPart);
    const std::string folder = files::writablePath() + caches::kPictures;
    ASSERT_GE(bodyBytesInFolder(folder), kPhotos * kPart);
    const auto photo = std::make_shared<const std::string>(png + std::string(16'000'000 - png.size(), '\0'));
    server.setHandler([&](const WebRequest&) {
        return WebReply{.sharedBody = photo, .stallAfter = kPart, .offersRanges = true};
    });
    std::atomic<std::uintmax_t> mostBytes = 0;
    std::jthread measure([&mostBytes, folder](std::stop_token stop) {
        while (!stop.stop_requested()) mostBytes = std::max(mostBytes.load(), bodyBytesInFolder(folder));
    });
    std::vector<http::Request> requests;
    for (int i = 0; i < kPhotos; ++i)
        requests.push_back(
            picture_cache::download(server.url(format("/%d.png", i)), fileOf(format("/%d.png", i)), {}));
    std::size_t came = 0;
    RealTimeFrames().stepFor(kSeconds);
    for (const http::Request& request : requests) came += request.receivedBytes();
    measure.request_stop();
    measure.join();
    EXPECT_LE(mostBytes.load(), http::kMostBodyBytesOnDisk);
    EXPECT_GT(came, http::kMostBodyBytesOnDisk - kPhotos * kPart - kPart);
}

// Every descriptor taken, for as long as it lives.
class NoFreeDescriptor {
public:
    NoFreeDescriptor() {
        getrlimit(RLIMIT_NOFILE, &limit_);
        rlimit lowered = limit_;
        lowered.rlim_cur = std::min<rlim_t>(limit_.rlim_cur, 4096);
        setrlimit(RLIMIT_NOFILE, &lowered);
        for (int file = 0; (file = dup(STDERR_FILENO)) >= 0;) taken_.push_back(file);
    }
    ~NoFreeDescriptor() {
        for (const int file : taken_) close(file);
        setrlimit(RLIMIT_NOFILE, &limit_);
    }

private:
    rlimit limit_{};
    std::vector<int> taken_;
};

// The first download finds no free descriptor, to look at this process with or to write with: a part made
// later is still this game's, for another game that lists the folder.
TEST_F(StoredPictures, APartMadeAfterALookAtTheProcessFailedIsStillItsGames) {
    if (std::getenv(kOtherFolder)) playTheOtherGame();
    constexpr double kMostSeconds = 5;      // of the client's clock, for the first bytes from a loopback host
    constexpr double kOthersListing = 0.5;  // for the other game to list the folder
    std::optional<http::Response> first;
    runInBackground([] {});  // its thread is started beforehand
    test::waitForBackgroundWork();
    platform::curl();  // and the transfer library loaded, as the game's second frame does
    {
        const NoFreeDescriptor none;
        picture_cache::download(server.url("/first.png"), fileOf("/first.png"),
                                [&](const http::Response& response) { first = response; });
    }
    while (!first) stepFrames();
    EXPECT_FALSE(first->ok());
    server.setHandler([&](const WebRequest&) { return WebReply{.body = png, .stallAfter = 100}; });
    const http::Request own = picture_cache::download(server.url("/own.png"), fileOf("/own.png"), {});
    ASSERT_TRUE(RealTimeFrames().stepUntil([&] { return own.receivedBytes() > 0; }, kMostSeconds));
    const OtherGame other("other.png");
    RealTimeFrames().stepFor(kOthersListing);
    test::waitForBackgroundWork();
    EXPECT_EQ(bodiesOf("own-").size(), 1u);
    EXPECT_TRUE(own.isPending());
}

// Of a running process: when it started, as its parts are marked with it.
unsigned long long startOf(pid_t process) {
    const std::string stat = files::read(format("/proc/%d/stat", process)).value_or("");
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    for (int i = 0; i < 20; ++i) fields >> field;
    return std::stoull(field);
}

std::string inBase36(unsigned long long number) {
    char digits[16];
    return std::string(digits, std::to_chars(digits, std::end(digits), number, 36).ptr);
}

// Parts named as if made by processes that run now, this one and its parent, and at the start of each, or
// at another time, as a process of the same number in an earlier run of a game would have: the first
// download of this game removes those of the other times.
TEST_F(StoredPictures, APartOfAProcessOfTheSameNumberThatStartedAtAnotherTimeGoes) {
    const std::string prefix = fileOf("/left.png") + ".";
    struct Case {
        pid_t process;
        bool sameStart;
    };
    std::vector<std::pair<std::string, bool>> parts;  // and whether it stays
    for (const Case row : {Case{getpid(), false}, {getppid(), false}, {getppid(), true}}) {
        const unsigned long long start = startOf(row.process) + (row.sameStart ? 0 : 1);
        const std::string part = prefix + "~" + inBase36(row.process) + "~" + inBase36(start) + "Ab12Cd";
        ASSERT_TRUE(files::write(part, png));
        parts.emplace_back(part, row.sameStart);
    }
    picture_cache::download(server.url("/now.png"), fileOf("/now.png"), {});
    test::waitForBackgroundWork();
    for (const auto& [part, stays] : parts) EXPECT_EQ(files::fileExists(part), stays) << part;
}

// A folder near its most, of an earlier run, while a large photo comes from a host paced by the client's
// clock: the folder with the part of the photo that has come stays within the most, give or take what a few
// frames bring, each frame after the background thread has done what the one before gave it.
TEST_F(StoredPictures, ThePartsOfDownloadsUnderWayCountTowardsTheMost) {
    constexpr int kEarlier = 10;
    constexpr std::uintmax_t kPhotoBytes = 15'000'000;
    constexpr std::size_t kBytesPerSecond = 5'000'000;
    constexpr int kFewFrames = 3;
    constexpr double kMostSeconds = 20;  // of the client's clock, for a photo that takes 3 s of it
    const auto leeway =
        static_cast<std::uintmax_t>(kFewFrames * kBytesPerSecond * Stage::get().frameInterval());
    ASSERT_TRUE(storeEarlier(kEarlier));
    ASSERT_LE(folderBytes(), picture_cache::kMostStoredBytes);
    WebServer::paceByClientClock();
    const auto photo = std::make_shared<const std::string>(png + std::string(kPhotoBytes - png.size(), '\0'));
    server.setHandler(
        [&](const WebRequest&) { return WebReply{.bytesPerSecond = kBytesPerSecond, .sharedBody = photo}; });
    const auto shown = SpriteUrlNode::create("", server.url("/photo.png"), false, SpriteUrlNodeKind::Photo);
    scene->addChild(shown);
    std::uintmax_t most = 0;
    RealTimeFrames frames([&](double) {
        most = std::max(most, folderBytes());
        test::waitForBackgroundWork();
    });
    EXPECT_TRUE(frames.stepUntil([&] { return !shown->find("loading"); }, kMostSeconds));
    test::waitForBackgroundWork();
    EXPECT_TRUE(files::fileExists(fileOf("/photo.png")));
    EXPECT_LE(most, picture_cache::kMostStoredBytes + leeway);
    EXPECT_LE(folderBytes(), picture_cache::kMostStoredBytes);
    EXPECT_TRUE(files::fileExists(fileOf(format("/earlier/%d.png", kEarlier - 1))));
}

// Emptied by the settings meanwhile, the folder is not taken to hold what it held.
TEST_F(StoredPictures, AnEmptiedFolderKeepsWhatComesAfter) {
    for (int i = 0; i < 9; ++i) show(format("/first/%d.png", i));
    ASSERT_TRUE(caches::clear(caches::kPictures));
    for (int i = 0; i < 9; ++i) show(format("/second/%d.png", i));
    for (int i = 0; i < 9; ++i) EXPECT_TRUE(files::fileExists(fileOf(format("/second/%d.png", i)))) << i;
}

}  // namespace
