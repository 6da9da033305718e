#pragma once

#include <algorithm>

#include "Classes/Engine/ConfigSystem/DBSystem.h"
#include "Classes/Engine/Json/Json.h"
#include "Classes/Engine/SceneSystem/SceneSystem.h"
#include "Classes/Engine/TextSystem/Texts.h"
#include "Tests/Play/Play.h"

// A player who has accepted the terms and taken today's award, at the login screen.
inline void reachLogin(Play& play) {
    saveData().agreement = 1;
    play.server.user().loginAwardWaits = false;
    play.waitScreen(SceneId::Login);
    play.settle();
}

inline void logOff(Play& play) {
    // An account that is new to the server has its first award waiting.
    if (platform::Node* award = play.find("LoginAwardLayer")) award->removeFromParent();
    play.tap("MainScene_tuichu");
    play.answerBox(textOf("STR_MAIN_LOGOFF"), "bt_yes");
    play.waitScreen(SceneId::Login);
    play.settle();
}

inline engine::SaveData storedSaveData() {
    engine::SaveDataManage stored;
    stored.ReadData();
    return stored;
}

// How many tracking records hold this word as a value.
inline long tracked(Play& play, const std::string& word) {
    return std::ranges::count_if(play.server.webRequests(), [&](const practice::WebRequest& request) {
        return request.body.find('"' + word + '"') != std::string::npos;
    });
}
