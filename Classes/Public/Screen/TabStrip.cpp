/*
 * Treats a set of tab buttons as one choice, made by index. The weak entries are tested at each
 * use, so a tab that is missing or gone is passed over while the others keep their places.
 */
#include "Classes/Public/Screen/TabStrip.h"

using namespace platform;

TabStrip::TabStrip(const Node* root, std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names) tabs_.emplace_back(root ? root->find<Widget>(name) : nullptr);
}

void TabStrip::select(int index) const {
    for (int i = 0; i < std::ssize(tabs_); ++i) {
        if (Widget* tab = tabs_[i].get()) tab->setHighlighted(i == index);
    }
}

void TabStrip::onChosen(std::function<void(int index, bool changed)> handler) const {
    // The touch handler holds a copy of the strip, so the TabStrip it was set up from may be gone
    // by the time of the tap. The shared flag carries the state from touch-down to release.
    for (int index = 0; index < std::ssize(tabs_); ++index) {
        Widget* tab = tabs_[index].get();
        if (!tab) continue;
        // The tap clears the highlight, so whether the tab had it is noted at touch-down.
        tab->onTouch([strip = *this, index, handler, wasSelected = std::make_shared<bool>()](
                         Widget* sender, TouchPhase phase) {
            if (phase == TouchPhase::Began) *wasSelected = sender->isMarked();
            if (phase != TouchPhase::Ended) return;
            strip.select(index);
            handler(index, !*wasSelected);
        });
    }
}

void TabStrip::setEnabled(bool enabled) const {
    for (const auto& entry : tabs_) {
        if (Widget* tab = entry.get()) tab->setEnabled(enabled);
    }
}
