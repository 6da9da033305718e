#pragma once

#include "Classes/Client/Records/RankData.h"

namespace platform {
class Node;
}

// How a leader board is drawn.

// The user's own standing, the server's clock and yesterday's leaders.
void updateLeftPanel(platform::Node* panel, const RankData& board, RankType type);

// A fresh copy of the list's sample row; `place` counts from 0 at the top.
void fillRankRow(platform::Node* row, const RankData::rankPlayData& player, int place, RankType type);
