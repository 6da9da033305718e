#pragma once

#include "Classes/Shop/PopupLayer.h"

struct ActiveDetails;

// The page of one activity: its title, a banner and a text.
class ActiveLayer : public PopupLayer {
public:
    // Opens it on the running screen and asks for that activity's page.
    static void callShowLayer(int activityId);

    static platform::Ref<ActiveLayer> create() { return platform::makeAndInit<ActiveLayer>(); }
    bool init();

    void ShowLayer() override;
    void HideLayer();
    bool HandleMsg(const localMessage& message) override;

private:
    void initUI();
    void showDetial(const ActiveDetails& details);
    void hideDetails();

    int activityId_ = -1;
    bool wantsPage_ = false;  // from the request until the closing
    platform::Vec2 bannerPosition_;
    platform::Ref<Node> root_;
    Node* shade_ = nullptr;
    Node* board_ = nullptr;
};
