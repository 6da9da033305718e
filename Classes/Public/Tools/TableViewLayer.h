#pragma once

#include "Platform/Scene/Scene.h"
#include "Platform/Widgets/TableView.h"

// A sample of a table view: eight numbered columns of pictures, of which four are in view.
class TableViewLayer : public platform::Layer, private platform::TableSource {
public:
    static platform::Ref<TableViewLayer> create() { return platform::make<TableViewLayer>(); }
    TableViewLayer();

private:
    int numberOfCellsInTableView(platform::TableView* table) override;
    platform::Size tableCellSizeForIndex(platform::TableView* table, int index) override;
    platform::Ref<Node> tableCellAtIndex(platform::TableView* table, int index) override;
    void tableCellTouched(platform::TableView* table, int index) override;
};
