#pragma once

#include "Classes/Client/Records/PlayerInfo.h"
#include "Classes/Engine/ExplorerSystem/Res_Table.h"
#include "Classes/Engine/MsgSystem/MsgSystem.h"
#include "Classes/Engine/SceneSystem/SceneSystem.h"
#include "Classes/Shop/Rewards/PurseDisplay.h"

class GridLayer;
class PlayerCard;
struct AchieveData;
namespace platform {
class ListView;
}

// The lobby: the player's own facts, quick start, the player wall, the list of news and the ways to all other
// screens. It is built anew at every entry; after the first of a login it asks for fresh data before it
// shows.
class MainScene : public platform::Layer, public PurseDisplay {
public:
    static inline const _Loacl_Res_Table_ Loacl_Res_List{kLobbySheetId};

    static platform::Ref<platform::Scene> createScene() { return makeScreen<MainScene>(); }
    bool init();

    // Whether the next entry asks the server for fresh data. A login brings its own.
    bool getbUpdateUi() const { return needsRefresh_; }
    void setbUpdateUi(bool needsRefresh) { needsRefresh_ = needsRefresh; }

    // Shows the chips, the diamonds, the unread mail and the players online anew.
    void backMainSceneUpdate() override;

    // Asks for the free chips.
    void receiveAlms();

    // Marks the achievements button when the list calls for it.
    void showRedDot(const AchieveData& achievements);

private:
    // MainScene.cpp
    void onEnter() override;
    void onExit() override;
    void HandleMsg(const localMessage& message);
    void onRefusal();
    void loadLayouts();
    void showControls(bool shown);
    void build();
    void updateMainUI();
    void setDefaultScene();
    void showPurse();
    void setButtonLister();
    void wireMenuButton(const char* name, const char* pressedPicture, std::function<void()> action);
    void showAchievements();
    Node* redDot() const;
    void startParticle();
    void showMessage();
    void repeatMessage(const std::string& text);

    // MainSceneWall.cpp
    Node* wallPanel() const;
    GridLayer* grid(WallKind kind) const;
    void buildWall();
    void wireWallTabs();
    void layerLeftPopleButton(WallKind kind);
    void onWallReply(WallKind kind);
    void updateLeftPoplePanel(WallKind kind, bool append);
    void lockWall(bool locked);
    void slideWall();
    void showWholeHeads() const;
    void fadeQuickStartUnderWall() const;
    void clickGridCallBack(int playerId);

    // MainSceneNews.cpp
    platform::ListView* newsList() const;
    void updateViewInfo();
    void updateFriendPic();
    void listViewListener(int index);
    void clickListItem(int playerId);

    // MainScenePrompts.cpp
    void showGooglePlayComment();
    void showLoginAward();
    bool isReceveLoginAward() const;
    void offerAlmsWhenDue();
    void showAlms();
    void receiveAlmsSuc();
    static void loadDefaultQuickText();

    bool needsRefresh_ = false;
    bool awaitsRefresh_ = false;

    // Children of the screen while it runs.
    Node* background_ = nullptr;
    Node* ticker_ = nullptr;
    Node* quickStart_ = nullptr;
    Node* wall_ = nullptr;
    Node* news_ = nullptr;
    Node* buttons_ = nullptr;
    PlayerCard* wallCard_ = nullptr;  // both are made on first use
    PlayerCard* newsCard_ = nullptr;

    WallKind shownWall_ = WallKind::Recommended;
    std::size_t shownFriends_ = 0;
};
