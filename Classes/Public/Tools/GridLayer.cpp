/*
 * Lays out player heads from the top right corner, and tells taps from horizontal drags. addData()
 * collects the players, and updataPic() makes their cells, whose tags and places follow from the
 * index in players_. reportTap() reckons back from a point to that index, so both must use the
 * same step, margin and column length. SetGridSize() has to come before either, as the step
 * depends on the cell size.
 */
#include "Classes/Public/Tools/GridLayer.h"

#include <cmath>

#include "Classes/Client/Records/PlayerInfo.h"
#include "Classes/Engine/SoundSystem/SoundSystem.h"
#include "Classes/Engine/Tracking/TrackSystem.h"
#include "Classes/Public/Pictures/SpriteUrlNode.h"
#include "Platform/Actions/Actions.h"
#include "Platform/Base/Log.h"
#include "Platform/Render/Sprite.h"
#include "Platform/Widgets/Widget.h"

using namespace platform;

namespace {

constexpr int kFirstCellTag = 100;
constexpr int kCellsAColumn = 4;
constexpr Size kGap{5, 3};
constexpr float kMargin = 5;  // at the top and at the right
constexpr float kDragDistance = 40;
constexpr float kSlideTime = 0.5f;
constexpr float kArrowFadeTime = 0.1f;
constexpr float kOpenOffset = 50;

// Scales each axis on its own, so a picture of other proportions is distorted to fill the cell.
// Neither natural side may be 0.
void stretchTo(Node* cell, Size natural, Size wanted) {
    cell->setScale(Vec2{wanted.width / natural.width, wanted.height / natural.height});
}

}  // namespace

Ref<GridLayer> GridLayer::create(Size size) {
    const auto grid = make<GridLayer>();
    grid->setSize(size);
    return grid;
}

Size GridLayer::cellStep() const {
    return cellSize_ + kGap;
}

void GridLayer::SetGridSize(Size cellSize) {
    cellSize_ = cellSize;
    if (cellSize.height == 0 || cellSize.width == 0) return log("size.height == 0 || size.width == 0");
    // The last column needs no gap after it, so one gap is added to the width. With cells of 100
    // and a gap of 5, a width of 420 gives 424 / 105 = 4 columns. The counts serve cellsPerPage();
    // the cells are placed by kCellsAColumn.
    columns_ = static_cast<int>((size().width + kGap.width - 1) / cellStep().width);
    rows_ = static_cast<int>((size().height + kGap.height - 1) / cellStep().height);
}

void GridLayer::addData(const PlayerInfo& record) {
    players_.push_back({record.getPlayerID(), record.getPlayerHeadIconName(), record.getPlayerHeadIconUrl()});
}

void GridLayer::addData(const std::vector<PlayerInfo>& records) {
    for (const PlayerInfo& record : records) addData(record);
}

void GridLayer::updataPic() {
    for (int i = 0; i < std::ssize(players_); ++i) {
        // Existing cells are kept, so this can be called again after more players were added.
        if (childByTag(kFirstCellTag + i)) continue;
        const auto cell =
            SpriteUrlNode::create(players_[i].headName, players_[i].headUrl, false, SpriteUrlNodeKind::Head);
        const int column = i / kCellsAColumn, row = i % kCellsAColumn;
        // The centre of the cell, counted from the top right. Index 5 is column 1, row 1; with a
        // step of 105 by 103 it lies 5 + 157.5 points from the right and 5 + 154.5 from the top.
        cell->setPosition({size().width - kMargin - (column + 0.5f) * cellStep().width,
                           size().height - kMargin - (row + 0.5f) * cellStep().height});
        stretchTo(cell, cell->getContentSize(), cellSize_);
        addChild(cell, 1, kFirstCellTag + i);
    }
}

void GridLayer::update(int index, const std::string& spriteFrame) {
    Node* cell = childByTag(kFirstCellTag + index);
    const auto picture = cell ? Sprite::create(spriteFrame) : nullptr;
    if (!picture) return;
    // Reached only with both a cell and a picture; otherwise the old head stays.
    cell->removeAllChildren();
    cell->addChild(picture);
    // The scale belongs to the cell, so it is reckoned anew from the size of the new picture.
    stretchTo(cell, picture->size(), cellSize_);
}

// The players are kept, so updataPic() can make the cells again.
void GridLayer::onExit() {
    setEnable(false);
    removeAllChildren();
}

TouchClaim GridLayer::claimTouch(const Touch& touch) {
    moved_ = false;
    if (!swallowsTouchAt(touch.location)) return TouchClaim::Ignore;
    playSound(kPressSound);
    return TouchClaim::Swallow;
}

bool GridLayer::swallowsTouchAt(Vec2 worldPoint) const {
    return enabled_ && containsWorldPoint(worldPoint);
}

void GridLayer::followTouch(TouchPhase phase, const Touch& touch) {
    if (!enabled_ || !isVisible()) return;
    if (phase == TouchPhase::Moved) slideIfDragged(touch.location.x - touch.start.x);
    // A finger that strayed without starting a slide still counts as a tap.
    if (phase == TouchPhase::Ended && !moved_) reportTap(touch.location);
}

void GridLayer::slideIfDragged(float distance) {
    // While the panel has an action running, further moves are ignored, or each of them would
    // start another slide.
    if (!parent() || parent()->hasActions() || std::abs(distance) <= kDragDistance) return;
    const bool opens = distance > 0;
    slideWall(parent(), opens, [opens] {
        playSound(opens ? "Sound/sfx_button_photoopen.ogg" : "Sound/sfx_button_photoclose.ogg");
    });
    moved_ = true;
    if (opens) track(Behavior::CheckPlayers);
}

void GridLayer::slideWall(Node* panel, bool open, std::function<void()> atEnd) {
    // A panel 300 wide moves to x = 350 when it opens and to 150 when it closes; its height stays.
    const Vec2 end{open ? panel->size().width + kOpenOffset : panel->size().width / 2, panel->position().y};
    panel->runAction(act::sequence(
        {act::eased(ease::in(0.5f), act::moveTo(kSlideTime, end)), act::call(std::move(atEnd))}));
    if (auto* arrow = panel->childByName<Widget>("MainScene_Arrow")) {
        // Fading out takes 0.1 s and the wait 0.4 s, so the arrow is flipped unseen just as the
        // panel arrives at 0.5 s.
        arrow->runAction(
            act::sequence({act::fadeOut(kArrowFadeTime),
                           act::after(kSlideTime - kArrowFadeTime, [=] { arrow->face()->setFlippedX(open); }),
                           act::fadeIn(kArrowFadeTime)}));
    }
}

void GridLayer::reportTap(Vec2 location) {
    const Vec2 fromCorner = Vec2{size().width - kMargin, size().height - kMargin} - worldToLocal(location);
    // The reverse of updataPic(): with a step of 105 by 103, a point 120 left of and 210 below the
    // corner is column 1, row 2, so index 2 + 4 = 6.
    const int row = static_cast<int>(fromCorner.y / cellStep().height);
    const int index = row + kCellsAColumn * static_cast<int>(fromCorner.x / cellStep().width);
    // A head that the owner does not show is not there to be tapped.
    const Node* cell = childByTag(kFirstCellTag + index);
    // The casts cut towards zero, so a point in the margin would pass for row or column 0 without
    // the tests for 0. A row of 4 or more would otherwise give the index of a cell in the next
    // column.
    if (fromCorner.x >= 0 && fromCorner.y >= 0 && row < kCellsAColumn && index < std::ssize(players_) &&
        clickCallback_ && (!cell || cell->isVisible())) {
        clickCallback_(players_[index].id);
        TrackSystem::getInstancd()->setFindPlayerPlace(FindPlayerPlace::PlayerWall);
    }
    log("GridLayer postion11 : %f %f| %d ", fromCorner.x, fromCorner.y, index);
}
