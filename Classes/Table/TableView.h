#pragma once

#include <array>
#include <functional>

#include "Platform/Widgets/Button.h"

struct TableVariant;

// The felt's layers, from the bottom up.
enum class TableLayer {
    HoleCards,
    BetBoards,
    Pots,
    Pointer,
    PublicCards,
    DealerButton,
    Seats,
    Flights,
    Gifts
};

// Where a pop-up lives among the screen's children.
struct PopupSlot {
    int tag;
    int z;
};

inline constexpr PopupSlot kPlayerCardSlot{2004, 11};
inline constexpr PopupSlot kInviteSlot{2006, 12};
inline constexpr PopupSlot kChatSlot{2002, 13};
inline constexpr PopupSlot kTaskSlot{2003, 14};
inline constexpr PopupSlot kBuyInSlot{2005, 15};
inline constexpr PopupSlot kLevelUpSlot{2008, 16};
inline constexpr PopupSlot kSpeechSlot{2067, 100};

// The nodes of a table screen: its layout, the layers on the felt, the buttons and the pop-ups.
class TableView {
public:
    static constexpr int kLayoutTag = 2000;

    // How far the screen has got in showing the hand.
    struct LocalRoomInfo {
        int LoaclGame_StartSeat = -1;  // who was to act when the hand or the street began
        int LoaclGame_MaxPlayerNum = 0;
        int LoaclGame_PublicCards_Num = 0;
        int LoaclGame_DealCard_Num = 0;   // steps of the deal so far: two for each seat, empty or not
        int LoaclGame_DealCard_Seat = 0;  // where the deal began
        int LoaclGame_ChipPool_Id = 0;    // the pot that the next bets go into
    };

    // Adds the layout to the screen. The buttons stay hidden until showButtons().
    TableView(platform::Node& screen, platform::Node& layout, const TableVariant& variant);

    platform::Node& screen() const { return screen_; }
    platform::Node& layer(TableLayer which) const { return *layers_[static_cast<int>(which)]; }
    platform::Vec2 dealOrigin() const { return dealOrigin_; }
    platform::Node* dealerButton() const { return dealerButton_; }  // null at a table with a banker

    platform::Ref<platform::Widget> makeSeat() const { return seatModel_->clone(); }
    platform::Ref<platform::Widget> makePlayerPanel(bool own) const {
        return (own ? ownPanelModel_ : otherPanelModel_)->clone();
    }

    // ---- Buttons

    platform::Node& buttonLayer() const { return *buttonLayer_; }
    platform::Button& button(std::string_view name) const {
        return *buttonLayer_->childByName<platform::Button>(name);
    }
    // The button, set up to show that picture on a halo while it is pressed.
    platform::Button& roundButton(std::string_view name, std::string pressedPicture = {}) const;
    void showButtons();
    void MaskPanel();
    void unMaskPanel();

    // ---- Pop-ups

    template <class Popup>
    Popup* findPopup(PopupSlot slot) const {
        return screen_.childByTag<Popup>(slot.tag);
    }
    // Makes it on first use. Null when that fails.
    template <class Popup>
    Popup* popup(PopupSlot slot) const {
        if (!findPopup<Popup>(slot)) addPopup(Popup::create(), slot);
        return findPopup<Popup>(slot);
    }
    void addPopup(platform::Node* popup, PopupSlot slot) const { screen_.addChild(popup, slot.z, slot.tag); }

    // ---- The hand

    // Runs a step of this hand later, unless the felt is cleared first.
    void later(float seconds, std::function<void()> step) const;
    // Takes all cards and chips off the felt, and drops the steps that are still to come.
    void clearFelt();

    LocalRoomInfo mLoaclGameRoomInfo;

private:
    void initGameRoomInfo(const TableVariant& variant);
    void setUpFelt(platform::Node& felt, const TableVariant& variant);
    void setUpButtonLayer(platform::Node& layout);
    platform::Widget& mask() const { return *buttonLayer_->childByName<platform::Widget>("Mask"); }

    platform::Node& screen_;
    std::array<platform::Node*, static_cast<int>(TableLayer::Gifts) + 1> layers_{};
    platform::Node* buttonLayer_ = nullptr;
    platform::Node* dealerButton_ = nullptr;
    platform::Vec2 dealOrigin_;
    platform::Ref<platform::Widget> seatModel_;
    platform::Ref<platform::Widget> otherPanelModel_;
    platform::Ref<platform::Widget> ownPanelModel_;
    bool mMaskShow = false;
};
