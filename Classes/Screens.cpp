/*
 * Lists the game's scenes by id and hands each to the scene system. The table holds creation
 * functions instead of scenes, so no scene is built until registerScreens walks it from top to
 * bottom.
 */
#include "Classes/Screens.h"

#include <algorithm>

#include "Classes/Engine/SceneSystem/SceneSystem.h"
#include "Classes/Holdem/GameScene.h"
#include "Classes/Lobby/Home/MainScene.h"
#include "Classes/Lobby/Login/LoginScene.h"
#include "Classes/Lobby/Rooms/RoomScene.h"
#include "Classes/Lobby/Start/LoadingScene.h"
#include "Classes/Lobby/Start/LogoScene.h"
#include "Classes/Profile/Own/PersonalInfoScene.h"
#include "Classes/Shop/Settings/SettingsScene.h"
#include "Classes/Shop/Support/BugReportLayer.h"
#include "Classes/Social/Friends/FriendScene.h"
#include "Classes/Social/Friends/FriendSearchScene.h"
#include "Classes/Social/Mail/MessageScene.h"
#include "Classes/Social/Ranking/RankingScene.h"

using namespace platform;

namespace {

struct Screen {
    SceneId id;
    Ref<Scene> (*create)();
};

constexpr Screen kScreens[] = {
    {SceneId::HoldemTable, GameScene::createScene},

    {SceneId::Lobby, MainScene::createScene},
    {SceneId::Loading, LoadingScene::createScene},
    {SceneId::Login, LoginScene::createScene},

    {SceneId::Profile, PersonalInfoScene::createScene},

    {SceneId::Rankings, RankingScene::createScene},

    {SceneId::Friends, FriendScene::createScene},
    {SceneId::FriendSearch, FriendSearchScene::createScene},

    {SceneId::Mailbox, MessageScene::createScene},
    {SceneId::RoomList, RoomScene::createScene},

    {SceneId::Settings, SettingsScene::createScene},
    {SceneId::Support, BugReportLayer::createScene},

    {SceneId::Splash, LogoScene::createScene},
};

}  // namespace

bool registerScreens() {
    // A false from AddScene ends the walk and becomes the result; scenes added before it are not
    // taken back here. If Login failed, the fourth entry, the three above it would stay added and
    // the nine below it would not be created.
    return std::ranges::all_of(
        kScreens, [](const Screen& screen) { return screens().AddScene(screen.create(), screen.id); });
}
