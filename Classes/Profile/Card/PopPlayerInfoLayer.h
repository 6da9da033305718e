#pragma once

#include <cstdint>

#include "Classes/Profile/Card/CardLayer.h"
#include "Classes/Public/Screen/PlayerCard.h"

struct NetDataSet;

// The player card of the lobby, the friends screen and the search. From its info page the user makes or ends
// a friendship, follows a friend to his table, or sends him free chips.
class PopPlayerInfoLayer : public CardLayer, public PlayerCard {
public:
    static platform::Ref<PopPlayerInfoLayer> create() { return platform::makeAndInit<PopPlayerInfoLayer>(); }
    bool init();

    void forward(const localMessage& message) override;
    void close() override { HideLayer(); }

private:
    void setmParentID(SceneId id) override;
    void ShowLayer(int playerId, Page page) override;
    void claimReplies() override;
    void SelectHandle(const PlayerDetailed& record) override;
    void UpdateShowOpenph(const Image_Details* details) override;

    platform::Button* button(std::string_view name) const;
    bool canFollow() const { return roomId_ > 0 && allowsFollowing_; }
    void updatePlayerInfo(const PlayerDetailed& record) override;
    // Also while the card opens or closes.
    bool takesTrueEyeTouch() const override { return true; }
    void updateInfoUI(bool isFriend, bool chipsGiven);
    void switchLook(bool isFriend);
    void updateBtGiveChipStatus(bool given);

    void info_buttonLister(const std::string& name);
    void send(LocalMsgType command, NetDataSet data);
    void askToDelete();
    void requestFriendship();
    void askToFollow();
    void follow();
    void giveFreeChips();
    void endFriendRequest(bool sent);
    void endDeletion(bool deleted);

    int roomId_ = 0;
    std::int64_t bigBlind_ = 0;
    bool allowsFollowing_ = false;
    bool showsFriend_ = false;

    // Requests that are under way.
    bool awaitsFriendRequest_ = false;
    bool awaitsDeletion_ = false;
};
