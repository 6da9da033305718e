#pragma once

#include "Platform/Scene/Scene.h"

struct localMessage;

// What the shop, the daily award, the announcements and the activity page share: each is made once for a
// visit of a screen, found again by its tag, opens when it enters, and is on the message bus while it is
// there.
class PopupLayer : public platform::Layer {
public:
    virtual void ShowLayer() = 0;
    virtual bool HandleMsg(const localMessage& message) = 0;

    // Among the children of the screen's main layer.
    enum Tag { kShopTag = -2, kNoticeTag = -3, kLoginAwardTag = -4, kActivityTag = -10 };

protected:
    // Shows the running screen's pop-up, or a new one. Null without a screen or when it cannot be made.
    template <class Popup>
    static Popup* showOnRunningScreen(Tag tag) {
        return dynamic_cast<Popup*>(
            showOrAdd(tag, [] { return platform::Ref<PopupLayer>(Popup::create()); }));
    }

    // Closes the announcements' way: the box snaps shut while the shade fades.
    void snapShut(Node* shade, Node* box, std::function<void()> closed);

    // Has the protocol send its results to this pop-up.
    void takeReplies();

    void onEnter() override;
    void onExit() override;

private:
    static PopupLayer* showOrAdd(Tag tag, platform::Ref<PopupLayer> (*create)());
};
