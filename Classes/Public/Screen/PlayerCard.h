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
    // Does nothing while it is hidden.
    void forward(const localMessage& message);

protected:
    virtual ~PlayerCard() = default;

    virtual void setmParentID(SceneId id) = 0;
    virtual void ShowLayer(int playerId, Page page) = 0;
    virtual bool getmIsShow() const = 0;
    // Gets a PlayerDetailed, the success of a friend request as a bool, or nothing.
    virtual void SelectHandle(MessagePayload data) = 0;
    virtual void UpdateShowOpenph(MessagePayload data) = 0;
    virtual void updateInfoUI(bool isFriend, bool chipsGiven) = 0;
    virtual void unMaskPhotoViewer() = 0;

private:
    platform::Node& node() { return dynamic_cast<platform::Node&>(*this); }
};
