#pragma once

#include "PracticeServer/World/World.h"

// Who lives in the world at the start, and what a new player finds waiting.
namespace practice {

// Returns their ids.
std::vector<int> addComputerPlayers(World& world);

void addPerson(World& world, int id);

}  // namespace practice
