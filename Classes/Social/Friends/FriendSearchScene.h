#pragma once

#include "Classes/Social/Friends/HeadGridScene.h"

// The players whose name matches a word. Further results are fetched as the user pages on.
class FriendSearchScene : public HeadGridScene {
public:
    static platform::Ref<platform::Scene> createScene();
    FriendSearchScene() : HeadGridScene(SceneId::FriendSearch, SceneId::Friends) {}

    // What is searched for on entering.
    const std::string& getsearchTxt() const { return word_; }
    void setsearchTxt(std::string word) { word_ = std::move(word); }

private:
    const PlayerList& players() const override;
    void releasePlayers() override;
    void onPageTurned(bool onwards) override;
    void search(const std::string& word) override;
    void HandleMsg(const localMessage& message) override;
    void loadingUiStauts(bool enable) override;
    void onEnter() override;

    void askForPage(int page);
    void updateplayerList();
    void updateSearchPlayerCnt();

    std::string word_;
    // Pages of the server's results, counted from 1; not those of the grid.
    int askedPage_ = 0;
    int lastHeldPage_ = 0;
    std::size_t heldCount_ = 0;  // results before the latest reply
};
