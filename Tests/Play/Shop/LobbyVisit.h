#pragma once

#include <gtest/gtest.h>

#include "Classes/Engine/Json/Json.h"
#include "Classes/Engine/TextSystem/Texts.h"
#include "Classes/Engine/Tips.h"
#include "Tests/Play/Play.h"

// A guest in the lobby, from where the shop, the awards, the news and the settings are reached.
class LobbyVisit : public ::testing::Test {
protected:
    void settle() { play.settle(); }

    void tap(const std::string& path) {
        play.wait(path);
        play.tap(path);
        settle();
    }

    std::size_t sent(const std::string& request) { return server.received(request).size(); }
    void answerNext(const std::string& request, const std::string& result) {
        server.answerNext(request, *json::parse(result));
    }

    template <class T>
    T& widget(const std::string& path) {
        return dynamic_cast<T&>(play.node(path));
    }

    Play play;
    practice::PracticeServer& server = play.server;
};
