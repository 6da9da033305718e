#pragma once

#include "Platform/Scene/Node.h"

// The glint on a shop button: a bright band that sweeps across the button's shape every three seconds.
class ShopFalsh : public platform::Node {
public:
    // Adds a glint, fitted to the button. Does nothing when a picture is missing.
    static void placeOn(Node* button);

    // Null when a picture is missing.
    static platform::Ref<ShopFalsh> create() { return platform::makeAndInit<ShopFalsh>(); }
    bool init();

    platform::Size getShopFalshSize() const { return shineSize_; }

private:
    platform::Size shineSize_;
};
