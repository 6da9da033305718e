/*
 * Plays the start of the client against a practice server, from registered but idle screens
 * through the first frames to a live connection. Building Play sets the client up without running
 * a frame, so a test can look at the state before, between and after single frames. Preferences
 * that stand for earlier runs are stored before Play is built.
 */
#include <dlfcn.h>

#include "Classes/Client/UserInfo.h"
#include "Classes/Engine/SceneSystem/SceneSystem.h"
#include "Classes/Engine/SoundSystem/SoundSystem.h"
#include "Classes/Network/Connection/OnlineConnection.h"
#include "Platform/Storage/Files.h"
#include "Platform/Storage/Preferences.h"
#include "Tests/Play/Play.h"

using namespace platform;

namespace {

bool isConnected() {
    return OnlineConnection::getInstance()->get_state() == ConnectState::Connected;
}

TEST(Launch, RegistersTheScreensAndConnectsToTheAnnouncedServer) {
    Play play;
    // Ids 0 to 12 inclusive make thirteen screens, and all of them must exist before any frame has
    // run.
    for (short id = 0; id <= 12; ++id) EXPECT_NE(screens().GetSceneLayerByID(SceneId{id}), nullptr) << id;
    for (const char* folder : {"SnsCache", "IconCache", "SoundCache"})
        EXPECT_TRUE(files::folderExists(folder));
    EXPECT_FALSE(screens().GetSceneById(SceneId::Splash)->isRunning());
    play.frame();
    EXPECT_TRUE(screens().GetSceneById(SceneId::Splash)->isRunning());

    play.until(isConnected, "the connection");
    EXPECT_EQ(play.server.webRequests().front().target, "/tessiva/notice/qryNotice.do?language=0");
    EXPECT_THAT(*files::read("log.log"), testing::HasSubstr("connected."));
}

bool isLoaded(const char* library) {
    // RTLD_NOLOAD gives a handle only for a library that is already in the process, so asking does
    // not load it. Such a handle still adds a reference, which dlclose gives back.
    void* handle = dlopen(library, RTLD_NOW | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
}

// The first frame waits for no library that it does not show: the transfer library comes with the notice
// request, in the frame after it, and the mixer and the keyring only with a sound card and a keyring.
TEST(Launch, LoadsWhatTheFirstFrameDoesNotNeedOnlyAfterIt) {
    constexpr const char* kTransfers = "libcurl.so.4";
    Play play;
    play.frame();
    EXPECT_TRUE(screens().GetSceneById(SceneId::Splash)->isRunning());
    EXPECT_FALSE(isLoaded(kTransfers));
    play.frame();
    EXPECT_TRUE(isLoaded(kTransfers));
    play.until(isConnected, "the connection");
    EXPECT_EQ(play.server.webRequests().front().target, "/tessiva/notice/qryNotice.do?language=0");
    for (const char* library : {"libSDL2_mixer-2.0.so.0", "libsecret-1.so.0"})
        EXPECT_FALSE(isLoaded(library));
}

TEST(Launch, TakesOverTheCountersOfEarlierRuns) {
    preferences::setInt("Logins", 4);
    preferences::setBool("GooglePlayCommentAward", true);
    preferences::setString("InstallTime", "1234");
    Play play;
    const UserInfo& user = *UserInfo::getInstance();
    EXPECT_EQ(user.getInstallTime(), 1234);
    EXPECT_TRUE(user.getGooglePlayCommentAward());
    play.loginAsGuest();
    // One guest login takes the stored 4 to 5, while the install time stays as it was.
    EXPECT_EQ(preferences::getInt("Logins"), 5);
    EXPECT_EQ(preferences::getString("InstallTime"), "1234");
}

TEST(Launch, GoingToTheBackgroundSendsAHeartbeatAndFreesTheSoundChannels) {
    Play play;
    play.until(isConnected, "the connection");
    while (engine::SoundSystem::getInstance()->PlayEMSound(kPressSound, true) != -1) continue;
    // PlayEMSound gives -1 once no channel is left, so the loop above has filled them all. The
    // last check of this test can pass only if channels were freed in between.
    EXPECT_EQ(engine::SoundSystem::getInstance()->getmCurPlayEM(), 31);

    play.expectRequest("ping_pong", [&] { play.application().onBackground(); });
    play.expectRequest("ping_pong", [&] { play.application().onForeground(); });
    EXPECT_NE(playSound(kPressSound), -1);
}

}  // namespace
