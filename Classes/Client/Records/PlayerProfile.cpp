/*
 * Derives the picture's name from the player id alone: 42 gives "head_42.png".
 */
#include "Classes/Client/Records/PlayerProfile.h"

#include "Platform/Base/Log.h"

std::string headIconName(int playerId) {
    return platform::format("head_%d.png", playerId);
}
