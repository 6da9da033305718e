// The login screen's pop-ups for e-mail accounts: logging in, registering and retrieving a password.

#include "Classes/Client/LandProtocol.h"
#include "Classes/Client/ServerAddress.h"
#include "Classes/Engine/ConfigSystem/DBSystem.h"
#include "Classes/Engine/SoundSystem/SoundSystem.h"
#include "Classes/Engine/TextSystem/Texts.h"
#include "Classes/Engine/Tools/localTools.h"
#include "Classes/Engine/Tracking/TrackSystem.h"
#include "Classes/Lobby/Login/LoginScene.h"
#include "Classes/Lobby/Start/LogIn.h"
#include "Classes/Network/Connection/OnlineConnection.h"
#include "Classes/Public/Screen/AccountChecks.h"
#include "Classes/Public/Screen/Buttons.h"
#include "Classes/Public/Screen/PopupMotion.h"
#include "Classes/Public/Tips/MaskTouchLayer.h"
#include "Classes/Public/Tools/ExpandTouchArea.h"
#include "Platform/Actions/Actions.h"
#include "Platform/Base/Log.h"
#include "Platform/Scene/Stage.h"
#include "Platform/Widgets/Button.h"
#include "Platform/Widgets/CheckBox.h"
#include "Platform/Widgets/Text.h"
#include "Platform/Widgets/TextField.h"

using namespace platform;

namespace {

constexpr const char* kFrameName = "tips_xxk";
constexpr const char* kAutoLoginName = "login_cb_autoLogin";
constexpr const char* kForgotName = "login_bt_RetriPwd";
constexpr const char* kMaskOverButtons = "MaskTouchLayer";
constexpr const char* kMaskOverAccount = "MaskTouchLayer1";
constexpr const char* kWaitKey = "waitForConnection";

constexpr float kSwapTime = 0.3f;  // from one pop-up to the next
constexpr float kMaskLingerTime = 0.2f;
constexpr float kConnectionPatience = 10;  // seconds

constexpr const char* kFields[]{"login_tf_account", "login_tf_password",   "register_tf_account",
                                "register_tf_pwd",  "register_tf_surePwd", "retireve_tf_account"};

constexpr std::pair<const char*, const char*> kCaptionKeys[]{
    {"login_autoTxt", "STR_LOGIN_ACCOUNTLOGIN_AUTOLOGIN"},
    {"login_showPwdTxt", "STR_LOGIN_ACCOUNTLOGIN_RETRIEVEPASSWORD"},
    {"retireve_txt_tip", "STR_LOGIN_ACCOUNTLOGIN_RETRIEVEPASSWORD_EXPLAIN"},
};

}  // namespace

TextField* LoginScene::field(std::string_view name) const {
    return find<TextField>(name);
}

void LoginScene::setUpAccountPopups() {
    for (const auto& [name, key] : kCaptionKeys) find<Text>(name)->setText(textOf(key));

    const auto wire = [this](const char* name, const char* titleKey, std::function<void()> action) {
        auto* button = find<Button>(name);
        button->setTitle(textOf(titleKey));
        useRectPressEffect(button);
        button->onTap(std::move(action));
    };
    wire("login_bt_login", "STR_LOGIN_ACCOUNTLOGIN_LOGIN", [this] {
        playerLogin();
        TrackSystem::getInstancd()->setLoginPlace(LoginPlace::Account);
    });
    wire("login_bt_register", "STR_LOGIN_ACCOUNTLOGIN_REGISTER",
         [this] { showPopUI(true, registerPopup_, false); });
    wire("register_bt_register", "STR_LOGIN_ACCOUNTLOGIN_REGISTERREGISTER", [this] {
        playerRegister();
        TrackSystem::getInstancd()->setLoginPlace(LoginPlace::Account);
    });
    wire("retireve_bt_sendMail", "STR_LOGIN_ACCOUNTLOGIN_RETRIEVEPASSWORD_SENDEMAIL",
         [this] { playerRetirevePwd(); });
    find<Button>(kForgotName)->onTap([this] { showPopUI(true, retrievePopup_, false); });

    enlargeTouchArea(kForgotName, "login_showPwdTxt", 0);
    enlargeTouchArea(kAutoLoginName, "login_autoTxt", 0.5f);
    addTextFieldLisenter();
}

void LoginScene::addTextFieldLisenter() {
    for (const char* name : kFields) {
        field(name)->onEvent([](TextField*, TextField::Event event) {
            if (event == TextField::Event::KeyboardOpened) playSound(kPressSound);
        });
    }
}

// Makes a control and its caption one target. `drop` is the share of the control's height by which its middle
// lies below its position.
void LoginScene::enlargeTouchArea(std::string_view controlName, std::string_view captionName, float drop) {
    Node* control = accountPopup_->find(controlName);
    const float captionWidth = accountPopup_->find(captionName)->size().width;
    const auto area = ExpandTouchArea::create();
    area->setSize({control->size().width + captionWidth, control->boxInParent().size.height});
    area->setPosition(control->position() + Vec2{captionWidth / 2, -drop * control->size().height});
    area->addObj(control, false);
    area->setCallBack([this](Node* target) { checkBoxExpand(target); });
    accountPopup_->find(kFrameName)->addChild(area);
}

void LoginScene::checkBoxExpand(Node* control) {
    if (!accountPopup_->isVisible()) return;
    if (auto* box = dynamic_cast<CheckBox*>(control)) {
        playSound(kChosenSound);
        box->setSelected(!box->isSelected());
    } else {
        playSound(kPressSound);
        showPopUI(true, retrievePopup_, false);
    }
}

void LoginScene::setDefaultInfo() {
    const engine::SaveData& saved = saveData();
    field("login_tf_account")->setText(saved.account);
    field("login_tf_password")->setText(saved.password);
    find<CheckBox>(kAutoLoginName)->setSelected(saved.autoLogin != 0);
}

void LoginScene::saveDefaultInfo() {
    engine::SaveData& saved = saveData();
    const std::string& account = field("login_tf_account")->text();
    saved.account = account;
    log("m_Name:%s| %s", account.c_str(), saved.account.c_str());
    saved.password = field("login_tf_password")->text();
    saved.autoLogin = find<CheckBox>(kAutoLoginName)->isSelected();
}

// ---- Opening and closing

void LoginScene::showPopUI(bool open, Node* popup, bool overButtons) {
    if (!popup) return;
    Node* container = overButtons ? buttons_ : accountPopup_;
    const char* maskName = overButtons ? kMaskOverButtons : kMaskOverAccount;
    Ref<MaskTouchLayer> mask = container->childByName<MaskTouchLayer>(maskName);
    if (mask && mask->hasActions()) return;

    if (!open) {
        if (mask) {
            mask->runAction(
                act::sequence({act::fadeOut(kGrowTime), act::delay(kMaskLingerTime), act::removeSelf()}));
        }
        return closePopup(popup);
    }
    if (!mask) {
        mask = MaskTouchLayer::create(0, [this](bool) { touchScreen(); });
        mask->setChosenNode(popup->find(kFrameName));
        container->addChild(mask, 0, maskName);
    }
    if (overButtons) mask->runAction(act::fadeTo(kGrowTime, MaskTouchLayer::kPopupAlpha));
    openPopup(popup, overButtons);
}

void LoginScene::openPopup(Node* popup, bool overButtons) {
    ActionRef grow = growFrom(popup, visibleSize().center());
    if (!overButtons) {
        accountPopup_->runAction(act::sequence({act::fadeOut(kSwapTime), act::hide()}));
        grow = act::sequence({act::delay(kSwapTime), grow});
    }
    popup->setOpacity(kOpaque);
    popup->setVisible(true);
    popup->runAction(grow);
}

void LoginScene::closePopup(Node* popup) {
    if (popup == accountPopup_) {
        popup->runAction(act::sequence({shrinkTo(visibleSize().center()), act::hide()}));
    } else {
        popup->runAction(act::sequence({act::fadeOut(kSwapTime), act::hide(),
                                        act::call([this] { showPopUI(true, accountPopup_, true); })}));
    }
}

void LoginScene::touchScreen() {
    for (Node* popup : {registerPopup_, retrievePopup_, accountPopup_}) {
        if (popup->isVisible()) return showPopUI(false, popup, popup == accountPopup_);
    }
}

void LoginScene::hideAllPopUI() {
    for (Node* popup : {registerPopup_, retrievePopup_}) {
        if (popup && popup->isVisible()) showPopUI(false, popup, false);
    }
}

// ---- The three forms

void LoginScene::playerLogin() {
    logIn(LoginKind::Account, field("login_tf_account")->text(), field("login_tf_password")->text());
}

void LoginScene::playerRegister() {
    const AccountRequest request{field("register_tf_account")->text(), field("register_tf_pwd")->text()};
    const auto fault =
        registrationFault(request.account, request.password, field("register_tf_surePwd")->text());
    if (fault) return showFormBox(this, *fault);
    netStartRegisterOrRetirevePwd(request);
}

void LoginScene::playerRetirevePwd() {
    TextField* address = field("retireve_tf_account");
    if (!localTools::isMailAddress(address->text())) return showFormBox(this, "STR_LOGIN_EMAIL_ERROR");
    TrackSystem::getInstancd()->setRetirevePWDEmail(address->text());
    netStartRegisterOrRetirevePwd({address->text(), ""});
    address->setText("");
}

void LoginScene::netStartRegisterOrRetirevePwd(const AccountRequest& request) {
    if (request.account.empty()) return;
    addLoadingRound();
    OnlineConnection* connection = OnlineConnection::getInstance();
    if (connection->get_state() == ConnectState::Connected) return send(request);

    if (connection->get_state() == ConnectState::Closed) {
        const ServerAddress server = userServerAddress();
        if (!server.isComplete()) {
            send(request);
            log("LoginScene::netStartRegisterOrRetirevePwd ip or port null");
            return;
        }
        connection->Connect(server.host, server.port);
    }
    sendWhenConnected(request);
}

// When patience runs out the request goes all the same, and its failure lifts the spinner.
void LoginScene::sendWhenConnected(const AccountRequest& request) {
    scheduleEveryFrame(kWaitKey, [this, request, waited = 0.0f](float seconds) mutable {
        waited += seconds;
        if (OnlineConnection::getInstance()->get_state() != ConnectState::Connected &&
            waited <= kConnectionPatience)
            return;
        send(request);
        unschedule(kWaitKey);
    });
}

void LoginScene::send(const AccountRequest& request) {
    if (request.password.empty()) {
        LandProtocol::getInstance()->sendGetBackPassword(request.account);
    } else {
        LandProtocol::getInstance()->sendRegister(request.account, request.password);
    }
}

void LoginScene::registerSuccess() {
    showFormBox(this, "STR_LOGIN_REGISTER_SUCCESS", [this] { buttonTipsOkCallBack(); });
}

void LoginScene::buttonTipsOkCallBack() {
    registerPopup_->setVisible(false);
    accountPopup_->removeChildByName(kMaskOverAccount);
    accountPopup_->setVisible(true);
    field("login_tf_account")->setText(field("register_tf_account")->text());
    field("login_tf_password")->setText(field("register_tf_pwd")->text());
    playerLogin();
}

void LoginScene::retirevePwdSuc() {
    showFormBox(this, "STR_LOGIN_RETRIEVE_SUCCESS");
}
