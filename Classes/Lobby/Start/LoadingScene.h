#pragma once

#include <cstdint>

#include "Classes/Engine/ExplorerSystem/Res_Table.h"
#include "Classes/Engine/MsgSystem/MsgSystem.h"
#include "Classes/Engine/SceneSystem/SceneSystem.h"

// Every login and every entry into a table passes through this screen. It loads the target's pictures,
// connects, logs in or joins the room, and changes to the target once its bar is full. The screen registry
// primes it.
class LoadingScene : public platform::Layer, public LoadingTarget {
public:
    static inline const _Loacl_Res_Table_ Loacl_Res_List;

    static platform::Ref<platform::Scene> createScene() { return makeScreen<LoadingScene>(); }
    bool init();

    // The game server on which the room lies, once the link is being switched to it.
    const std::string& getRoomIp() const { return roomServer_; }
    void setRoomIp(std::string host) { roomServer_ = std::move(host); }

    // Decorations that the screen does not use at present: a wave through the marks over the bar, and three
    // endless motions of a node's child with tag 100.
    void falshLoadBar();
    void updatefalsh(float /*seconds*/) { falshLoadBar(); }  // in the form that a timer calls
    static void CardMoveAuto(Node* holder);
    static void CardScaleAuto(Node* holder);
    static void CardRotationAuto(Node* holder);

private:
    enum class LoadingStage { QueuePictures, Connect, JoinOrFinishLogin, AwaitReply, Finish };

    void onEnter() override;
    void onExit() override;
    void buildView();
    void showProgress();
    void stop();
    void leaveFor(SceneId screen);
    void restartStopwatch();
    std::int64_t waitedMs() const;
    bool leadsTo(SceneId screen) const { return getSaveLoadSceneID() == screen; }
    bool leadsToTable() const { return leadsTo(SceneId::HoldemTable) || leadsTo(SceneId::PokDengTable); }

    void update();
    void advanceBar();
    bool hasTimedOut() const;
    void giveUp();

    // The work of the stages.
    void queuePictures();
    void ASYNCallBack();
    void connect();
    void reconnect();
    void sendLogin();
    void joinRoom();
    void finishLogin();
    void finish();

    void HandleMsg(const localMessage& message);
    void onLoggedIn();
    void goToRoomServer(const std::string& host);
    void onSitDownLimit();
    void onJoinRefused();

    Node* layout_ = nullptr;  // while the screen runs
    LoadingStage stage_ = LoadingStage::QueuePictures;
    float progress_ = 0;  // percent
    int pendingPictures_ = 0;
    bool ready_ = false;  // what the stage waits for has happened
    std::string roomServer_;
    int visit_ = 0;  // tells completions of an earlier visit from those of this one
};
