#pragma once

#include "Platform/Widgets/Widget.h"

namespace platform {

// A box or switch that a tap turns on and off.
class CheckBox : public Widget {
public:
    using ChangeHandler = std::function<void(CheckBox* sender, bool selected)>;

    CheckBox();

    // Shown instead of picture() while the box is selected.
    void setSelectedPicture(std::string name);

    bool isSelected() const { return selected_; }
    void setSelected(bool selected);  // tells no handler
    void onChange(ChangeHandler handler) { changeHandler_ = std::move(handler); }
    std::string shownText() const override { return selected_ ? "on" : "off"; }

protected:
    Ref<Widget> makeBlank() const override { return make<CheckBox>(); }
    void copySettings(const Widget& model) override;
    const std::string& shownPicture() const override { return selected_ ? selectedPicture_ : picture(); }
    Color faceTint() const override;
    void react(TouchPhase phase, const Touch& touch) override;

private:
    std::string selectedPicture_;
    bool selected_ = false;
    ChangeHandler changeHandler_;
};

}  // namespace platform
