#pragma once

#include "Platform/Render/ColorLayer.h"

// A black veil over the screen that swallows every touch, and reports those outside its chosen node.
class MaskTouchLayer : public platform::ColorLayer {
public:
    using Callback = std::function<void(bool)>;  // always called with false: "do not stay open"

    static constexpr int kDefaultAlpha = 127;
    static constexpr int kPopupAlpha = 204;

    static platform::Ref<MaskTouchLayer> create(Callback callback = {}) {
        return create(kDefaultAlpha, callback);
    }
    static platform::Ref<MaskTouchLayer> create(int alpha, Callback callback);
    MaskTouchLayer();
    bool init(Callback callback);

    // Without a chosen node every touch counts as outside.
    void setChosenNode(Node* node) { chosenNode_ = node; }

private:
    bool isOutsideChosenNode(platform::Vec2 point) const;
    platform::TouchClaim claimTouch(const platform::Touch& touch) override;
    bool swallowsTouchAt(platform::Vec2 /*worldPoint*/) const override { return true; }
    void followTouch(platform::TouchPhase phase, const platform::Touch& touch) override;
    void onExit() override { removeAllChildren(); }

    Callback callback_;
    platform::Weak<Node> chosenNode_;
};
