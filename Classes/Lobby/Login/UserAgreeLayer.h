#pragma once

#include "Platform/Scene/Scene.h"

// The pop-up that asks the player to accept the terms before the first login. It notes the answer in the save
// record; after a yes it calls its continuation, with false, once it has closed.
class UserAgreeLayer : public platform::Layer {
public:
    using Continuation = std::function<void(bool)>;

    static constexpr int kTag = -2;

    // The first call on a screen only adds the pop-up, hidden; later ones show it.
    static void callShowLayer(Continuation continuation);

    static platform::Ref<UserAgreeLayer> create() { return platform::makeAndInit<UserAgreeLayer>(); }
    bool init();

    void showLayer();
    void hideLayer();
    bool isShown() const { return shown_; }
    void setfun(Continuation continuation) { continuation_ = std::move(continuation); }

private:
    void onEnter() override;
    void onExit() override;
    void bt_lisenter(bool agreed);
    void upDateTxt1();

    Continuation continuation_;
    Node* layoutRoot_ = nullptr;
    bool shown_ = false;
};
