#pragma once

#include "Classes/Engine/ExplorerSystem/Res_Table.h"
#include "Classes/Engine/SceneSystem/SceneId.h"
#include "Platform/Scene/Scene.h"

namespace platform {
class Text;
}

// The settings screen: volumes, choices kept on the device or by the server, and ways to reach the makers.
class SettingsScene : public platform::Layer {
public:
    static inline const _Loacl_Res_Table_ Loacl_Res_List;

    static platform::Ref<platform::Scene> createScene();
    bool init() { return true; }  // the layout is loaded anew at each entry

    // Where the back button leads: the lobby, or else the login screen. Before the login the rows that need a
    // player are left out.
    void setReturnScene(SceneId screen) { returnsToLobby_ = screen == SceneId::Lobby; }

    platform::Text* getEmileText() const;  // the contact row's address; null while the screen is not shown
    static void removeAllCacheTipsUI();

private:
    // The settings that the server keeps.
    struct Privacy {
        bool mayFollow = false;
        bool takesInvitations = false;
        int photoAudience = 0;

        static Privacy current();
        bool operator==(const Privacy&) const = default;
    };

    void onEnter() override;
    void onExit() override;

    void dropPlayerRows();
    void wireLocalRows();
    void wirePlayerRows();
    void wireButtonRows();
    void showAbout(bool shown);
    void goBack();
    void reportPrivacyChanges() const;

    void askToClearCache();
    void removeAllCache();
    void onCacheCleared(bool succeeded);
    void MaskLayer();
    void UnMaskLayer();

    bool returnsToLobby_ = false;
    bool isClearing_ = false;
    Privacy privacyAtEntry_;
    platform::Ref<Node> root_;
};
