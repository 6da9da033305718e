#pragma once

struct localMessage;

namespace platform {
class Node;
}

// What a table needs of the shop, whose code lies above it.
struct TableShop {
    void (*decorateButton)(platform::Node& button);
    // Passes a result on to the shop pop-up of that screen, if it has one.
    void (*forward)(const platform::Node& screen, const localMessage& message);
};
