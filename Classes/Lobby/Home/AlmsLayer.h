#pragma once

#include <cstdint>

#include "Platform/Scene/Scene.h"

// The offer of free chips to a player who has run short. Its parent is the lobby.
class AlmsLayer : public platform::Layer {
public:
    static platform::Ref<AlmsLayer> create(const std::string& offer, std::int64_t amount) {
        return platform::makeAndInit<AlmsLayer>(offer, amount);
    }
    bool init(const std::string& offer, std::int64_t amount);

    // Has the lobby ask for the chips, and removes the pop-up.
    void HideLayer();

private:
    void onExit() override { removeAllChildren(); }
};
