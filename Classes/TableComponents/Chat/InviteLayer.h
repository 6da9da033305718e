#pragma once

#include "Classes/Client/Records/InviteRecords.h"
#include "Platform/Scene/Node.h"

namespace platform {
class Button;
class ListView;
class Widget;
enum class ScrollEvent;
}  // namespace platform

// The pop-up in which a seated player pages through the friends and invites them to the table.
class InviteLayer : public platform::Node {
public:
    static platform::Ref<InviteLayer> create() { return platform::makeAndInit<InviteLayer>(); }
    bool init();

    // Both are ignored during a slide. Opening asks for the first page. The arguments change nothing.
    void ShowLayer(platform::Vec2 seatPosition = {});
    void HideLayer(bool byShade = false);

    // Takes the data of NET_SUC_INVITE_LIST, which may be null.
    void UpdateLayer(const InviteList* page);
    // The page asked for was refused or lost: the list may be pulled for it again.
    void onRefused();

private:
    void requestNextPage();
    void onListScroll(platform::ScrollEvent event);
    void fillCard(platform::Widget& card, const frd_invateRecInfo& person);
    void invite(platform::Button& button);
    void updateone_s();
    void onEnter() override;
    void onExit() override;

    platform::Widget* shade_ = nullptr;
    platform::Widget* strip_ = nullptr;
    platform::ListView* list_ = nullptr;
    platform::Vec2 home_;
    platform::Vec2 hiddenPosition_;

    bool shown_ = false;
    bool moving_ = false;
    int nextPage_ = 1;
    bool endOfList_ = false;
    bool asking_ = false;  // for a page
    bool skipsScrollEvent_ = false;
    std::int64_t cooldown_ = 0;  // seconds between two invitations of one friend
};
