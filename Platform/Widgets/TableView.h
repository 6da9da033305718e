#pragma once

#include <map>
#include <vector>

#include "Platform/Widgets/ScrollView.h"

namespace platform {

class TableView;

// Says what a table view shows, and hears what happens to it.
class TableSource {
public:
    virtual int numberOfCellsInTableView(TableView* table) = 0;
    virtual Size tableCellSizeForIndex(TableView* table, int index) = 0;
    // May refill the cell that TableView::takeSpareCell() gives.
    virtual Ref<Node> tableCellAtIndex(TableView* table, int index) = 0;
    virtual void tableCellTouched(TableView* /*table*/, int /*index*/) {}
    virtual void scrollViewDidScroll(TableView* /*table*/) {}

protected:
    ~TableSource() = default;
};

// A scroll view that has nodes only for the cells in view, from the top or the left.
class TableView : public ScrollView {
public:
    // The source must outlive the view.
    explicit TableView(TableSource& source) : source_(source) {}

    void reloadData();
    Ref<Node> takeSpareCell();    // one that has scrolled out of view, or null
    Node* cell(int index) const;  // null while it is out of view

protected:
    Ref<Widget> makeBlank() const override { return make<TableView>(source_); }
    void copyChildren(const Widget&) override { reloadData(); }
    void onInnerMoved() override;
    void onInnerTouch(TouchPhase phase, const Touch& touch) override;
    void onScrollEvent(ScrollEvent event) override;

private:
    int cellCount() const { return static_cast<int>(cellEnds_.size()); }
    int cellAt(float distanceFromStart) const;
    void retireCellsOutside(int first, int last);
    void showCell(int index);

    TableSource& source_;
    std::vector<float> cellEnds_;  // measured from the start
    std::map<int, Ref<Node>> cells_;
    std::vector<Ref<Node>> spareCells_;
};

}  // namespace platform
