#pragma once

#include "Platform/Scene/Node.h"

// The backdrop of the loading, login and lobby screens: card suits that drift and turn slowly.
// It is 260 points wider and higher than the visible area and takes no touches.
class CardFalshPanel : public platform::Node {
public:
    static platform::Ref<CardFalshPanel> create() { return platform::makeAndInit<CardFalshPanel>(); }
    bool init();

private:
    void onEnter() override;
    void onExit() override;
    static platform::Vec2 randPoint();
    static void scatter(Node* picture);
    void setStartRun(int index);
    static void RetStartRun(Node* picture);
    void updateMove_Timer();
};
