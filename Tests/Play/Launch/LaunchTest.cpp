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

TEST(Launch, TakesOverTheCountersOfEarlierRuns) {
    preferences::setInt("Logins", 4);
    preferences::setBool("GooglePlayCommentAward", true);
    preferences::setString("InstallTime", "1234");
    Play play;
    const UserInfo& user = *UserInfo::getInstance();
    EXPECT_EQ(user.getInstallTime(), 1234);
    EXPECT_TRUE(user.getGooglePlayCommentAward());
    play.loginAsGuest();
    EXPECT_EQ(preferences::getInt("Logins"), 5);
    EXPECT_EQ(preferences::getString("InstallTime"), "1234");
}

TEST(Launch, GoingToTheBackgroundSendsAHeartbeatAndFreesTheSoundChannels) {
    Play play;
    play.until(isConnected, "the connection");
    while (engine::SoundSystem::getInstance()->PlayEMSound(kPressSound, true) != -1) continue;
    EXPECT_EQ(engine::SoundSystem::getInstance()->getmCurPlayEM(), 31);

    play.expectRequest("ping_pong", [&] { play.application().onBackground(); });
    play.expectRequest("ping_pong", [&] { play.application().onForeground(); });
    EXPECT_NE(playSound(kPressSound), -1);
}

}  // namespace
