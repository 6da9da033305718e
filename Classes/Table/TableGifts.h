#pragma once

struct InterativeExp;
struct NetDataSet;
struct TableVisit;

// What flies from one seat to another. Nothing is shown unless both players still sit where the message says.

void createFalsh_USEEXPR(TableVisit& table, const InterativeExp& thrown);
// The protocol has moved the chips between the two records already.
void createFalsh_SendChip(TableVisit& table, const InterativeExp& gift);
void showNewFriendship(TableVisit& table, const NetDataSet& friends);
