#pragma once

#include <functional>

#include "Classes/Engine/MsgSystem/MsgSystem.h"

// The pop-up with a seated player's profile, as a table sees it. The table adds the node that implements it
// on the first tap on a player and keeps it. The table stays the protocol's receiver and passes the replies
// on.
class TablePlayerCard {
public:
    using Maker = std::function<platform::Ref<platform::Node>()>;

    // The launch says how cards are made.
    static void setMaker(Maker maker);
    // A hidden card; null when none can be made.
    static platform::Ref<platform::Node> create();

    // Does nothing while the card is open.
    virtual void ShowLayer(int playerId) = 0;
    virtual void closeIfShowing(int playerId) = 0;
    // Takes the replies about players and photos, and refusals.
    virtual void HandleMsg(const localMessage& message) = 0;

protected:
    virtual ~TablePlayerCard() = default;
};
