/*
 * Replaces the free glide of a scroll view by whole pages: a release or a wheel step eases to a
 * page's offset. While the view moves, page_ holds the target; at rest onInnerMoved() derives it
 * from the position again.
 */
#include "Platform/Widgets/PageView.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr float kTurnTime = 0.2f;

}  // namespace

PageView::PageView() {
    setDirection(Direction::Horizontal);
}

int PageView::existingPage(int index) const {
    return std::clamp(index, 0, std::max(itemCount() - 1, 0));
}

float PageView::offsetOf(int page) const {
    return -static_cast<float>(page) * size().width;
}

// At rest the position says it, whatever pages have come and gone.
int PageView::currentPage() const {
    if (isMoving() || size().width <= 0) return existingPage(page_);
    // With a width of 300 and 450 hidden, 1.5 rounds to page 2.
    return existingPage(static_cast<int>(std::lround(hiddenAtStart() / size().width)));
}

void PageView::jumpToPage(int index) {
    page_ = existingPage(index);
    jumpTo(offsetOf(page_));
}

void PageView::turnToPage(int index) {
    page_ = existingPage(index);
    easeTo(offsetOf(page_), kTurnTime);
}

void PageView::copySettings(const Widget& model) {
    ListView::copySettings(model);
    const auto& other = static_cast<const PageView&>(model);
    threshold_ = other.threshold_;
    turnHandler_ = other.turnHandler_;
}

void PageView::fitItem(Widget& page) {
    if (page.size() == size()) return;
    page.setSize(size());
    page.layOutChildren();
}

void PageView::onInnerMoved() {
    if (!isMoving()) page_ = currentPage();
}

void PageView::onRelease() {
    // page_ does not change while the view is held, so this measures from the page the drag left.
    // At width 300, page 1 released at -460 gives -160, beyond 150, and page 2 follows.
    const float dragged = offset() - offsetOf(page_);
    const bool turns = std::abs(dragged) >= threshold_.value_or(size().width / 2);
    turnToPage(page_ + (!turns ? 0 : dragged < 0 ? 1 : -1));
}

void PageView::onScrollEvent(ScrollEvent event) {
    if (const TurnHandler handler = turnHandler_; handler && event == ScrollEvent::TimedScrollEnded)
        handler(this);
}

bool PageView::onWheel(Vec2 location, Vec2 steps) {
    if (!acceptsTouchAt(location)) return Panel::onWheel(location, steps);
    // A step during a turn is swallowed, so that turns do not pile up.
    if (!isMoving()) turnToPage(page_ + (steps.x - steps.y > 0 ? 1 : -1));
    return true;
}

}  // namespace platform
