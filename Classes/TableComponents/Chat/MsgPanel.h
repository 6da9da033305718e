#pragma once

#include "Platform/Scene/Node.h"

// The bubble over a seat whose player says something. It rises, stays as long as its content needs, and
// removes itself. Its origin is the tip of its pointer.
class MsgPanel : public platform::Node {
public:
    // `xRatio` is the seat's x as a share of the visible width: near an edge the bubble opens inwards.
    static platform::Ref<MsgPanel> create(const std::string& text, bool ownSeat, float xRatio);
    static platform::Ref<MsgPanel> create(int durationMs, bool ownSeat, float xRatio);  // for a voice
    bool init(const std::string& text, bool ownSeat, float xRatio);
    bool init(int durationMs, bool ownSeat, float xRatio);

    void HideLayer();

private:
    bool loadContent();
    void rise(bool ownSeat, float xRatio);
    void showCountdown();
    void onExit() override;

    platform::Node* content_ = nullptr;
    platform::Node* background_ = nullptr;
    platform::Vec2 flashPos_;
    bool leaving_ = false;
};
