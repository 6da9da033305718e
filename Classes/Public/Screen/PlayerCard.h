#pragma once

#include "Classes/Engine/MsgSystem/MsgSystem.h"
#include "Classes/Engine/SceneSystem/SceneId.h"

// The pop-up with another player's profile, as the screens that own one see it. The node that implements it
// has no message handler; its owner passes the replies on with forward().
class PlayerCard {
public:
    enum class Page { Info, Photos };
    using Maker = std::function<platform::Ref<platform::Node>()>;

    // The launch says how cards are made.
    static void setMaker(Maker maker);

    // Adds a hidden card to the screen, with the buttons that suit `parentId`. Null when none can be made.
    static PlayerCard* addTo(platform::Node* screen, SceneId parentId);

    // Does nothing while the card is visible.
    void open(int playerId, Page page);
    // Takes any message of the owner's, and acts on those that answer the card.
    virtual void forward(const localMessage& message) = 0;
    virtual void close() = 0;

protected:
    virtual ~PlayerCard() = default;

    virtual void setmParentID(SceneId id) = 0;
    virtual void ShowLayer(int playerId, Page page) = 0;

private:
    platform::Node& node() { return dynamic_cast<platform::Node&>(*this); }
};
