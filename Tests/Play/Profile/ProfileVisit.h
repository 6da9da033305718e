#pragma once

#include <algorithm>

#include "Classes/Client/UserInfo.h"
#include "Platform/Scene/Input.h"
#include "Platform/Widgets/ListView.h"
#include "Platform/Widgets/TextField.h"
#include "Tests/Play/Shop/LobbyVisit.h"

// A guest on the way to the profile screen.
class ProfileVisit : public LobbyVisit {
protected:
    void SetUp() override { play.loginAsGuest(); }

    void enter() {
        play.tap("MainScene_wanjia");
        play.waitScreen(SceneId::Profile);
        play.wait("bt_headCircle");
        settle();
    }

    void leave() {
        tap("btn_back");
        play.waitScreen(SceneId::Lobby);
        settle();
    }

    // Replaces the text of the field that has the keyboard, and closes it.
    void retype(const std::string& field, const std::string& text) {
        auto& input = widget<platform::TextField>(field);
        ASSERT_TRUE(input.isEditing()) << field;
        input.setText("");
        platform::Input::get().typeText(text);
        play.back();
        settle();
    }

    void fillIn(const std::string& field, const std::string& text) {
        play.tap(field);
        retype(field, text);
    }

    // How many tracking records of that behaviour have arrived.
    long tracked(const std::string& behavior) {
        return std::ranges::count_if(server.webRequests(), [&](const practice::WebRequest& request) {
            const auto record = json::parse(request.body);
            return record && json::readText(*record, "keyBechaviorType") == behavior;
        });
    }

    UserInfo& user = *UserInfo::getInstance();
};
