#pragma once

#include "Platform/Widgets/ListView.h"

namespace platform {

// A horizontal list whose items are pages of its own size, turned one at a time.
class PageView : public ListView {
public:
    using TurnHandler = std::function<void(PageView* sender)>;

    PageView();

    int currentPage() const;
    void jumpToPage(int index);  // tells no handler
    void turnToPage(int index);

    // How far a drag must go to turn the page, in points; by default half the width.
    void setTurnThreshold(float distance) { threshold_ = distance; }

    // Called when the pages have come to rest after a drag or turnToPage(). It may add and remove pages.
    void onTurn(TurnHandler handler) { turnHandler_ = std::move(handler); }

protected:
    Ref<Widget> makeBlank() const override { return make<PageView>(); }
    void copySettings(const Widget& model) override;
    void fitItem(Widget& page) override;
    void onInnerMoved() override;
    void onRelease() override;
    void onScrollEvent(ScrollEvent event) override;
    bool onWheel(Vec2 location, Vec2 steps) override;

private:
    int existingPage(int index) const;
    float offsetOf(int page) const;

    int page_ = 0;  // where the latest turn is heading
    std::optional<float> threshold_;
    TurnHandler turnHandler_;
};

}  // namespace platform
