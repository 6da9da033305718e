#pragma once

#include "Classes/Engine/ExplorerSystem/Res_Table.h"
#include "Classes/Engine/MsgSystem/MsgSystem.h"
#include "Classes/Engine/SceneSystem/SceneSystem.h"

// The splash. It shows the two logos for six seconds, loads what the next screens need meanwhile, and then
// logs the saved account in or opens the login screen.
class LogoScene : public platform::Layer {
public:
    static inline const _Loacl_Res_Table_ Loacl_Res_List{kPublicSheetId};

    static platform::Ref<platform::Scene> createScene() { return makeScreen<LogoScene>(); }
    bool init();

private:
    void onEnter() override;
    void onExit() override;
    void HandleMsg(const localMessage&) {}  // nothing concerns the splash

    static void removeCache_thread();
    static void removeLogoimage_thread();
    static void chooseLogin();
};
