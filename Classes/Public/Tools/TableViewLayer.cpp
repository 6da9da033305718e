/*
 * Shows a horizontal table of columns, each a stack of four pictures with a number on it. The
 * constructor builds the table with this object as its source, and the table then asks back for
 * the count, the sizes and the cells. A cell is one of the table's spare ones where there is one,
 * and is made afresh otherwise.
 */
#include "Classes/Public/Tools/TableViewLayer.h"

#include "Platform/Base/Log.h"
#include "Platform/Render/Label.h"
#include "Platform/Render/Sprite.h"
#include "Platform/Scene/Stage.h"

using namespace platform;

namespace {

constexpr int kCellCount = 8;
constexpr int kPicturesInCell = 4;
constexpr int kNumberTag = 123;
constexpr float kOpeningScrollTime = 0.15f;  // seconds

// Points
constexpr float kPictureSide = 80;
constexpr float kViewSide = kPicturesInCell * kPictureSide;
constexpr Vec2 kOffsetFromLeftMiddle{20, -30};
constexpr float kFontSize = 20;

Ref<Node> makeCell() {
    const auto cell = make<Node>();
    for (int row = 0; row < kPicturesInCell; ++row) {
        const auto picture = Sprite::create("item0.jpg");
        // A missing picture leaves a gap in the column, since each height comes from the row
        // number.
        if (!picture) continue;
        picture->setSize({kPictureSide, kPictureSide});
        picture->setAnchor(kAnchorBottomLeft);
        picture->setPositionY(row * kPictureSide);
        cell->addChild(picture);
    }
    const auto number = Label::create({}, "Helvetica", kFontSize);
    number->setAnchor(kAnchorBottomLeft);
    cell->addChild(number, 0, kNumberTag);
    return cell;
}

}  // namespace

TableViewLayer::TableViewLayer() {
    const auto table = make<TableView>(static_cast<TableSource&>(*this));
    table->setSize({kViewSide, kViewSide});
    table->setDirection(Direction::Horizontal);
    table->setPosition(Vec2{0, visibleSize().height / 2} + kOffsetFromLeftMiddle);
    addChild(table);
    table->reloadData();
    // Eight columns of 80 points make 640, twice the view's 320, so this moves by exactly one
    // view.
    table->scrollBy(-kViewSide, kOpeningScrollTime);
}

int TableViewLayer::numberOfCellsInTableView(TableView*) {
    return kCellCount;
}

Size TableViewLayer::tableCellSizeForIndex(TableView*, int) {
    return {kPictureSide, kViewSide};
}

Ref<Node> TableViewLayer::tableCellAtIndex(TableView* table, int index) {
    Ref<Node> cell = table->takeSpareCell();
    if (!cell) cell = makeCell();
    // A spare cell still carries the number of its last column, so the text is set for both kinds.
    cell->childByTag<Label>(kNumberTag)->setText(std::to_string(index));
    return cell;
}

void TableViewLayer::tableCellTouched(TableView*, int index) {
    log("cell touched at index: %ld", static_cast<long>(index));
}
