/*
 * Keeps nodes only for the cells that overlap the visible stretch of a table. reloadData() asks
 * the source for the cell sizes and stores their running totals in cellEnds_, which cellAt()
 * searches to turn a distance into an index. When the content moves, onInnerMoved() retires the
 * cells that left and then shows those that came in.
 */
#include "Platform/Widgets/TableView.h"

#include <algorithm>

namespace platform {

void TableView::reloadData() {
    // The range 0 to -1 holds no index, so all cells are retired and become spare.
    retireCellsOutside(0, -1);
    cellEnds_.clear();
    float length = 0;
    for (int index = 0, count = source_.numberOfCellsInTableView(this); index < count; ++index) {
        length += along(source_.tableCellSizeForIndex(this, index));
        cellEnds_.push_back(length);
    }
    setInnerSize(direction() == Direction::Vertical ? Size{0, length} : Size{length, 0});
}

Ref<Node> TableView::takeSpareCell() {
    if (spareCells_.empty()) return nullptr;
    const Ref<Node> cell = spareCells_.back();
    spareCells_.pop_back();
    return cell;
}

Node* TableView::cell(int index) const {
    const auto found = cells_.find(index);
    return found == cells_.end() ? nullptr : found->second.get();
}

int TableView::cellAt(float distanceFromStart) const {
    // Finds the first end beyond the distance. With ends 10, 30 and 60, distance 10 gives cell 1,
    // and 60 gives 3, which equals cellCount() and is no cell.
    return static_cast<int>(std::ranges::upper_bound(cellEnds_, distanceFromStart) - cellEnds_.begin());
}

void TableView::retireCellsOutside(int first, int last) {
    std::erase_if(cells_, [&](const auto& entry) {
        if (entry.first >= first && entry.first <= last) return false;
        entry.second->removeFromParent();
        spareCells_.push_back(entry.second);
        return true;
    });
}

void TableView::showCell(int index) {
    const Ref<Node> cell = source_.tableCellAtIndex(this, index);
    if (!cell) return;
    cell->setAnchor(kAnchorBottomLeft);
    // Heights count upwards but cells run downwards: with ends 40 and 90 in an inner height of 90,
    // cell 0 sits at 50 and cell 1 at 0.
    cell->setPosition(direction() == Direction::Vertical ? Vec2{0, innerSize().height - cellEnds_[index]}
                                                         : Vec2{index > 0 ? cellEnds_[index - 1] : 0, 0});
    addChild(cell);
    cells_[index] = cell;
}

void TableView::onInnerMoved() {
    const int first = cellAt(hiddenAtStart());
    const int last = std::min(cellAt(hiddenAtStart() + along(size())), cellCount() - 1);
    // Retiring comes first, so that the source can refill these nodes in showCell().
    retireCellsOutside(first, last);
    for (int index = first; index <= last; ++index) {
        if (!cells_.contains(index)) showCell(index);
    }
}

void TableView::onInnerTouch(TouchPhase phase, const Touch& touch) {
    if (phase != TouchPhase::Ended) return;
    const Vec2 point = inner()->worldToLocal(touch.location);
    const float distance = direction() == Direction::Vertical ? innerSize().height - point.y : point.x;
    if (distance >= 0 && cellAt(distance) < cellCount()) source_.tableCellTouched(this, cellAt(distance));
}

void TableView::onScrollEvent(ScrollEvent event) {
    if (event == ScrollEvent::Scrolling) source_.scrollViewDidScroll(this);
}

}  // namespace platform
