#include "Classes/Lobby/Login/LoginScene.h"

#include "Classes/Bridges/AppsFlyerTrack.h"
#include "Classes/Bridges/EventToEngine.h"
#include "Classes/Bridges/SocialLogin.h"
#include "Classes/Engine/ConfigSystem/DBSystem.h"
#include "Classes/Engine/SocialLogin/GetSdkUserInfo.h"
#include "Classes/Engine/TextSystem/Texts.h"
#include "Classes/Engine/Tracking/TrackSystem.h"
#include "Classes/Lobby/Decoration.h"
#include "Classes/Lobby/Login/UserAgreeLayer.h"
#include "Classes/Lobby/OpenSettings.h"
#include "Classes/Lobby/Start/LogIn.h"
#include "Classes/Network/TipWebSocketClose.h"
#include "Classes/Public/Screen/Busy.h"
#include "Classes/Public/Screen/Buttons.h"
#include "Classes/Public/Screen/Layouts.h"
#include "Platform/Actions/Actions.h"
#include "Platform/Java/JavaSide.h"
#include "Platform/Widgets/Button.h"
#include "Platform/Widgets/Text.h"

using namespace platform;

namespace {

constexpr int kBusyMaskZ = 100;

bool hasAcceptedTerms() {
    return saveData().agreement != 0;
}

}  // namespace

bool LoginScene::init() {
    engine::MsgSystem::getInstance()->Register(this, &LoginScene::HandleMsg);
    return true;
}

void LoginScene::onEnter() {
    listenToJavaSide();
    TrackSystem::getInstancd()->setAutoLogin(false);
    TipWebSocketClose::getInstance()->Stop();
    GetSdkUserInfo::getIntance()->logout();

    loadLayouts();
    fileReadTxt();
    addButtonLisenter();
    setUpAccountPopups();
    setDefaultInfo();
    upDateVersion();
    getNoticeByHttp();
    pressedWay_.reset();
    startAction();
    addStars(background_);
    if (!hasAcceptedTerms())
        UserAgreeLayer::callShowLayer([this](bool testTerms) { clickLoginButton(testTerms); });
}

void LoginScene::onExit() {
    noticeRequest_.cancel();
    saveDefaultInfo();
    engine::DBSystem::getInstance()->SaveData();
    removeAllChildren();
    background_ = ticker_ = buttons_ = accountPopup_ = registerPopup_ = retrievePopup_ = nullptr;
    sheets::unload("Image/LoginScene.plist");
    textures::remove("Image/LoginScene.png");
    Font::purgeGlyphs();
}

// Each takes the place of the last visit's listener.
void LoginScene::listenToJavaSide() {
    EventToEngine::Register(
        kPhoneLoginDoneEvent, [](const std::any&) { logIn(LoginKind::Account, GetPhoneNum()); }, this);
    EventToEngine::Register(
        kFacebookLoginDoneEvent, [this](const std::any&) { onFacebookLogin(); }, this);
    EventToEngine::Register(
        kFacebookLoginFailedEvent, [this](const std::any&) { removeLoadingRound(); }, this);
}

void LoginScene::loadLayouts() {
    background_ = addScreenLayout(this, "UI/LoginScene/LoginLayer_bg.csb");
    ticker_ = addScreenLayout(this, kTickerLayout);
    buttons_ = addScreenLayout(this, "UI/LoginScene/LoginLayer_bt.csb");
    accountPopup_ = addScreenLayout(this, "UI/LoginScene/LoginLayer_login.csb");
    registerPopup_ = addScreenLayout(this, "UI/LoginScene/LoginLayer_register.csb");
    retrievePopup_ = addScreenLayout(this, "UI/LoginScene/LoginLayer_retrievePwd.csb");
    for (Node* popup : {accountPopup_, registerPopup_, retrievePopup_}) popup->setVisible(false);
    addDriftingSuits(background_);
    addLogoBlink();
}

void LoginScene::addLogoBlink() {
    constexpr Vec2 kShareOfLogo{0.2804f, 0.6316f};
    constexpr int kBlinkZ = 50;
    constexpr float kPause = 2;

    Node* logo = buttons_->find("Public_logo");
    logo->removeAllChildren();
    const auto blink = loadTwinkles("Animation/logo_bink.csb");
    if (!blink) return;
    blink->setPosition({kShareOfLogo.x * logo->size().width, kShareOfLogo.y * logo->size().height});
    logo->addChild(blink, kBlinkZ, "logo_bink");
    blink->onLastFrame(
        [node = blink.get()] { node->runAction(act::after(kPause, [node] { node->play(); })); });
    blink->play();
}

void LoginScene::fileReadTxt() {
    buttons_->find<Text>("login_Abt_txt")->setText(textOf("STR_LOGIN_PHONELOGIN"));
    buttons_->find<Text>("login_Fbt_txt")->setText(textOf("STR_LOGIN_FACEBOOKLOGIN"));
    buttons_->find<Text>("login_Gbt_txt")->setText(textOf("STR_LOGIN_GUESTLOGIN"));
}

void LoginScene::addButtonLisenter() {
    auto* settings = buttons_->find<Button>("login_bt_set");
    settings->setVisible(false);
    useRoundPressEffect(settings, "Public/Public_shezi0102.png");
    settings->onTap([] { openSettings(SceneId::Login); });

    struct WayButton {
        const char* name;
        LoginWay way;
        float glowScale;
    };
    constexpr WayButton kWays[]{{"login_bt_fb", LoginWay::Facebook, 1},
                                {"login_bt_al", LoginWay::Phone, 0.65f},
                                {"login_bt_gl", LoginWay::Guest, 0.65f}};
    for (const WayButton& entry : kWays) {
        auto* button = buttons_->find<Button>(entry.name);
        button->setPressEffect({.backgroundPicture = "Png/LoginScene/Login_anjianxiaoguo.png",
                                .mode = PressEffect::Mode::Fade,
                                .backgroundScale = entry.glowScale,
                                .raisesFace = false});
        button->onTap([this, entry] {
            pressedWay_ = entry.way;
            clickLoginButton(true);
            // The other ways leave the place as the last login set it.
            if (entry.way == LoginWay::Guest) TrackSystem::getInstancd()->setLoginPlace(LoginPlace::Guest);
        });
    }
}

void LoginScene::startAction() {
    constexpr float kBreath = 1;  // seconds out, and as many in
    constexpr int kFaintest = 128;
    for (const char* name : {"login_Abt_txtBg", "login_Gbt_txtBg", "login_Fbt_txtBg"}) {
        buttons_->find(name)->runAction(
            act::forever(act::sequence({act::fadeTo(kBreath, kFaintest), act::fadeIn(kBreath)})));
    }
}

void LoginScene::clickLoginButton(bool testTerms) {
    if (!pressedWay_) return;
    if (testTerms && !hasAcceptedTerms()) {
        if (auto* terms = childByTag<UserAgreeLayer>(UserAgreeLayer::kTag)) {
            terms->showLayer();
            terms->setfun([this](bool testAgain) { clickLoginButton(testAgain); });
        }
        return;
    }
    switch (*std::exchange(pressedWay_, std::nullopt)) {
        case LoginWay::Facebook:
            addLoadingRound();
            UserInfo::getInstance()->setType(LoginKind::Facebook);
            LoginWithFaceBook();
            break;
        case LoginWay::Phone: LoginWithPhone(); break;
        case LoginWay::Guest: logIn(LoginKind::Guest); break;
    }
}

void LoginScene::onFacebookLogin() {
    UserInfo::getInstance()->setAccount(GetFaceBookId());
    GetSdkUserInfo* profile = GetSdkUserInfo::getIntance();
    profile->setUserId(GetFaceBookId());
    profile->setName(GetFaceBookUserName());
    profile->setHeadUrl(GetFaceBookHeadUrl());
    profile->startGetHeadUrl();
    screens().CallLoadingToNewScene(SceneId::Lobby);
}

// Acts whichever screen runs.
void LoginScene::HandleMsg(const localMessage& message) {
    removeLoadingRound();
    switch (static_cast<int>(message.m_nMsgType)) {
        case java::kPhoneLoginDone: logIn(LoginKind::Guest); break;
        case NET_SUC_REGISTER:
            registerSuccess();
            AppsFlyerTrack::getInstance()->sendTrackingLogin();
            break;
        case NET_SUC_RETRIEVE_PASSWORD: retirevePwdSuc(); break;
        default: break;
    }
}

void LoginScene::addLoadingRound() {
    showBusy(this, {.maskZ = kBusyMaskZ});
}

void LoginScene::removeLoadingRound() {
    hideBusy(this);
}
