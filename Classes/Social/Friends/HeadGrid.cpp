/*
 * Lays out players' heads in pages of four columns and three rows, copying a sample cell taken
 * from the layout. drawMore() picks up at drawnCount_, adds pages as they are needed and leaves
 * the rest of a long list for later calls. Taps and page turns are passed to the owner's two
 * callbacks.
 */
#include "Classes/Social/Friends/HeadGrid.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Classes/Public/Pictures/SpriteUrlNode.h"
#include "Classes/Public/Screen/Layouts.h"
#include "Classes/Public/Screen/Lists.h"

using namespace platform;

namespace {

constexpr int kColumns = 4;
constexpr int kRows = 3;
constexpr int kHeadsPerPage = kColumns * kRows;
constexpr int kHeadsPerDrawing = 2 * kHeadsPerPage;
constexpr int kFirstHeadTag = 1000;
constexpr float kHeadScale = 0.61f;
constexpr float kTurnShare = 1.f / 3;  // of the page's width

}  // namespace

HeadGrid::HeadGrid(Node* layout, std::function<void(int)> onHeadTapped,
                   std::function<void(bool)> onPageTurned)
    : pages_(layout->find<PageView>("PageView")),
      leftArrow_(layout->find("fri_ArrowLeft")),
      rightArrow_(layout->find("fri_ArrowRight")),
      onHeadTapped_(std::move(onHeadTapped)) {
    // The measuring comes first, since clear() throws away the sample page; cell_ keeps its cell
    // alive.
    initPostionInfo();
    clear();
    pages_->setTurnThreshold(pages_->size().width * kTurnShare);
    pages_->onTurn([this, onPageTurned](PageView* pages) {
        // The wheel turns pages without a touch, and a swipe on the last page turns none.
        const int before = std::exchange(restingPage_, pages->currentPage());
        const bool swipedOn = pages->touchEnd().x < pages->touchStart().x;
        // Going from page 2 to 3 counts as onwards. A swipe to the left on the last page leaves
        // the number unchanged and counts too, which lets the owner fetch more there.
        onPageTurned(restingPage_ == before ? swipedOn : restingPage_ > before);
    });
}

void HeadGrid::initPostionInfo() {
    const Node* sample = pages_->find("Panel_1");
    cell_ = sample->find<Widget>("friOneStart");
    const Vec2 origin = cell_->position();
    // Four columns have three gaps: ends 300 apart give a step of 100. The vertical step is made
    // positive here and subtracted when a head is placed.
    step_ = {(sample->find("friOneEnd")->position().x - origin.x) / (kColumns - 1),
             std::abs(sample->find("friOneVEnd")->position().y - origin.y) / (kRows - 1)};
}

void HeadGrid::clear() {
    pages_->removeAllItems();
    pages_->jumpToPage(0);
    drawnCount_ = restingPage_ = 0;
    hideArrows();
}

void HeadGrid::drawMore(const PlayerList& players, const Mark& mark) {
    // With 30 players the first call draws 24 on two pages and the second adds 6 on a third. A
    // list no longer than drawnCount_ adds nothing.
    const int end = std::min<int>(std::ssize(players), drawnCount_ + kHeadsPerDrawing);
    for (; drawnCount_ < end; ++drawnCount_) {
        if (drawnCount_ % kHeadsPerPage == 0) pages_->addItem(make<Panel>());
        const PlayerInfo& player = players[drawnCount_];
        drawOneHead(player, mark ? mark(player) : "", drawnCount_);
    }
    dealArrow();
}

void HeadGrid::drawOneHead(const PlayerInfo& player, const std::string& mark, int index) {
    const Ref<Widget> cell = cell_->clone();
    // Index 17, for example, lands in column 1 and row 1, counted from 0, of the second page.
    const int column = index % kColumns;
    const int row = index % kHeadsPerPage / kColumns;
    cell->setLayoutRule({});  // the sample's would put it back in the first place
    cell->setPosition(cell_->position() + Vec2{step_.x * column, -step_.y * row});

    setCaption(cell, "friNameTxt", player.getPlayerName());
    cell->find("friHeadNode")
        ->addChild(makeRoundHead(player.getPlayerID(), player.getPlayerHeadIconUrl(), kHeadScale));
    cell->find<Widget>("friStuatsSpr")->setPicture(mark);

    auto* button = cell->find<Widget>("friHeadBgBt");
    button->setName("head");
    button->setTag(kFirstHeadTag + index);
    // The tap reports a place in the list, not a player, so a list that changes its order needs
    // the grid redrawn.
    button->onTap([this, index] { onHeadTapped_(index); });
    pages_->items().back()->addChild(cell);
}

void HeadGrid::dealArrow() const {
    updatePageArrows(pages_, leftArrow_, rightArrow_);
}

void HeadGrid::hideArrows() const {
    leftArrow_->setVisible(false);
    rightArrow_->setVisible(false);
}
