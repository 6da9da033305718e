#pragma once

#include "Classes/TableComponents/AmountSlider.h"
#include "Platform/Scene/Node.h"

namespace platform {
class Slider;
class Text;
}  // namespace platform

// The raise slider. Its origin goes at the centre of the raise button. It rises above the button's left part
// as a column 64 points wide, up to 224 points above the origin, with the amount in a box to its right. It
// has its widgets only while it is on screen.
class ConfirmBar : public platform::Node {
public:
    static constexpr int ConfirmBar_MinPercent = 13;
    static constexpr int ConfirmBar_MaxPercent = 95;
    static constexpr std::int64_t kNotOpen = -1;

    static platform::Ref<ConfirmBar> create() { return platform::make<ConfirmBar>(); }
    ConfirmBar() { setCascadeOpacity(true); }

    // Opens at the minimum. Ignored while open.
    void ShowConfirmBar(std::int64_t min, std::int64_t max, float duration);
    // Closes, and gives the chosen amount or kNotOpen.
    std::int64_t HideConfirmBar(float duration);
    bool getIsShow() const { return mIsShow; }
    void setIsShow(bool open) { mIsShow = open; }

    std::int64_t getCurValue() const { return CurBetChip; }
    // Chooses exactly this amount, kept within the range, and moves the knob silently to the nearest step.
    void setCurValue(std::int64_t value);
    // Takes the amount from where the knob stands.
    void UpdateSliderBarPercent();

    platform::Slider* getSliderBar() const;
    platform::Text* getTextNode() const;

private:
    void onEnter() override;
    void onExit() override;
    void onSliderMoved();
    void choose(std::int64_t amount);

    bool mIsShow = false;
    platform::Vec2 mHidePos;
    platform::Vec2 mShowPos;
    std::int64_t mMinValue = 0;
    std::int64_t mMaxValue = 0;
    std::int64_t CurBetChip = 0;
    platform::Ref<Node> mParticle;
    SliderSounds sounds_{ConfirmBar_MaxPercent};
};
