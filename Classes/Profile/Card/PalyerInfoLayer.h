#pragma once

#include "Classes/Profile/Card/CardLayer.h"
#include "Classes/Table/TablePlayerCard.h"

// The player card at a table. From its info page the user talks to the player, gives him chips, throws
// something at him or asks him to be a friend; each of these closes the card.
class PalyerInfoLayer : public CardLayer, public TablePlayerCard {
public:
    static platform::Ref<PalyerInfoLayer> create() { return platform::makeAndInit<PalyerInfoLayer>(); }
    bool init();

    void ShowLayer(int playerId) override;
    void closeIfShowing(int playerId) override;
    void HandleMsg(const localMessage& message) override { route(message); }

private:
    // What the four interaction buttons offer.
    enum class ShowItem { Expressions, Chips };

    platform::Button* button(std::string_view name) const;
    bool mayInteract() const;

    void updatePlayerInfo(const PlayerDetailed& record) override;
    void onHeadTap();
    void ChangeShowItem(ShowItem set);
    void Bt_SnsEvent(platform::Widget* sender, platform::TouchPhase phase);
    void Bt_Interaction_Event(int index);
    void Bt_AddEvent();

    ShowItem showItem_ = ShowItem::Expressions;
};
