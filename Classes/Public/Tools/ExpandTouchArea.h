#pragma once

#include "Platform/Scene/Node.h"

// An invisible area, centred on its position, that reports a touch on it as a touch on one registered node.
// It makes a check box and its caption one target. The caller sets its size.
class ExpandTouchArea : public platform::Node {
public:
    static platform::Ref<ExpandTouchArea> create() { return platform::make<ExpandTouchArea>(); }

    void addObj(Node* node, bool addAsChild);
    void setCallBack(std::function<void(Node* target)> callback) { callback_ = std::move(callback); }

private:
    void onEnter() override { setAnchor(platform::kAnchorCenter); }
    void onExit() override { removeAllChildren(); }
    platform::TouchClaim claimTouch(const platform::Touch& touch) override;
    bool swallowsTouchAt(platform::Vec2 worldPoint) const override { return containsWorldPoint(worldPoint); }
    void followTouch(platform::TouchPhase phase, const platform::Touch& touch) override;

    platform::Weak<Node> target_;
    std::function<void(Node*)> callback_;
};
