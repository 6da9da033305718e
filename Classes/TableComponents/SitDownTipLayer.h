#pragma once

#include "Classes/TableComponents/AmountSlider.h"
#include "Platform/Scene/Node.h"

namespace platform {
class Slider;
class Widget;
}  // namespace platform

// The buy-in dialog: a standing user chooses how many chips to bring and asks for a seat, or is offered the
// shop.
class SitDownTipLayer : public platform::Node {
public:
    enum class Table { Holdem = 0, PokDeng = 1 };

    // Hidden and closed.
    static platform::Ref<SitDownTipLayer> create() { return platform::makeAndInit<SitDownTipLayer>(); }
    bool init();

    // Chooses whose sit-down command is sent.
    void setCurScene(Table table) { mCurScene = table; }

    // Both are ignored during a fade. Opened for seat -1, the dialog asks for no seat.
    void ShowLayer(int seat);
    void HideLayer();
    bool getIsShow() const { return mIsShow; }
    void setIsShow(bool open) { mIsShow = open; }

    // Fills the dialog from the room, the user's chips and the remembered choices.
    void UpdateShowInfo();

private:
    static constexpr int mMinPercent = 0;
    static constexpr int mMaxPercent = 100;

    void onExit() override { removeAllChildren(); }
    void wireWidgets();
    platform::Slider& slider() const;
    void showRoom();
    void showAffordable(bool affordable);
    void offerMinimum();
    void offerRange();
    void onSliderMoved();
    void onSitPressed();
    void leaveForShop();

    bool mIsShow = false;
    bool mIsRun = false;  // a fade is running
    int mSeat = -1;
    std::int64_t mCarryChip = 0;
    Table mCurScene = Table::Holdem;
    SliderSounds sounds_{mMaxPercent};
    platform::Ref<platform::Widget> shade_;
    platform::Ref<Node> box_;
};
