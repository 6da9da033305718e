#pragma once

#include "Classes/Social/Friends/HeadGridScene.h"

// The user's friends, in three orders: those with new photos first, those on line, or the active ones.
class FriendScene : public HeadGridScene {
public:
    static platform::Ref<platform::Scene> createScene();
    FriendScene() : HeadGridScene(SceneId::Friends, SceneId::Lobby) {}

private:
    const PlayerList& players() const override;
    void releasePlayers() override;
    void onPageTurned(bool onwards) override;
    void search(const std::string& word) override;
    void HandleMsg(const localMessage& message) override;
    void loadingUiStauts(bool enable) override;
    void onEnter() override;

    void chooseTab(int index, int rowsToAskFor);
    void updateFriendListAllInfo();
    void updateFriendList();
    void showNoFriTip(bool show);
    void onFriendDeleted();

    int tab_ = 0;
};
