#pragma once

#include <cstdint>

#include "Platform/Scene/Node.h"

// The level-up pop-up. It fades in when it is added, and removes itself after its button was pressed.
class LvUpLayer : public platform::Node {
public:
    static platform::Ref<LvUpLayer> create(const std::string& message, std::int64_t reward) {
        return platform::makeAndInit<LvUpLayer>(message, reward);
    }
    bool init(const std::string& message, std::int64_t reward);

    void HideLayer();

private:
    void onExit() override { removeAllChildren(); }

    platform::Ref<Node> layout_;
};
