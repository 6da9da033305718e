/*
 * Runs the lobby screen from entry to exit. onEnter loads the layouts, then either builds from the
 * data at hand or hides the controls and asks the server; in that case the answer reaches
 * updateMainUI through HandleMsg, and the screen is built there. Once built, it is kept up to date
 * by backMainSceneUpdate, which renews the figures in place. onExit removes the children and
 * clears the pointers to them, and a null buttons_ then tells late callers that there is nothing
 * to draw on.
 */
#include "Classes/Lobby/Home/MainScene.h"

#include <algorithm>

#include "Classes/Bridges/SocialLogin.h"
#include "Classes/Bridges/TalkingDataDelegate.h"
#include "Classes/Bridges/XLocationManager.h"
#include "Classes/Client/LandProtocol.h"
#include "Classes/Client/UserInfo.h"
#include "Classes/Engine/ConfigSystem/DBSystem.h"
#include "Classes/Engine/Settings.h"
#include "Classes/Engine/TextSystem/Texts.h"
#include "Classes/Engine/Tips.h"
#include "Classes/Engine/Tools/localTools.h"
#include "Classes/Engine/Tracking/TrackSystem.h"
#include "Classes/Lobby/Decoration.h"
#include "Classes/Lobby/OpenSettings.h"
#include "Classes/Network/Connection/OnlineConnection.h"
#include "Classes/Public/Pictures/SpriteUrlNode.h"
#include "Classes/Public/Screen/Busy.h"
#include "Classes/Public/Screen/Buttons.h"
#include "Classes/Public/Screen/Layouts.h"
#include "Classes/Public/Screen/PlayerCard.h"
#include "Classes/Shop/Rewards/AchieveLayer.h"
#include "Classes/Shop/Store/ShopFalsh.h"
#include "Classes/Shop/Store/ShopLayer.h"
#include "Platform/Base/Log.h"
#include "Platform/Java/JavaSide.h"
#include "Platform/Widgets/Button.h"
#include "Platform/Widgets/Text.h"

using namespace platform;

namespace {

constexpr const char* kAchievementsName = "achieveLayer";
constexpr int kAchievementsZ = 1;
constexpr float kWallLayoutX = -443;

constexpr int kHeadZ = 2;
constexpr int kHeadFrameZ = 3;
constexpr float kHeadInset = 0.09f;  // of the head's scale, so that the frame covers its edge

struct ScreenButton {
    const char* name;
    const char* pressedPicture;
    SceneId screen;
};
constexpr ScreenButton kScreenButtons[]{
    {"MainScene_haoyou", "Png/MainScene/MainScene_Friends0102.png", SceneId::Friends},
    {"MainScene_huanzhuo", "Png/MainScene/MainScene_huanzhuo0102.png", SceneId::RoomList},
    {"MainScene_youjian", "Png/MainScene/MainScene_message0102.png", SceneId::Mailbox},
    {"MainScene_paihangbang", "Png/MainScene/MainScene_Toprod0102.png", SceneId::Rankings},
    {"MainScene_wanjia", nullptr, SceneId::Profile},
};

void reportLogin() {
    const UserInfo* user = UserInfo::getInstance();
    TalkingDataDelegate::setLogin(std::to_string(user->getUserId()), user->getAccount(),
                                  static_cast<int>(user->getType()));
    TalkingDataDelegate::setSex(static_cast<int>(user->getSex()));
    TalkingDataDelegate::setLevel(user->getLv());
}

void logOff() {
    LandProtocol::getInstance()->sendExitGame();
    saveData().autoLogin = 0;
    engine::DBSystem::getInstance()->SaveData();
    OnlineConnection::getInstance()->close();
    screens().ChangeSceneById(SceneId::Login);
}

void openFanPage() {
    log("MainScene_fans-----------");
    java::openWebAddress(settings().fanPageUrl);
}

void shareApp() {
    constexpr int kShareMode = 2;
    log("MainScene_share-----------");
    ShareToFaceBook("haha", settings().storePageUrl, settings().appIconUrl, kShareMode);
}

bool earnsRedDot(const AchieveData::AchieveListItemData& entry) {
    constexpr double kNextToNothing = 0.000001;
    // The test of `condition` comes before the division, so the divisor is never 0. An unfinished
    // entry at 3 of 10 gives false, since 0.3 is far above the limit; one at 10 of 10 gives true.
    return entry.finish || entry.currFinish < 1 || entry.condition < 1 ||
           entry.currFinish == entry.condition ||
           static_cast<double>(entry.currFinish) / static_cast<double>(entry.condition) <= kNextToNothing;
}

}  // namespace

bool MainScene::init() {
    // The handler is registered for the object, not for a visit, so messages can come while the
    // layouts are gone; HandleMsg turns those away.
    engine::MsgSystem::getInstance()->Register(this, &MainScene::HandleMsg);
    return true;
}

void MainScene::onEnter() {
    loadLayouts();
    redDot()->setVisible(false);
    shownWall_ = WallKind::Recommended;
    shownFriends_ = 0;

    // Set before the request goes out, so that the answer finds it; the assignment also clears a
    // wait left over from a visit that ended early.
    awaitsRefresh_ = needsRefresh_;
    if (needsRefresh_) {
        showControls(false);
        showBusy(this);
        LandProtocol::getInstance()->sendUpDateMainUi();
    } else {
        build();
        reportLogin();
        needsRefresh_ = true;
        XLocationManager::StartUpdate();
    }
    showLoginAward();
    startParticle();
    loadDefaultQuickText();
    // Asked every frame because the offer has to wait until the login award is taken and its
    // pop-up gone, which can happen at any moment.
    scheduleEveryFrame("alms", [this](float) { offerAlmsWhenDue(); });
    // This may start before build() has made the grids: showWholeHeads skips a grid that is null.
    scheduleEveryFrame("wall", [this](float) {
        showWholeHeads();
        fadeQuickStartUnderWall();
    });
}

void MainScene::onExit() {
    for (WallKind kind : {WallKind::Recommended, WallKind::Nearby, WallKind::Active}) {
        LandProtocol::getInstance()->clearSysHeadData(kind);
    }
    // The frame tasks work through the pointers cleared below, so they have to stop first.
    unscheduleAll();
    removeAllChildren();
    // backMainSceneUpdate, showRedDot and HandleMsg test buttons_ for null, and the click handlers
    // make a new card when theirs is null; a pointer left standing here would be used after its
    // node is gone.
    background_ = ticker_ = quickStart_ = wall_ = news_ = buttons_ = nullptr;
    wallCard_ = newsCard_ = nullptr;
}

void MainScene::loadLayouts() {
    background_ = addScreenLayout(this, "UI/MainScene/MainScene_Layer_Bg.csb");
    ticker_ = addScreenLayout(this, kTickerLayout);
    quickStart_ = addScreenLayout(this, "UI/MainScene/MainScene_Layer_Particles.csb");
    wall_ = addScreenLayout(this, "UI/MainScene/MainScene_Layer_Left_Pople.csb");
    wall_->setPositionX(kWallLayoutX);
    news_ = addScreenLayout(this, "UI/MainScene/MainScene_Layer_RightInfo.csb");
    buttons_ = addScreenLayout(this, "UI/MainScene/MainScene_Layer_Button.csb");
}

void MainScene::showControls(bool shown) {
    // The background is left out of the list, so it stays in view behind the spinner during the
    // wait.
    for (Node* layout : {ticker_, quickStart_, wall_, news_, buttons_}) layout->setVisible(shown);
}

// May run only once per entry. updateViewInfo takes row 0 of the layout as its model and buildWall
// adds three grids under fixed tags, so a second run would copy a filled row and leave two grids
// to a tag.
void MainScene::build() {
    updateViewInfo();
    setDefaultScene();
    setButtonLister();
    showMessage();
    showGooglePlayComment();
}

// An answer that comes when the lobby is built already only renews the figures. A free-chips request that is
// still out keeps its mask.
void MainScene::updateMainUI() {
    // The flag is read and cleared in one step, so if a refusal has already built the screen, a
    // late answer cannot build it again.
    if (!std::exchange(awaitsRefresh_, false)) return backMainSceneUpdate();
    removeChildByName(kSpinnerName);
    showControls(true);
    build();
}

void MainScene::setDefaultScene() {
    const UserInfo* user = UserInfo::getInstance();
    Node* frame = buttons_->find("MainScene_wanjia");
    frame->setZ(kHeadFrameZ);
    const auto head = SpriteUrlNode::create(user->getHeadIconName(), user->getHeadUrl(), false,
                                            SpriteUrlNodeKind::RoundHead);
    head->setPosition(frame->position());
    // With a frame 90 wide and a head 100 wide the scale is 0.9 - 0.09 = 0.81, so the head is
    // drawn 81 wide, under the frame's edge.
    head->setScale(frame->size().width / head->getContentSize().width - kHeadInset);
    // A sibling of the frame, so the frame's position holds for the head too, and the lower z
    // draws it underneath.
    frame->parent()->addChild(head, kHeadZ);

    backMainSceneUpdate();
    buildWall();
}

void MainScene::showPurse() {
    const UserInfo* user = UserInfo::getInstance();
    buttons_->find<Text>("MainScene_choumashu")->setText(localTools::itoStr(user->getChipCnt()));
    buttons_->find<Text>("MainScene_zuanshishu")->setText(localTools::itoStr(user->getDiamond()));
}

void MainScene::backMainSceneUpdate() {
    if (!buttons_) return;
    showPurse();
    const UserInfo* user = UserInfo::getInstance();
    Node* badge = buttons_->find("MainScene_youjian/ms_spr_msg");
    badge->setVisible(user->getMsgCount() > 0);
    badge->find<Text>("ms_tx_msg")->setText(std::to_string(user->getMsgCount()));
    news_->find<Text>("MainScene_zaixianrenshu")
        ->setText(formatText("STR_HOMESCREEN_OLPLAYER", localTools::itoStr(user->getOnlineCnt())));
}

void MainScene::setButtonLister() {
    quickStart_->find<Button>("playPanel")->onTap([] {
        screens().CallLoadingToGameSceneByRoomID(kAnyRoom);
        TrackSystem::getInstancd()->setInRoomType(InRoomType::QuickStart);
    });
    wireWallTabs();

    for (const ScreenButton& button : kScreenButtons) {
        // The captured reference outlives the loop because the table is static; a table local to
        // this method would leave it dangling.
        wireMenuButton(button.name, button.pressedPicture,
                       [&button] { screens().ChangeSceneById(button.screen); });
    }
    wireMenuButton("MainScene_rongyao", "Png/MainScene/MainScene_chengjiu0102.png",
                   [this] { showAchievements(); });
    wireMenuButton("MainScene_shangcheng", "Public/Public_shop0102.png", [this] {
        ShopLayer::callShowLayer([this] { backMainSceneUpdate(); });
        TrackSystem::getInstancd()->setInShopPlace(InShopPlace::Lobby);
    });
    wireMenuButton("MainScene_tuichu", "Public/Public_BackR.png",
                   [] { tips().CallTips(TipsBoxType::YesNo, "", "STR_MAIN_LOGOFF", logOff); });
    wireMenuButton("MainScene_shezhi", "Public/Public_shezi0102.png", [] { openSettings(SceneId::Lobby); });
    ShopFalsh::placeOn(buttons_->find("MainScene_shangcheng"));

    for (const auto& [name, action] :
         {std::pair{"MainScene_fans", &openFanPage}, {"MainScene_share", &shareApp}}) {
        auto* button = buttons_->find<Button>(name);
        useRoundPressEffect(button, "Public/Public_BtCircleBg.png");
        button->onTap(action);
    }
}

// The handler keeps `name` as a bare pointer for its log line, so callers have to pass a literal
// or other text that lives as long as the button.
void MainScene::wireMenuButton(const char* name, const char* pressedPicture, std::function<void()> action) {
    auto* button = buttons_->find<Button>(name);
    if (pressedPicture) useRoundPressEffect(button, pressedPicture);
    button->onTap([name, action = std::move(action)] {
        action();
        log("layerButton %s", name);
    });
}

void MainScene::showAchievements() {
    redDot()->setVisible(false);
    addChild(AchieveLayer::create(), kAchievementsZ, kAchievementsName);
}

Node* MainScene::redDot() const {
    return buttons_->find("MainScene_rongyao/ms_spr_msg");
}

void MainScene::showRedDot(const AchieveData& achievements) {
    if (!buttons_) return;
    if (std::ranges::any_of(achievements.items, earnsRedDot)) redDot()->setVisible(true);
    // This test comes last so that an open pop-up wins: the dot stays hidden while the player has
    // the list in view.
    const Node* popup = childByName(kAchievementsName);
    if (popup && popup->isVisible()) redDot()->setVisible(false);
}

void MainScene::startParticle() {
    addDriftingSuits(background_);
    const auto twinkles = loadTwinkles("Animation/MainSceneplay.csb");
    if (!twinkles) return;
    Node* table = quickStart_->find("playPanel");
    twinkles->setPosition(table->find("spr_chip")->position());
    table->addChild(twinkles);
    twinkles->loop();
}

void MainScene::showMessage() {
    const std::string text = LandProtocol::getInstance()->getNotify();
    runTicker(ticker_, text, [this, text] {
        // With notices still waiting, the next is fetched; otherwise this text goes to
        // repeatMessage, which runs it over and over without looking at the queue again.
        LandProtocol::getInstance()->getNotifys().empty() ? repeatMessage(text) : showMessage();
    });
}

void MainScene::repeatMessage(const std::string& text) {
    runTicker(ticker_, text, [this, text] { repeatMessage(text); });
}

void MainScene::HandleMsg(const localMessage& message) {
    // The running id changes a frame before the screen is entered.
    if (!isRunningScreen(SceneId::Lobby) || !buttons_) return;
    const LocalMsgType id = message.m_nMsgType;

    auto* achievements = childByName<AchieveLayer>(kAchievementsName);
    if (achievements && achievements->isVisible() &&
        (id == NET_SUC_ACHIEVE_LIST || id == NET_SUC_ACHIEVE_AWARD || id == NET_ERR_GAME)) {
        // An open pop-up takes a refusal as its own: onRefusal does not run for it.
        achievements->HandleMsg(message);
        return;
    }
    for (PlayerCard* card : {wallCard_, newsCard_}) {
        // A card does not use a message up: the switch below still sees it, so a refusal reaches
        // both.
        if (card) card->forward(message);
    }
    switch (id) {
        case NET_SUC_PLAYER_WALL:
            // A reply that carries no kind counts as None, for which onWallReply unlocks the wall
            // but adds no heads.
            onWallReply(message.data<WallKind>() ? *message.data<WallKind>() : WallKind::None);
            break;
        case NET_SUC_MAIN_UI: updateMainUI(); break;
        case NET_SUC_ALMS: receiveAlmsSuc(); break;
        case NET_ERR_GAME: onRefusal(); break;
        default: break;
    }
}

// The refusal does not say which request it answers, so every wait ends. A refresh shows the data held.
void MainScene::onRefusal() {
    updateMainUI();
    hideBusy(this);
    lockWall(false);
}
