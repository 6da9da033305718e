#pragma once

#include <functional>

#include "Classes/Engine/MsgSystem/MsgSystem.h"

// The pop-up with a seated player's profile, as a table sees it. The table adds it at (0, 0) on the first tap
// on a player and keeps it. The table stays the protocol's receiver and passes the card's replies on.
class TablePlayerCard : public platform::Node {
public:
    using Maker = std::function<platform::Ref<TablePlayerCard>()>;

    // The launch says how cards are made.
    static void setMaker(Maker maker);
    // A hidden card; null when none can be made.
    static platform::Ref<TablePlayerCard> create();

    virtual void ShowLayer(platform::Vec2 seatPosition, int playerId) = 0;
    virtual void HideLayer() = 0;  // may find it hidden already
    virtual bool getmIsShow() const = 0;
    virtual int shownPlayerId() const = 0;  // of the last ShowLayer()

    virtual void SelectHandle(MessagePayload data) = 0;       // NET_SUC_PLAYER_INFO
    virtual void UpdateShowOpenph(MessagePayload data) = 0;   // NET_SUC_PHOTO_PAGE, NET_SUC_PHOTO_COMMENT
    virtual void ReUpdateOpenph() = 0;                        // NET_SUC_PHOTO_DELETE, only while it is shown
    virtual bool HandleMsg(const localMessage& message) = 0;  // NET_ERR_UNKNOWN
};
