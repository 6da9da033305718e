/*
 * Loads the history layout and closes the layer on a tap on its panel; without the layout init
 * fails, without the panel only the tap is lost.
 */
#include "Classes/PokDeng/HistoryLayer.h"

#include "Classes/Engine/SceneSystem/SceneSystem.h"

using namespace platform;

Ref<Scene> HistoryLayer::createScene() {
    return makeScreen<HistoryLayer>();
}

bool HistoryLayer::init() {
    if (!initWithCSBFile("UI/GameScene/GameScenePokerDingHistory.csb") || !root()) return false;
    initUI();
    return true;
}

void HistoryLayer::initUI() {
    if (auto* panel = root()->childByName<Widget>("Panel_1")) panel->onTap([this] { Close(); });
}
