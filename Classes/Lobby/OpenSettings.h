#pragma once

#include "Classes/Engine/SceneSystem/SceneSystem.h"
#include "Classes/Shop/Settings/SettingsScene.h"

// Changes to the settings screen, whose back button will lead to `returnTo`.
inline void openSettings(SceneId returnTo) {
    if (auto* settings = screens().GetSceneLayerByID<SettingsScene>(SceneId::Settings))
        settings->setReturnScene(returnTo);
    screens().ChangeSceneById(SceneId::Settings);
}
