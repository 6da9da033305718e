#pragma once

#include "Classes/Client/Records/ItemIds.h"
#include "Classes/Shop/Rewards/PurseDisplay.h"
#include "Platform/Scene/Node.h"

// Has the screen under the pop-up show the purse anew, if the awarded item goes into it.
inline void showAwardInPurse(const platform::Node& popup, int itemId) {
    auto* screen = dynamic_cast<PurseDisplay*>(popup.parent());
    if (screen && (itemId == kChipsItem || itemId == kDiamondsItem)) screen->backMainSceneUpdate();
}
