#pragma once

#include <optional>

#include "Classes/Engine/SceneSystem/SceneId.h"
#include "Classes/Public/Screen/TabStrip.h"
#include "Classes/Social/Friends/HeadGrid.h"
#include "Platform/Scene/Scene.h"

class PlayerCard;
struct localMessage;
namespace platform {
class TextField;
}

// What the friends screen and the player search share: their layouts, the grid of heads, the search field
// and the card that a head opens. All of it is built on entering and dropped on leaving.
class HeadGridScene : public platform::Layer {
public:
    bool init() { return true; }

protected:
    HeadGridScene(SceneId id, SceneId backTo) : id_(id), backTo_(backTo) {}

    virtual const PlayerList& players() const = 0;
    virtual void releasePlayers() = 0;
    virtual void onPageTurned(bool onwards) = 0;
    // The word has passed the checks.
    virtual void search(const std::string& word) = 0;
    // Only while the screen runs, and after the card has had the message.
    virtual void HandleMsg(const localMessage& message) = 0;
    // Enables the controls that must rest while a reply is awaited.
    virtual void loadingUiStauts(bool enable);

    void onEnter() override;
    void onExit() override;

    // A tips box takes the spinner away, so the spinner does not say whether a reply is awaited.
    bool isWaiting() const { return waiting_; }
    void addLoadingRound();
    void removeLoadingRound();

    HeadGrid& grid() { return *grid_; }
    TabStrip tabs() const { return {this, {"bt_touxiang", "bt_zaixian", "bt_huoyue"}}; }
    platform::TextField* searchField() const;
    PlayerCard* card() const { return card_; }  // null until a head is tapped

private:
    void addButtonLisenter();
    void textfieldLisenter(const std::string& word);
    void openCard(int index);

    const SceneId id_;
    const SceneId backTo_;
    std::optional<HeadGrid> grid_;
    PlayerCard* card_ = nullptr;
    bool waiting_ = false;
};
