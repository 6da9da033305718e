#pragma once

#include "Classes/TableComponents/Card.h"

class PlayStatistics;

inline constexpr int kBestHandSize = 5;

// Card 0-4 of a player's best hand, face up. One that is missing, or whose code is no card, shows its back.
platform::Ref<Card> makeBestHandCard(const PlayStatistics& statistics, int index, float scale);
