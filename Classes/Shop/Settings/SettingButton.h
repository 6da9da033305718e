#pragma once

#include "Platform/Widgets/Widget.h"

// An on/off switch with a sliding knob, centred on its position. It starts on.
class SettingButton : public platform::Node {
public:
    // Null when a picture is missing.
    static platform::Ref<SettingButton> create() { return platform::makeAndInit<SettingButton>(); }
    bool init();

    bool isOn() const { return isOn_; }
    void setSwitch(bool on);  // at once
    void callSwitch();        // slides to the other state, unless it is sliding already
    void addTouchEvent(platform::Widget::TouchHandler handler) { background_->onTouch(std::move(handler)); }

private:
    platform::Vec2 knobPlace(bool on) const;

    bool isOn_ = true;
    platform::Ref<platform::Widget> background_;
    Node* offBackground_ = nullptr;
    Node* knob_ = nullptr;
};
