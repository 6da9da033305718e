/*
 * Keeps an on/off state that a finished touch flips; setters store a value and call refreshLook(),
 * while shownPicture() and faceTint() answer from that state.
 */
#include "Platform/Widgets/CheckBox.h"

namespace platform {

CheckBox::CheckBox() {
    setTouchEnabled(true);
}

void CheckBox::setSelectedPicture(std::string name) {
    selectedPicture_ = std::move(name);
    refreshLook();
}

void CheckBox::setSelected(bool selected) {
    selected_ = selected;
    refreshLook();
}

void CheckBox::copySettings(const Widget& model) {
    const auto& other = static_cast<const CheckBox&>(model);
    selectedPicture_ = other.selectedPicture_;
    selected_ = other.selected_;
    changeHandler_ = other.changeHandler_;
}

Color CheckBox::faceTint() const {
    return shaded(color(), !isBright() ? kDisabledBrightness : isPressed() ? kPressedBrightness : 1);
}

void CheckBox::react(TouchPhase phase, const Touch&) {
    if (phase != TouchPhase::Ended) return;
    setSelected(!selected_);
    // Called through a copy, so that a handler that calls onChange() does not destroy the function
    // that is running.
    if (const ChangeHandler handler = changeHandler_) handler(this, selected_);
}

}  // namespace platform
