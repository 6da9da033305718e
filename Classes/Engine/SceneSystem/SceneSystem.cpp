/*
 * Registers screens in slots indexed by SceneId and switches the stage between them.
 * ChangeSceneById makes the switch; the loading calls first write the target into the loading
 * screen's main layer, along with room and seat for a table, and then switch to that screen.
 * SetSize has to come before AddScene, since an id without a slot is refused.
 */
#include "Classes/Engine/SceneSystem/SceneSystem.h"

#include "Classes/Engine/Tools/Singleton.h"
#include "Platform/Base/Log.h"
#include "Platform/Render/Transition.h"
#include "Platform/Scene/Events.h"
#include "Platform/Scene/Stage.h"

using namespace platform;

namespace engine {

SceneSystem* SceneSystem::getInstance() {
    return Singleton<SceneSystem>::get();
}

void SceneSystem::destoryInstance() {
    Singleton<SceneSystem>::destroy();
}

// Drops whatever was registered. The count must exceed the highest id in use: 13 slots take ids 0
// to 12.
bool SceneSystem::SetSize(unsigned count) {
    slots_.assign(count, nullptr);
    return count > 0;
}

bool SceneSystem::AddScene(Scene* scene, SceneId id) {
    // None is -1, which becomes a huge unsigned number in hasSlot and so fails here.
    if (!scene || !hasSlot(id)) return false;
    slots_[static_cast<unsigned>(id)] = scene;
    return true;
}

bool SceneSystem::RemoveSceneById(SceneId id) {
    if (hasSlot(id)) slots_[static_cast<unsigned>(id)] = nullptr;
    return hasSlot(id);
}

Scene* SceneSystem::GetSceneById(SceneId id) const {
    return hasSlot(id) ? slots_[static_cast<unsigned>(id)].get() : nullptr;
}

bool SceneSystem::ChangeSceneById(SceneId id, bool removeCurrent, SceneEffect effect) {
    if (id == m_iRunId) return true;
    Scene* scene = GetSceneById(id);
    // Tested before the old scene is removed, so a change to an empty slot leaves everything as it
    // was.
    if (!scene) return false;
    if (removeCurrent) RemoveSceneById(m_iRunId);
    Stage::get().runScene(createEffect(effect, scene));
    // Listeners still read the old id from getm_iRunId, since it is set after the dispatch.
    events::dispatch(kScreenChangeEvent);
    m_iRunId = id;
    log("ChangeSceneById %d", static_cast<int>(id));
    return true;
}

Scene* SceneSystem::createEffect(SceneEffect effect, Scene* scene) {
    constexpr float kSeconds = 1.2f;
    // RadialWipe, 1, becomes Transition 0 and SlideInFromBottom, 7, becomes 6; None and values out
    // of range give the bare scene.
    if (effect <= SceneEffect::None || effect > SceneEffect::SlideInFromBottom) return scene;
    return withTransition(static_cast<Transition>(static_cast<int>(effect) - 1), kSeconds,
                          scene);  // same order
}

void SceneSystem::primeRoom(int roomId, short seat) {
    if (auto* loading = GetSceneLayerByID<LoadingTarget>(SceneId::Loading)) {
        loading->setSaveGameRoomID(roomId);
        loading->setSaveGameRoomseat(seat);
    }
}

bool SceneSystem::loadTowards(SceneId target, SceneEffect loadingEffect, SceneEffect change) {
    if (auto* loading = GetSceneLayerByID<LoadingTarget>(SceneId::Loading)) {
        loading->setSaveLoadSceneID(target);
        loading->setSaveLoadeffectId(loadingEffect);
        // Must be read before ChangeSceneById, which sets m_iRunId to Loading.
        loading->setCurSceneID(m_iRunId);
    }
    return ChangeSceneById(SceneId::Loading, false, change);
}

bool SceneSystem::CallLoadingToGameSceneByRoomID(int roomId, SceneEffect loading, SceneEffect change) {
    // Overwrites a seat wish that an earlier call left in the loading layer.
    primeRoom(roomId, kNoSeatWish);
    return loadTowards(SceneId::HoldemTable, loading, change);
}

bool SceneSystem::CallLoadingToGameSceneByRoomIDAndSeat(int roomId, short seat, SceneEffect loading,
                                                        SceneEffect change) {
    primeRoom(roomId, seat);
    if (auto* table = GetSceneLayerByID<SeatTaker>(SceneId::HoldemTable)) table->setmjoinTable_SitSeat(seat);
    return loadTowards(SceneId::HoldemTable, loading, change);
}

bool SceneSystem::CallLoadingToPokerGameSceneByRoomID(int roomId, SceneEffect loading, SceneEffect change) {
    primeRoom(roomId, kNoSeatWish);
    return loadTowards(SceneId::PokDengTable, loading, change);
}

void SceneSystem::CallLoadingToNewScene(SceneId target, SceneEffect loading, SceneEffect change) {
    if (hasSlot(target)) loadTowards(target, loading, change);
}

Node* SceneSystem::childOf(const Node* scene, int tag) {
    return scene ? scene->childByTag(tag) : nullptr;
}

Node* SceneSystem::GetRunSceneLayerByID(int tag) const {
    // Asks the stage, not m_iRunId, so just after a change this still searches the old screen.
    return childOf(Stage::get().runningScene(), tag);
}

}  // namespace engine
