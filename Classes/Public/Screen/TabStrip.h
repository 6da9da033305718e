#pragma once

#include <functional>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "Platform/Widgets/Widget.h"

// A row of tab buttons of which one is highlighted. The buttons hold all the state, so a strip can be copied,
// kept or made on the spot; it does not keep them alive.
class TabStrip {
public:
    static constexpr int kNone = -1;

    TabStrip() = default;
    // The buttons with these names or paths; a missing one is passed over but keeps its index.
    TabStrip(const platform::Node* root, std::initializer_list<std::string_view> names);

    // Highlights that tab alone; with kNone, none.
    void select(int index) const;

    // A tap selects the tab, then calls the handler; `changed` is false when it was selected already.
    void onChosen(std::function<void(int index, bool changed)> handler) const;

    void setEnabled(bool enabled) const;

private:
    std::vector<platform::Weak<platform::Widget>> tabs_;
};
