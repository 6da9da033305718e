#pragma once

#include <cstdint>

#include "Platform/Scene/Node.h"

// Counts a chip amount up on a label for a second and a half, then removes itself. It never counts down.
class NumberAdd : public platform::Node {
public:
    // `label` is a Text widget, or a Label, whose letters can also wave. Null without one.
    static platform::Ref<NumberAdd> create(Node* label, std::int64_t from, std::int64_t to);
    NumberAdd(Node* label, std::int64_t from, std::int64_t to);

    void setAinmateEnable(bool waves);
    void setCurNumber(std::int64_t amount);

private:
    void update();
    void numberWaveAction();

    platform::Ref<Node> label_;
    std::int64_t current_;
    std::int64_t to_;
    std::int64_t step_;  // a frame
};
