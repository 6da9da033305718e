/*
 * Shows three friend lists under three tabs and hands search words to FriendSearchScene. tab_
 * picks the row of kTabs that decides which list players() returns, which texts and pictures
 * appear and what is tracked. A chosen tab is drawn at once if the protocol holds its list;
 * otherwise a request goes out and HandleMsg() draws when the reply comes.
 * updateFriendListAllInfo() starts the grid afresh, while a page turn goes straight to
 * updateFriendList(), which adds heads to it.
 */
#include "Classes/Social/Friends/FriendScene.h"

#include "Classes/Client/LandProtocol.h"
#include "Classes/Engine/SceneSystem/SceneSystem.h"
#include "Classes/Engine/TextSystem/Texts.h"
#include "Classes/Engine/Tracking/TrackSystem.h"
#include "Classes/Public/Screen/Buttons.h"
#include "Classes/Public/Screen/Layouts.h"
#include "Classes/Public/Screen/Lists.h"
#include "Classes/Public/Screen/PlayerCard.h"
#include "Classes/Social/Friends/FriendSearchScene.h"
#include "Platform/Base/Log.h"
#include "Platform/Widgets/Text.h"

using namespace platform;

namespace {

constexpr int kFirstPage = 1;
constexpr int kRowsOnEntry = 200;
constexpr int kRowsOnTabPress = 100;

struct Tab {
    const char* button;
    const char* pressPicture;
    FriendListKind kind;
    const char* subtitleKey;
    const char* markPicture;
    bool (PlayerInfo::*isMarked)() const;
    FindPlayerPlace place;
};

// The index is the tab's place in the strip, so the rows must keep the order of the names in
// HeadGridScene::tabs(): bt_zaixian is second in both and has index 1.
constexpr Tab kTabs[] = {
    {"bt_touxiang", "Public/Public_Photoes0202.png", FriendListKind::NewPhotos, "STR_FRIENDS_FRIENDS_UPDATE",
     "Png/FriendScene/Friends_zhaopiangengxing.png", &PlayerInfo::getbPlayerUpdatePic,
     FindPlayerPlace::FriendUpdate},
    {"bt_zaixian", "Png/FriendScene/Friends_zaixian0202.png", FriendListKind::Online,
     "STR_FRIENDS_FRIENDS_OL", "Public/Public_Online.png", &PlayerInfo::getbPlayerOnline,
     FindPlayerPlace::FriendOnline},
    {"bt_huoyue", "Png/FriendScene/Friends_huoyue0202.png", FriendListKind::Active,
     "STR_FRIENDS_FRIENDS_ACTIVE", "Png/FriendScene/Friends_huoyuetishi.png", &PlayerInfo::getbPlayerActive,
     FindPlayerPlace::FriendActive},
};

LandProtocol& protocol() {
    return *LandProtocol::getInstance();
}

}  // namespace

Ref<Scene> FriendScene::createScene() {
    return makeScreen<FriendScene>();
}

void FriendScene::onEnter() {
    // The base builds the layouts, and the find() calls below need the buttons in them.
    HeadGridScene::onEnter();
    setCaption(this, "fri_title", textOf("STR_FRIENDS_TITLE"));
    for (const Tab& tab : kTabs) useRoundPressEffect(find<Button>(tab.button), tab.pressPicture);
    tabs().onChosen([this](int index, bool) {
        chooseTab(index, kRowsOnTabPress);
        log("====%s", kTabs[index].button);
    });
    chooseTab(0, kRowsOnEntry);
}

const PlayerList& FriendScene::players() const {
    return protocol().getFriendList(kTabs[tab_].kind);
}

void FriendScene::releasePlayers() {
    protocol().releaseFriendData();
}

void FriendScene::chooseTab(int index, int rowsToAskFor) {
    // Must come first: players() and updateFriendListAllInfo() read tab_ and would otherwise work
    // on the tab just left.
    tab_ = index;
    tabs().select(index);
    if (!players().empty()) return updateFriendListAllInfo();

    grid().clear();
    showNoFriTip(false);
    find("fri_tip_txt")->setVisible(false);
    protocol().sendGetFriendList(kFirstPage, rowsToAskFor, kTabs[index].kind);
    addLoadingRound();
}

void FriendScene::updateFriendListAllInfo() {
    setCaption(this, "fri_tip_txt", textOf(kTabs[tab_].subtitleKey));
    setCaption(this, "fri_friendNumber",
               format("%d/%d", protocol().getFriendNumber(), protocol().getFriendMaxNumber()));
    for (const char* name : {"fri_tip_txt", "fri_friendNumber", "fri_max_txt"}) find(name)->setVisible(true);
    showNoFriTip(players().empty());
    grid().clear();
    updateFriendList();
}

void FriendScene::updateFriendList() {
    const Tab& tab = kTabs[tab_];
    TrackSystem::getInstancd()->setFindPlayerPlace(tab.place);
    grid().drawMore(
        players(), [&](const PlayerInfo& player) { return (player.*tab.isMarked)() ? tab.markPicture : ""; });
}

// The direction does not matter, as no further rows are requested here. A turn either way draws up
// to 24 more of the players held; once they are drawn, it just refreshes the arrows.
void FriendScene::onPageTurned(bool) {
    updateFriendList();
}

void FriendScene::showNoFriTip(bool show) {
    showEmptyNote(find<Text>("txt_noFriTip"), show, textOf("STR_FRIENDS_NOFRIENDS"));
}

void FriendScene::loadingUiStauts(bool enable) {
    HeadGridScene::loadingUiStauts(enable);
    // The reply is drawn under whatever tab_ says by then, so the tabs rest while one is awaited.
    tabs().setEnabled(enable);
}

void FriendScene::search(const std::string& word) {
    // The word goes in before the change of scene, because FriendSearchScene::onEnter() sends its
    // first request with it.
    screens().GetSceneLayerByID<FriendSearchScene>(SceneId::FriendSearch)->setsearchTxt(word);
    screens().ChangeSceneById(SceneId::FriendSearch);
}

void FriendScene::HandleMsg(const localMessage& message) {
    switch (message.m_nMsgType) {
        case NET_SUC_FRIEND_LIST:
        case NET_SUC_FRIEND_LIST_ONLINE:
        case NET_SUC_FRIEND_LIST_LOGIN: updateFriendListAllInfo(); break;
        case NET_SUC_FRIEND_DELETE:
            if (message.flag()) onFriendDeleted();
            break;
        case NET_ERR_GAME: break;
        // Other messages do not end the wait. A game error or a deletion without its flag does,
        // but redraws nothing.
        default: return;
    }
    removeLoadingRound();
}

// The protocol has taken the player out of the lists already.
void FriendScene::onFriendDeleted() {
    protocol().setFriendNumber(protocol().getFriendNumber() - 1);
    protocol().friendListClear(kTabs[tab_].kind);
    if (card()) card()->close();
    // Heads find their player by index, and a removal shifts the players behind it, so the grid is
    // drawn anew.
    updateFriendListAllInfo();
}
