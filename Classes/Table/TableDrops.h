#pragma once

#include <cstdint>

class TableView;
struct DropRecInfo;
struct TableVisit;

// What a hand gives the user besides chips.

// Lets the item and the experience fly out of the user's seat, and books the experience.
void updateDrop(TableVisit& table, const DropRecInfo& drop);

// Opens the level-up pop-up, unless one is open.
void showLevelUp(const TableView& view, std::int64_t reward);
