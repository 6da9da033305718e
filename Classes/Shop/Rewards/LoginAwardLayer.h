#pragma once

#include <optional>

#include "Classes/Client/Records/RewardRecords.h"
#include "Classes/Shop/PopupLayer.h"

namespace platform {
class Button;
}

// The daily login award: a card for each day of the week, of which today's is claimed by a tap.
class LoginAwardLayer : public PopupLayer {
public:
    // Opens it on the running screen, with the calendar that the login brought.
    static void callShowLayer();

    static platform::Ref<LoginAwardLayer> create() { return platform::makeAndInit<LoginAwardLayer>(); }
    bool init();

    void ShowLayer() override;
    void HideLayer();
    bool HandleMsg(const localMessage& message) override;

private:
    enum class CardState { Claimed, Today, Later };

    // Where the parts of a card go.
    struct CardPlaces {
        platform::Vec2 icon;
        platform::Vec2 claimedBand;
        platform::Vec2 claimedText;
        platform::Vec2 openBand;
        platform::Vec2 openText;
    };

    void upDateLoginAward();
    void makeCard(Node* card, CardState state, int day, int pictureId) const;
    void makeClaimable(platform::Button* card);
    void startAction(bool pulses);

    void claim();
    void onAward(const ClaimedLoginAward& award);
    void updateSelBt();
    void showRecevieResult();
    void fillResult();
    void closeResult();

    CardPlaces places_;
    platform::Vec2 firstCard_;
    platform::Vec2 cardStep_;
    std::optional<ClaimedLoginAward> award_;

    Node* shade_ = nullptr;
    Node* board_ = nullptr;
    Node* backButton_ = nullptr;
    Node* highlight_ = nullptr;
    Node* resultTip_ = nullptr;
    platform::Button* todaysCard_ = nullptr;
};
