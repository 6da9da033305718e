/*
 * Launches the client, follows its way into and out of the background, and takes it down again.
 * onLaunch() posts the notice request, sizes the view, prepares caches and services, registers the
 * screens and shows the splash; then it loads the data and the launch counters. The notice reply
 * goes to ClientProtocol, which connects to the game server. onBackground() and onForeground()
 * pause and resume the stage, note the time in the config and send a heartbeat. The destructor
 * ends the running screen before it shuts down the services that screen still uses.
 */
#include "Classes/AppDelegate.h"

#include <cstdlib>

#include "Classes/Bridges/SocialLogin.h"
#include "Classes/Client/ClientProtocol.h"
#include "Classes/Client/PreferenceKeys.h"
#include "Classes/Client/ShopEntrance.h"
#include "Classes/Client/UserInfo.h"
#include "Classes/Engine/ConfigSystem/ConfigSystem.h"
#include "Classes/Engine/ConfigSystem/DBSystem.h"
#include "Classes/Engine/SceneSystem/SceneSystem.h"
#include "Classes/Engine/Settings.h"
#include "Classes/Engine/SoundSystem/SoundSystem.h"
#include "Classes/Engine/TextSystem/Texts.h"
#include "Classes/Engine/TextSystem/XmlText.h"
#include "Classes/Engine/Tools/CacheFolders.h"
#include "Classes/Engine/Tools/LogWriteFile.h"
#include "Classes/Engine/Tools/localTools.h"
#include "Classes/GameBridge.h"
#include "Classes/Profile/Card/PalyerInfoLayer.h"
#include "Classes/Profile/Card/PopPlayerInfoLayer.h"
#include "Classes/Public/Speech/SpeechPlayer.h"
#include "Classes/Public/Speech/SpeechRecorder.h"
#include "Classes/Public/Tips/TipsBox.h"
#include "Classes/Screens.h"
#include "Classes/Shop/Store/ShopLayer.h"
#include "Platform/Audio/Audio.h"
#include "Platform/Base/Log.h"
#include "Platform/Base/MainThread.h"
#include "Platform/Layout/Layout.h"
#include "Platform/Net/Http.h"
#include "Platform/Scene/Scheduler.h"
#include "Platform/Scene/Stage.h"
#include "Platform/Storage/Preferences.h"

using namespace platform;

namespace {

// The language number for both the notice address and UserInfo, with the numbering of
// BridgedGame::userLanguage().
constexpr int kEnglish = 0;
constexpr unsigned kScreenSlots = 16;

// Runs the task in the frame after the first, which so waits for nothing that it does not show: the first
// frame runs the tasks posted until then, this one's first half among them.
void afterTheFirstFrame(Task task) {
    // The outer task only posts the inner one, which puts the work one frame later. The lambda is
    // mutable because a captured task would otherwise be const, and std::move would not move it.
    postToMainThread([task = std::move(task)]() mutable { postToMainThread(std::move(task)); });
}

// The reply names the game server.
void askNoticeService() {
    // The callback captures nothing and looks up ClientProtocol when the reply arrives.
    http::get(
        noticeUrl(kEnglish),
        [](const http::Response& reply) { ClientProtocol::getInstance()->onServerGotten(reply); },
        http::kMaxServiceBodyBytes);
}

void setUpView() {
    constexpr Size design = AppDelegate::kDesignSize;
    Stage& stage = Stage::get();
    stage.setTitle("Poker");
    print("game version: %s \n", "V0.1 2014-11-13 5555 ");
    // Compares the two aspect ratios by cross-multiplication, without a division. A 1920x1080
    // frame gives 1080 * 1136 = 1226880 < 640 * 1920 = 1228800, so it counts as wider and the
    // height is fixed; 1024x768 gives 872448 against 655360, so the width is fixed. Equal ratios
    // take the fixed width.
    const bool isWider = stage.frameSize().height * design.width < design.height * stage.frameSize().width;
    stage.setDesignSize(design, isWider ? DesignFit::FixedHeight : DesignFit::FixedWidth);
    stage.setFrameInterval(1.0 / 60);
}

void startServices() {
    connectBridges();
    initFaceBook();
    setLayoutTextSource(textOf);
    TipsBox::becomePresenter();
    setShopOpener([] { ShopLayer::callShowLayer(); });
    PlayerCard::setMaker(PopPlayerInfoLayer::create);
    TablePlayerCard::setMaker(PalyerInfoLayer::create);

    // The result is dropped, as in the getInstance() calls below: what matters is that they happen
    // here, before registerScreens() and the splash.
    ClientProtocol::getInstance();
    screens().SetSize(kScreenSlots);
    afterTheFirstFrame([] { audio::initialize(); });  // the splash plays no sound
    engine::SoundSystem::getInstance();
    engine::ConfigSystem::getInstance();
    SpeechRecorder::getInstance();
    SpeechPlayer::getInstance();
}

void loadLaunchCounters(UserInfo& user) {
    user.setGames(preferences::getInt(kGamesKey));
    user.setLogins(preferences::getInt(kLoginsKey));
    user.setGooglePlayCommentAward(preferences::getBool(kRatingAwardKey));
    int installTime = preferences::getInt(kInstallTimeKey);
    // Any stored value below 1 counts as no install time: the current time takes its place and is
    // written to the preferences as decimal text. A value of 1 or more is kept and nothing is
    // written.
    if (installTime < 1) {
        installTime = localTools::getTimeMs();
        preferences::setString(kInstallTimeKey, format("%ld", static_cast<long>(installTime)));
    }
    user.setInstallTime(installTime);
}

// Returns the very value it logged, so the log and the time kept in the config agree.
int logTime(const char* event) {
    const int now = localTools::getTimeMs();
    log("%s at %d", event, now);
    return now;
}

}  // namespace

bool AppDelegate::onLaunch() {
    // Its reply comes frames later anyway; what sends it is loaded once the splash shows.
    afterTheFirstFrame(askNoticeService);
    setUpView();
    const java::Language language = java::deviceLanguage();
    XmlText::getInstance()->setXmlLoaclLangue(language);
    caches::createAll();
    startServices();
    // A failure leaves before the splash, the data load and the counters; the tasks posted above
    // stay queued.
    if (!registerScreens()) return false;
    screens().ChangeSceneById(SceneId::Splash);

    log("langue:%d", static_cast<int>(language));
    UserInfo::getInstance()->setLanguage(kEnglish);
    engine::DBSystem::getInstance()->LoadData();
    loadLaunchCounters(*UserInfo::getInstance());
    LogWriteFile::install();
    return true;
}

// The heartbeats go out only while there is a connection.
void AppDelegate::onBackground() {
    Stage::get().pause();
    config().setSavetPause_tv(logTime("paused"));
    ClientProtocol::getInstance()->req_Heartbeat();
    engine::SoundSystem::getInstance()->stopAll();
}

void AppDelegate::onForeground() {
    Stage::get().resume();
    config().setSavetResume_tv(logTime("resumed"));
    ClientProtocol::getInstance()->req_Heartbeat();
}

AppDelegate::~AppDelegate() {
    // The running screen leaves first, while it still has every service: the login screen saves on leaving.
    Stage::get().end();
    setLogSink({});
    // Written after the stage has ended, so that what the leaving screen changed in the config is
    // included.
    config().UpdateToFile();
    XmlText::getInstance()->releaseAllFile();
    audio::shutDown();
    Scheduler::get().unscheduleEverything();
}
