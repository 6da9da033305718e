#pragma once

#include <vector>

#include "Classes/Engine/SceneSystem/SceneId.h"
#include "Platform/Scene/Scene.h"

// Every screen holds its main layer under this tag.
inline constexpr int kMainLayerTag = -2;

// A named event (Platform/Scene/Events.h), dispatched when a change of screen has been asked for.
inline constexpr const char* kScreenChangeEvent = "screen change";

inline constexpr int kAnyRoom = -1;  // quick start
inline constexpr short kNoSeatWish = -1;

// The loading screen's main layer, as the registry primes it.
class LoadingTarget {
public:
    void setSaveLoadSceneID(SceneId id) { target_ = id; }
    void setSaveLoadeffectId(SceneEffect effect) { effect_ = effect; }
    void setSaveGameRoomID(int roomId) { roomId_ = roomId; }
    void setSaveGameRoomseat(short seat) { seat_ = seat; }
    void setCurSceneID(SceneId id) { caller_ = id; }

    SceneId getSaveLoadSceneID() const { return target_; }
    SceneEffect getSaveLoadeffectId() const { return effect_; }
    int getSaveGameRoomID() const { return roomId_; }
    short getSaveGameRoomseat() const { return seat_; }
    SceneId getCurSceneID() const { return caller_; }

protected:
    virtual ~LoadingTarget() = default;

private:
    SceneId target_ = SceneId::None;
    SceneEffect effect_ = SceneEffect::None;
    int roomId_ = kAnyRoom;
    short seat_ = kNoSeatWish;
    SceneId caller_ = SceneId::None;
};

// The hold'em table's main layer, as the registry tells it which seat to take after joining.
class SeatTaker {
public:
    virtual void setmjoinTable_SitSeat(short seat) = 0;

protected:
    virtual ~SeatTaker() = default;
};

// The body of a screen's createScene(): a scene with a new, initialised main layer. Null when that fails.
template <class MainLayer>
platform::Ref<platform::Scene> makeScreen() {
    const auto layer = platform::makeAndInit<MainLayer>();
    if (!layer) return nullptr;
    const auto scene = platform::make<platform::Scene>();
    scene->addChild(layer, 0, kMainLayerTag);
    return scene;
}

namespace engine {

// Keeps every screen alive under its id and makes one the running screen. The running id changes at once and
// the stage's scene a frame later.
class SceneSystem {
public:
    static SceneSystem* getInstance();
    static void destoryInstance();

    bool SetSize(unsigned count);
    bool AddScene(platform::Scene* scene, SceneId id);
    bool RemoveSceneById(SceneId id);
    platform::Scene* GetSceneById(SceneId id) const;

    bool ChangeSceneById(SceneId id, bool removeCurrent = false, SceneEffect effect = SceneEffect::None);
    static platform::Scene* createEffect(SceneEffect effect, platform::Scene* scene);

    // These go through the loading screen; the first effect is for its own change to the target.
    bool CallLoadingToGameSceneByRoomID(int roomId, SceneEffect loading = {}, SceneEffect change = {});
    bool CallLoadingToGameSceneByRoomIDAndSeat(int roomId, short seat, SceneEffect loading = {},
                                               SceneEffect change = {});
    bool CallLoadingToPokerGameSceneByRoomID(int roomId, SceneEffect loading = {}, SceneEffect change = {});
    void CallLoadingToNewScene(SceneId target, SceneEffect loading = {}, SceneEffect change = {});

    // Null when the screen or the child is missing, or the child is no T.
    template <class T = platform::Node>
    T* GetSceneLayerByID(SceneId id, int tag = kMainLayerTag) const {
        return dynamic_cast<T*>(childOf(GetSceneById(id), tag));
    }
    platform::Node* GetRunSceneLayerByID(int tag = kMainLayerTag) const;

    GameType getm_iGameType() const { return m_iGameType; }
    void setm_iGameType(GameType type) { m_iGameType = type; }
    SceneId getm_iRunId() const { return m_iRunId; }
    void setm_iRunId(SceneId id) { m_iRunId = id; }
    void setCurSceneID(SceneId id) { m_iRunId = id; }  // without changing screens

private:
    static platform::Node* childOf(const platform::Node* scene, int tag);
    bool hasSlot(SceneId id) const { return static_cast<unsigned>(id) < slots_.size(); }
    void primeRoom(int roomId, short seat);
    bool loadTowards(SceneId target, SceneEffect loading, SceneEffect change);

    GameType m_iGameType = GameType::Holdem;
    std::vector<platform::Ref<platform::Scene>> slots_;
    SceneId m_iRunId = SceneId::None;
};

}  // namespace engine

inline engine::SceneSystem& screens() {
    return *engine::SceneSystem::getInstance();
}

inline bool isRunningScreen(SceneId id) {
    return screens().getm_iRunId() == id;
}
