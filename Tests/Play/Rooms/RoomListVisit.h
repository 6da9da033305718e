#pragma once

#include "Platform/Base/Log.h"
#include "Platform/Widgets/ScrollView.h"
#include "Tests/Play/Shop/LobbyVisit.h"

// A guest at the room list of either game.
class RoomListVisit : public LobbyVisit {
protected:
    void SetUp() override { play.loginAsGuest(); }

    platform::ScrollView& list() { return widget<platform::ScrollView>("ScrollView"); }
    std::size_t panelCount() { return list().children().size(); }
    platform::Node& panel(int index) { return *list().childByTag(index); }
    std::string textIn(int index, const char* name) { return panel(index).find(name)->shownText(); }
    // How far the panel's top lies below that of the content.
    float depthOf(int index) { return list().innerSize().height - panel(index).position().y; }

    void tapIn(int index, const char* name) {
        play.tapAt(panel(index).find(name)->boxInWorld().center());
        settle();
    }

    void pullPastTheEnd() {
        list().jumpToEnd();
        play.drag("ScrollView", {0, 120});
        settle();
    }

    void toggleFilters(std::initializer_list<const char*> rows) {
        tap("B_Scr");
        for (const char* row : rows) play.tap(row);
        play.tapAt({300, 300});
        settle();
    }

    // The numbers, from 1, of the tabs that look selected.
    std::vector<int> selectedTabs() {
        std::vector<int> tabs;
        for (int tab = 1; tab <= 5; ++tab) {
            if (play.node(platform::format("Room_%d", tab)).opacity() > 0) tabs.push_back(tab);
        }
        return tabs;
    }

    Json::Value lastBody(const std::string& request) { return server.received(request).back().body; }
};
