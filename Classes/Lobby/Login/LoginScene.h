#pragma once

#include <deque>
#include <optional>

#include "Classes/Engine/MsgSystem/MsgSystem.h"
#include "Classes/Engine/SceneSystem/SceneSystem.h"
#include "Platform/Net/Http.h"

namespace platform {
class TextField;
}

// Where a player chooses how to log in: as a guest, with Facebook or by phone number. It also holds the
// notice ticker and the three pop-ups of e-mail accounts, to which no button leads at present.
class LoginScene : public platform::Layer {
public:
    static platform::Ref<platform::Scene> createScene() { return makeScreen<LoginScene>(); }
    bool init();

    // Opens or closes a pop-up. The account pop-up lies over the buttons, the other two over the account
    // pop-up.
    void showPopUI(bool open, Node* popup, bool overButtons);
    void hideAllPopUI();
    Node* accountPopup() const { return accountPopup_; }

private:
    enum class LoginWay { Guest, Facebook, Phone };

    // A registration, or without a password a retrieval, that waits for the connection.
    struct AccountRequest {
        std::string account;
        std::string password;
    };

    // LoginScene.cpp
    void onEnter() override;
    void onExit() override;
    void HandleMsg(const localMessage& message);
    void listenToJavaSide();
    void loadLayouts();
    void addLogoBlink();
    void fileReadTxt();
    void addButtonLisenter();
    void startAction();
    void clickLoginButton(bool testTerms);
    void onFacebookLogin();
    void addLoadingRound();
    void removeLoadingRound();

    // LoginSceneAccount.cpp
    platform::TextField* field(std::string_view name) const;
    void setUpAccountPopups();
    void addTextFieldLisenter();
    void enlargeTouchArea(std::string_view control, std::string_view caption, float drop);
    void checkBoxExpand(Node* control);
    void setDefaultInfo();
    void saveDefaultInfo();
    void openPopup(Node* popup, bool overButtons);
    void closePopup(Node* popup);
    void touchScreen();
    void playerLogin();
    void playerRegister();
    void playerRetirevePwd();
    void netStartRegisterOrRetirevePwd(const AccountRequest& request);
    void sendWhenConnected(const AccountRequest& request);
    static void send(const AccountRequest& request);
    void registerSuccess();
    void buttonTipsOkCallBack();
    void retirevePwdSuc();

    // LoginSceneNotices.cpp
    void getNoticeByHttp();
    void onHttpRequestCompleted(const platform::http::Response& response);
    void showMessage();
    void upDateVersion();

    // Children of the screen while it runs.
    Node* background_ = nullptr;
    Node* ticker_ = nullptr;
    Node* buttons_ = nullptr;
    Node* accountPopup_ = nullptr;
    Node* registerPopup_ = nullptr;
    Node* retrievePopup_ = nullptr;

    std::optional<LoginWay> pressedWay_;  // kept while the terms are shown
    platform::http::Request noticeRequest_;
    std::deque<std::string> notices_;
    std::string serverVersion_;
};
