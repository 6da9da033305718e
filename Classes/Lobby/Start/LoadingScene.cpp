/*
 * Takes the player to the saved target scene through stages that update() runs once a frame. Each
 * frame checks the time-out, moves the bar and does the work of the current stage; server messages
 * mostly just set ready_, which lets a waiting stage go on. A login that finds the player still
 * seated at a table changes the target and runs the stages a second time. The failure paths stop
 * the frame updates first, or replace them, so that no stage advances behind a message box.
 */
#include "Classes/Lobby/Start/LoadingScene.h"

#include <span>

#include "Classes/Client/ClientProtocol.h"
#include "Classes/Client/LandProtocol.h"
#include "Classes/Client/PreferenceKeys.h"
#include "Classes/Client/ServerAddress.h"
#include "Classes/Client/UserInfo.h"
#include "Classes/Engine/SocialLogin/GetSdkUserInfo.h"
#include "Classes/Engine/SoundSystem/SoundSystem.h"
#include "Classes/Engine/TextSystem/Texts.h"
#include "Classes/Engine/Tips.h"
#include "Classes/Engine/Tools/CacheFolders.h"
#include "Classes/Engine/Tracking/TrackSystem.h"
#include "Classes/Lobby/Home/MainScene.h"
#include "Classes/Network/Connection/OnlineConnection.h"
#include "Classes/Network/TipWebSocketClose.h"
#include "Classes/Public/Pictures/SpriteUrlNodeManger.h"
#include "Classes/Public/Tools/TimerNode.h"
#include "Platform/Base/Log.h"
#include "Platform/Render/Texture.h"
#include "Platform/Storage/Files.h"
#include "Platform/Storage/Preferences.h"

using namespace platform;

namespace {

constexpr const char* kUpdateKey = "update";
constexpr const char* kStopwatchName = "SpeechTimerNode";
constexpr const char* kReconnectPauseName = "NetTimerNode";

constexpr std::int64_t kTimeOutMs = 15'000;
// Shorter than the time-out on the same stopwatch: a login sent after 10 s without the picture's
// address still has about 5 s for its reply.
constexpr std::int64_t kHeadAddressPatienceMs = 10'000;
constexpr std::int64_t kReconnectPauseMs = 1'000;
constexpr int kTimeOutCode = 3;  // shown in the box

// From empty to full takes at least 200 frames.
constexpr float kPercentPerFrame = 0.5f;
constexpr float kFullBar = 99.99f;

constexpr const char* kLobbyPictures[]{
    "Background/GamePublic_bg.jpg", "Background/GamePublic_bg1.png",
    "Background/GamePublic_db.png", "Background/Shop_db.png",
    "Background/Shop_db1.png",      "Background/Tips_db.png",
    "Default/Tips_xxt.png",         "Default/Tips_xxt1.png",
    "Default/Head_Df.png",          "Default/Head_Dm.png",
    "Default/Mask192.png",          "Image/AchieveIcon.png",
    "Image/FriendPersonalRank.png", "Image/ItemIcon.png",
    "Image/LoginAward.png",         "Image/MainScene.png",
    "Image/RoomScene.png",          "Image/ShopSpeechTipsLayer.png",
};
constexpr const char* kTablePictures[]{
    "Background/GamePublic_db1.png",  "Background/GamePublic_db2.png", "Background/GameScene_db.png",
    "Background/GameScene_Table.png", "Background/GameScenebg.jpg",    "Image/ExpAnimation.png",
    "Image/ExpAnimation_hd_bq1.png",  "Image/ExpAnimation_hd_bq2.png", "Image/ExpAnimation_hd_bq3.png",
    "Image/GameScene0.png",
};

OnlineConnection& connection() {
    return *OnlineConnection::getInstance();
}

bool isConnected() {
    return connection().get_state() == ConnectState::Connected;
}

}  // namespace

bool LoadingScene::init() {
    engine::MsgSystem::getInstance()->Register(this, &LoadingScene::HandleMsg);
    return true;
}

void LoadingScene::onEnter() {
    roomServer_.clear();
    if (leadsTo(SceneId::None)) log("loading Error");
    ClientProtocol::getInstance()->RegisterRunMsgReceiverObj(this);
    buildView();
    scheduleEveryFrame(kUpdateKey, [this](float) { update(); });
    // waitedMs() uses the timer node without a check, so it has to exist before the first update.
    restartStopwatch();
    // A link that is already open or being opened is kept.
    if (connection().get_state() == ConnectState::Closed) connectToServer(defaultServerAddress());

    ready_ = false;
    progress_ = 0;
    stage_ = LoadingStage::QueuePictures;
    showProgress();
    SpriteUrlNodeManger::pureAllHeadCache();
    TipWebSocketClose::getInstance()->setIsLoginOut(false);
}

void LoadingScene::onExit() {
    stop();
    removeAllChildren();
    // From here on HandleMsg ignores messages until the next visit has built its layout.
    layout_ = nullptr;
    roomServer_.clear();
    ClientProtocol::getInstance()->ClearRunMsgReceiverObj();
    files::createFolder(files::writablePath() + caches::kVoices);
    // A box that is answered after this finds no hold'em target, which giveUp()'s callback checks
    // before it acts for a player from the lobby.
    setSaveLoadSceneID(SceneId::None);
    // Picture and switch completions that captured the old number no longer touch the stages.
    ++visit_;
}

void LoadingScene::stop() {
    unschedule(kUpdateKey);
}

void LoadingScene::leaveFor(SceneId screen) {
    screens().ChangeSceneById(screen, false, getSaveLoadeffectId());
}

void LoadingScene::restartStopwatch() {
    removeChildByName(kStopwatchName);
    addChild(TimerNode::createTimer(TimerNode::kMillisecondsUp, 0), 0, kStopwatchName);
}

std::int64_t LoadingScene::waitedMs() const {
    return childByName<TimerNode>(kStopwatchName)->getTimer_s();
}

void LoadingScene::update() {
    if (hasTimedOut()) return giveUp();
    advanceBar();
    switch (stage_) {
        case LoadingStage::QueuePictures: return queuePictures();
        case LoadingStage::Connect: return connect();
        case LoadingStage::JoinOrFinishLogin:
            // For a table connect() has already set ready_, so the join goes out on the next
            // frame; for the lobby the login reply sets it.
            if (ready_) leadsToTable() ? joinRoom() : finishLogin();
            return;
        case LoadingStage::AwaitReply:
            // After a join this waits for the reply, as joinRoom() cleared ready_. After a login
            // ready_ is still true, so only the logged-out flag can hold the stage.
            if (ready_ && !TipWebSocketClose::getInstance()->getIsLoginOut()) stage_ = LoadingStage::Finish;
            return;
        case LoadingStage::Finish: return finish();
    }
}

void LoadingScene::advanceBar() {
    // How far the bar runs ahead while each stage waits.
    constexpr float kCaps[]{0, 50, 75, 90, 100};
    // The stage's position in the enum picks its cap, so both orders must agree. In Connect the
    // bar climbs by 0.5 a frame and rests at 50; if that stage ends while the bar is at 20, it
    // simply climbs on towards 75.
    if (progress_ < kCaps[static_cast<int>(stage_)]) progress_ += kPercentPerFrame;
    showProgress();
}

// A second box would be dropped, and with it the only way out; so the time-out waits for an open one.
bool LoadingScene::hasTimedOut() const {
    const bool canTimeOut = leadsTo(SceneId::HoldemTable) || leadsTo(SceneId::Lobby);
    return canTimeOut && !ready_ && waitedMs() > kTimeOutMs && !childByTag(kTipsBoxTag);
}

void LoadingScene::giveUp() {
    // A room code of 0 means that the player chose the table in the lobby; a player returned to a
    // seat by finishLogin() has a code above 0. Only the former keeps the link, because the room
    // list needs it.
    const bool cameFromLobby = leadsTo(SceneId::HoldemTable) && UserInfo::getInstance()->getRoomCode() == 0;
    const bool isLinkBroken = leadsTo(SceneId::Lobby) && !isConnected();
    if (!cameFromLobby) connection().close();

    const std::string text =
        isLinkBroken ? textOf("STR_NETWORK_ERROR_CHECK") : formatText("STR_NETWORK_REQUEST", kTimeOutCode);
    tips().CallTips(TipsBoxType::Ok, text, "", [this, cameFromLobby] {
        if (cameFromLobby) {
            if (!leadsTo(SceneId::HoldemTable)) return;
            if (isConnected()) return leaveFor(SceneId::RoomList);
            connection().close();
        }
        leaveFor(SceneId::Login);
    });
    // Without this a late reply could set ready_ and carry the stages on behind the box.
    stop();
    using tracking::ErrorKind;
    track(Behavior::Error,
          {{BehaviorParam::ErrorKind, isLinkBroken ? ErrorKind::NetworkBroken : ErrorKind::TimeOver}});
}

void LoadingScene::queuePictures() {
    // With any other target the screen stays in this stage.
    if (!leadsTo(SceneId::Lobby) && !leadsToTable()) return;
    using Files = std::span<const char* const>;
    const Files pictures = leadsToTable() ? Files(kTablePictures) : Files(kLobbyPictures);
    // The full count is set before the first load is requested, since each completion takes one
    // off.
    pendingPictures_ = static_cast<int>(pictures.size());
    for (const char* file : pictures) {
        textures::loadAsync(file, [self = Weak(this), visit = visit_](Texture*) {
            if (self.get() && self.get()->visit_ == visit) self.get()->ASYNCallBack();
        });
    }
    // The pictures go on loading while the link is made; connect() waits for both.
    stage_ = LoadingStage::Connect;
}

void LoadingScene::ASYNCallBack() {
    log("LoadingScene::ASYNCallBack localLoadResSize = %d", pendingPictures_);
    --pendingPictures_;
}

void LoadingScene::connect() {
    if (connection().get_state() == ConnectState::Closed) return reconnect();
    if (!isConnected() || pendingPictures_ > 0) return;
    // Entering a table needs no login here, so ready_ is set at once and the next stage joins the
    // room.
    if (!leadsToTable()) return sendLogin();
    ready_ = true;
    stage_ = LoadingStage::JoinOrFinishLogin;
}

void LoadingScene::reconnect() {
    // update() comes here every frame while the link is closed; the countdown node keeps it from
    // starting a new attempt each time.
    if (childByName(kReconnectPauseName)) return;
    addChild(TimerNode::createTimer(TimerNode::kMillisecondsDown, kReconnectPauseMs), 0, kReconnectPauseName);
    connectToServer(userServerAddress());
}

// A Facebook login waits a while for the address of its head picture.
void LoadingScene::sendLogin() {
    GetSdkUserInfo* profile = GetSdkUserInfo::getIntance();
    if (waitedMs() > kHeadAddressPatienceMs) {
        profile->setTimeout(true);
    } else if (UserInfo::getInstance()->getType() == LoginKind::Facebook &&
               profile->getResult() == GetSdkUserInfo::kUnderWay) {
        // The stage stays at Connect, so the question is asked again on the next frame.
        return;
    }
    // Cleared before the request is sent, so that the reply's signal cannot be wiped out;
    // joinRoom() keeps the same order.
    ready_ = false;
    stage_ = LoadingStage::JoinOrFinishLogin;
    LandProtocol::getInstance()->sendLogin();
}

void LoadingScene::joinRoom() {
    ready_ = false;
    stage_ = LoadingStage::AwaitReply;
    // A login just before has left the replies with the request framework.
    ClientProtocol::getInstance()->RegisterRunMsgReceiverObj(this);
    ClientProtocol::getInstance()->HandleMsg(
        leadsTo(SceneId::HoldemTable) ? NET_REQ_R_JOIN : NET_REQ_R_POKER_JOIN, getSaveGameRoomID());
}

void LoadingScene::finishLogin() {
    TipWebSocketClose::getInstance()->start();
    UserInfo* user = UserInfo::getInstance();
    files::createFolder(files::writablePath() + format("%d/", user->getUserId()));

    // The target becomes the table and the stages start over with its pictures. The bar keeps its
    // place, and the new stopwatch grants another full 15 s. This time the stages end in
    // joinRoom() instead of here.
    if (user->getRoomCode() > 0) {  // the player still sits at that table
        setSaveGameRoomID(user->getRoomCode());
        setSaveLoadSceneID(SceneId::HoldemTable);
        ready_ = false;
        stage_ = LoadingStage::QueuePictures;
        restartStopwatch();
        return;
    }
    if (auto* lobby = screens().GetSceneLayerByID<MainScene>(SceneId::Lobby)) lobby->setbUpdateUi(false);
    user->setLogins(user->getLogins() + 1);
    preferences::setInt(kLoginsKey, user->getLogins());
    stage_ = LoadingStage::AwaitReply;
}

void LoadingScene::finish() {
    // The stage repeats until the bar has caught up: 99.5 is still too little, and the next step
    // to 100 passes.
    if (progress_ <= kFullBar) return;
    leaveFor(getSaveLoadSceneID());
    // The handlers that act while the hold'em table runs then serve the pok deng table too.
    if (leadsTo(SceneId::PokDengTable)) screens().setCurSceneID(SceneId::HoldemTable);
}

void LoadingScene::HandleMsg(const localMessage& message) {
    // Without a layout the screen is not being shown, and a reply must not move its stages.
    if (!isRunningScreen(SceneId::Loading) || !layout_) return;
    switch (message.m_nMsgType) {
        case NET_SUC_R_JOIN:
        case NET_SUC_R_POKER_JOIN: ready_ = true; break;
        case NET_SUC_LOGIN: onLoggedIn(); break;
        case NET_SUC_ROOM_IP:
            if (const auto* host = message.data<std::string>()) goToRoomServer(*host);
            break;
        case NET_SUC_SITDOWN_LIMIT: onSitDownLimit(); break;
        case NET_ERR_GAME: onJoinRefused(); break;
        default: break;
    }
}

void LoadingScene::onLoggedIn() {
    ready_ = true;
    log("login in suc");
    const GetSdkUserInfo* profile = GetSdkUserInfo::getIntance();
    if (profile->getResult() == GetSdkUserInfo::kPictureReceived) {
        preferences::setString(GetSdkUserInfo::kKnownAccountKey, profile->getUserId());
    }
}

void LoadingScene::goToRoomServer(const std::string& host) {
    // The link already leads to the room's server, so there is nothing to switch and the wait is
    // over.
    if (host == connection().get_srv_ip()) {
        ready_ = true;
        return;
    }
    roomServer_ = host;
    // After an automatic login nothing has told the user record a port.
    std::string port = UserInfo::getInstance()->getPort();
    if (port.empty()) port = connection().get_srv_port();
    connection().SwitchConnect(host, port, [this, host, visit = visit_](bool switched) {
        // The address is recorded even when the player has left the screen meanwhile, because the
        // link has moved all the same. Only what follows belongs to this visit.
        if (switched) UserInfo::getInstance()->setIp(host);
        if (visit != visit_) return;
        if (switched) {
            ready_ = true;
        } else {
            // The old server cannot serve this room, so a failed switch ends the visit instead of
            // waiting for the time-out.
            stop();
            leaveFor(SceneId::RoomList);
        }
    });
}

void LoadingScene::onSitDownLimit() {
    if (childByTag(kTipsBoxTag)) return;  // the time-out will end the wait
    tips().CallTips(TipsBoxType::Ok, "", "STR_SITDOWN_LIMIT", [this] { leaveFor(SceneId::RoomList); });
    playSound("Sound/sfx_game_message.ogg");
    // The box alone now decides when the screen is left.
    stop();
}

// A refused join, or one whose snapshot was lost, leads to the room list once its box is closed, with the
// link kept, so that the player may choose again.
void LoadingScene::onJoinRefused() {
    // Errors count only while a table join is unanswered. If the updates have been stopped,
    // another ending is already under way and must not get a second one.
    if (stage_ != LoadingStage::AwaitReply || !leadsToTable() || ready_ || !isScheduled(kUpdateKey)) return;
    // The poll runs under the key of the regular update, so stop() ends it too. If no box is open,
    // it leaves on its first call.
    scheduleEveryFrame(kUpdateKey, [this](float) {
        if (childByTag(kTipsBoxTag)) return;
        stop();
        leaveFor(SceneId::RoomList);
    });
}
