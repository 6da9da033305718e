#include "Platform/Widgets/Text.h"

namespace platform {

Ref<Text> Text::create(std::string text, TextStyle style) {
    const auto widget = make<Text>();
    widget->setStyle(std::move(style));
    widget->setText(std::move(text));
    return widget;
}

Text::Text() {
    label_->setAnchor(kAnchorBottomLeft);
    addPart(label_);
}

void Text::setText(std::string text) {
    label_->setText(std::move(text));
    refreshLook();
}

void Text::setStyle(TextStyle style) {
    label_->setStyle(std::move(style));
    refreshLook();
}

void Text::copySettings(const Widget& model) {
    const auto& other = static_cast<const Text&>(model);
    label_->setStyle(other.style());
    label_->setText(other.text());
}

// A side that did not change keeps its meaning: a layout pass that sets the width leaves the height free.
void Text::onResizedFromOutside() {
    Size box = style().box;
    if (size().width != label_->size().width) box.width = size().width;
    if (size().height != label_->size().height) box.height = size().height;
    label_->set(&TextStyle::box, box);
}

void Text::updateLook() {
    adoptSize(label_->size());
}

}  // namespace platform
