#pragma once

#include "Platform/Widgets/Widget.h"

namespace platform {

// A track, which is the widget's picture, filled from the left by a second picture.
class Bar : public Widget {
public:
    // A nine-slice picture is narrowed to the filled part; any other is cut off.
    void setBarPicture(const std::string& name);

protected:
    Bar();

    float filledPercent() const { return percent_; }
    void fillTo(float percent);

    void copySettings(const Widget& model) override;
    Size contentSize() const override;
    void updateLook() override;
    void draw(Renderer& renderer, const DrawState& state) override;

private:
    float percent_ = 0;
    Ref<Sprite> bar_;
};

// Shows a percentage from 0 to 100.
class ProgressBar : public Bar {
public:
    float percent() const { return filledPercent(); }
    void setPercent(float percent);
    // Starts at rest, speeds up by `acceleration` percent a second squared and stops exactly on the target.
    void moveToPercent(float target, float acceleration);

protected:
    Ref<Widget> makeBlank() const override { return make<ProgressBar>(); }
};

// Lets the player choose a whole percentage with a knob.
class Slider : public Bar {
public:
    using ChangeHandler = std::function<void(Slider* sender)>;

    Slider();

    int percent() const { return static_cast<int>(filledPercent()); }
    void setPercent(int percent) { fillTo(static_cast<float>(percent)); }  // tells no handler
    void onChange(ChangeHandler handler) { changeHandler_ = std::move(handler); }
    std::string shownText() const override { return std::to_string(percent()); }

    void setKnobPicture(const std::string& name);
    Sprite* knob() const { return knob_; }
    Vec2 knobPosition() const;

protected:
    Ref<Widget> makeBlank() const override { return make<Slider>(); }
    void copySettings(const Widget& model) override;
    void updateLook() override;
    void react(TouchPhase phase, const Touch& touch) override;

private:
    Ref<Sprite> knob_;
    ChangeHandler changeHandler_;
};

}  // namespace platform
