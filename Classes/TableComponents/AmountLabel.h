#pragma once

#include <cstdint>

#include "Classes/Engine/ExplorerSystem/TableGeometry.h"
#include "Platform/Actions/Action.h"

// The label that folds out beside a chip stack or a bet mark, to the right unless it is told otherwise.
class AmountLabel {
public:
    // Adds the label's layout to the owner. False when it is missing.
    bool addTo(platform::Node& owner, int tag);
    platform::Node& root() const { return *root_; }

    void setAmount(std::int64_t amount);
    // Below, the label keeps this far under the origin.
    void setSide(LabelSide side, float clearance);

    // Each of these ends the unfolding or folding that is under way.
    void setOpen(bool open);
    void unfold(float seconds, float delay = 0);
    void fold(float seconds);

private:
    platform::Size closedSize() const;

    platform::Ref<platform::Node> root_;
    platform::Ref<platform::Node> plate_;
    platform::Size openSize_;
};
