// The lobby's player wall: a sliding panel with three tabs, each a grid of heads.

#include <algorithm>
#include <cmath>

#include "Classes/Client/LandProtocol.h"
#include "Classes/Engine/SoundSystem/SoundSystem.h"
#include "Classes/Engine/Tracking/TrackSystem.h"
#include "Classes/Lobby/Home/MainScene.h"
#include "Classes/Public/Screen/Busy.h"
#include "Classes/Public/Screen/Buttons.h"
#include "Classes/Public/Screen/PlayerCard.h"
#include "Classes/Public/Screen/TabStrip.h"
#include "Classes/Public/Tools/GridLayer.h"
#include "Platform/Base/Log.h"
#include "Platform/Scene/Stage.h"
#include "Platform/Widgets/Button.h"

using namespace platform;

namespace {

constexpr Size kCellSize{100, 100};
constexpr int kFirstGridTag = 1000;
constexpr int kTabZ = 1;

struct WallTab {
    WallKind kind;
    PlayerWallType tracked;
    const char* name;
    const char* pressedPicture;
};
// In the order of WallKind.
constexpr WallTab kTabs[]{
    {WallKind::Recommended, PlayerWallType::Recommended, "MainScene_tuijian",
     "Png/MainScene/MainScene_tuijianwanjia0302.png"},
    {WallKind::Nearby, PlayerWallType::Nearby, "MainScene_fujin", "Png/MainScene/MainScene_fujin0302.png"},
    {WallKind::Active, PlayerWallType::Active, "MainScene_huoyue", "Png/MainScene/MainScene_huoyue0302.png"},
};

int indexOf(WallKind kind) {
    return static_cast<int>(kind) - static_cast<int>(WallKind::Recommended);
}

TabStrip tabsOf(const Node* panel) {
    return {panel, {kTabs[0].name, kTabs[1].name, kTabs[2].name}};
}

const PlayerList& playersOf(WallKind kind) {
    return *LandProtocol::getInstance()->getWall(kind);
}

bool encloses(const Rect& outer, const Rect& inner) {
    return outer.contains(inner.origin) && outer.contains({inner.right(), inner.top()});
}

// The centre of a closed wall lies off the screen.
Vec2 middleOfWhatShows(const Node& panel) {
    const float hiddenWidth = std::max(panel.worldToLocal({}).x, 0.0f);
    return panel.size().center() + Vec2{hiddenWidth / 2, 0};
}

}  // namespace

Node* MainScene::wallPanel() const {
    return wall_->find("left_pople_panel");
}

GridLayer* MainScene::grid(WallKind kind) const {
    return wallPanel()->childByTag<GridLayer>(kFirstGridTag + indexOf(kind));
}

void MainScene::buildWall() {
    Node* panel = wallPanel();
    for (const WallTab& tab : kTabs) {
        const auto heads = GridLayer::create(panel->size());
        heads->SetGridSize(kCellSize);
        heads->setClickGridCallBack([this](int playerId) { clickGridCallBack(playerId); });
        heads->addData(playersOf(tab.kind));
        panel->addChild(heads, 0, kFirstGridTag + indexOf(tab.kind));
    }
    updateLeftPoplePanel(WallKind::Recommended, false);
    TrackSystem::getInstancd()->setPlayerWallType(PlayerWallType::Recommended);
    panel->find<Widget>("MainScene_Arrow")->onTap([this] { slideWall(); });
}

void MainScene::wireWallTabs() {
    for (const WallTab& tab : kTabs) {
        auto* button = wallPanel()->find<Button>(tab.name);
        button->setZ(kTabZ);
        useRoundPressEffect(button, tab.pressedPicture);
    }
    const TabStrip tabs = tabsOf(wallPanel());
    tabs.select(indexOf(shownWall_));
    tabs.onChosen([this](int index, bool) { layerLeftPopleButton(kTabs[index].kind); });
}

void MainScene::layerLeftPopleButton(WallKind kind) {
    if (kind == shownWall_) return;
    shownWall_ = kind;
    if (playersOf(kind).empty()) {
        lockWall(true);
        LandProtocol::getInstance()->sendGetRecommendPlayer(kind);
    } else {
        updateLeftPoplePanel(kind, false);
    }
    const WallTab& tab = kTabs[indexOf(kind)];
    if (kind == WallKind::Recommended) log("layerLeftPopleButton :%s", tab.name);
    TrackSystem::getInstancd()->setPlayerWallType(tab.tracked);
    track(Behavior::CheckPlayers);
}

void MainScene::onWallReply(WallKind kind) {
    lockWall(false);
    if (kind != WallKind::None) updateLeftPoplePanel(kind, true);
    log("func: %d", static_cast<int>(kind));
}

// Pictures are fetched only for the grid that is shown.
void MainScene::updateLeftPoplePanel(WallKind kind, bool append) {
    GridLayer* shown = grid(kind);
    if (!shown) return;
    for (const WallTab& tab : kTabs) grid(tab.kind)->setVisible(tab.kind == kind);
    if (append) shown->addData(playersOf(kind));
    shown->updataPic();
}

// While a request is out the tabs cannot be changed, so a reply always belongs to the tab that is shown.
void MainScene::lockWall(bool locked) {
    Node* panel = wallPanel();
    tabsOf(panel).setEnabled(!locked);
    for (const WallTab& tab : kTabs) {
        if (GridLayer* heads = grid(tab.kind)) heads->setEnable(!locked);
    }
    if (locked) {
        showBusy(panel, {.position = middleOfWhatShows(*panel)});
    } else {
        hideBusy(panel);
    }
}

void MainScene::slideWall() {
    Node* panel = wallPanel();
    if (panel->hasActions()) return;
    const bool opens = panel->position().x <= panel->size().width / 2;
    GridLayer::slideWall(panel, opens);
    playSound(opens ? "Sound/sfx_button_photoopen.ogg" : "Sound/sfx_button_photoclose.ogg");
    if (opens) track(Behavior::CheckPlayers);
}

// The grid lays its heads out leftwards for as long as the list goes, and the closed wall lies mostly off the
// screen, so only the heads that lie on the screen and in the grid as a whole are drawn.
void MainScene::showWholeHeads() const {
    for (const WallTab& tab : kTabs) {
        const GridLayer* heads = grid(tab.kind);
        if (!heads || !heads->isVisible()) continue;
        const Rect screen{heads->worldToLocal({}), visibleSize()};  // the wall is drawn unscaled
        const Rect seen = Rect{{}, heads->size()}.intersection(screen);
        for (const Ref<Node>& cell : heads->children()) {
            // A head is centred on its cell's origin.
            const Rect head{cell->position() - kCellSize.center(), kCellSize};
            cell->setVisible(encloses(seen, head));
        }
    }
}

// The open wall reaches over the quick-start disc, but on a wide screen not across it. So the disc fades as
// the wall opens, and the open wall leaves nothing of it to see or tap at any frame size.
void MainScene::fadeQuickStartUnderWall() const {
    const Node* panel = wallPanel();
    Node* disc = quickStart_->find("playPanel");
    const float closedX = panel->size().width / 2;  // where the closed panel rests
    const float opened = std::clamp((panel->position().x - closedX) / closedX, 0.0f, 1.0f);
    disc->setOpacity(static_cast<int>(std::lround(kOpaque * (1 - opened))));
    disc->setVisible(opened < 1);
}

void MainScene::clickGridCallBack(int playerId) {
    if (!wallCard_) wallCard_ = PlayerCard::addTo(this, SceneId::Lobby);
    if (wallCard_) wallCard_->open(playerId, PlayerCard::Page::Info);
}
