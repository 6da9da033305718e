#pragma once

#include "Platform/Widgets/Panel.h"

namespace platform {

enum class Direction { Vertical, Horizontal };

enum class ScrollEvent {
    Scrolling = 4,
    // Once each time the content passes that end, by finger, glide or wheel; also when the content fits.
    BounceTop,
    BounceBottom,
    BounceLeft,
    BounceRight,
    InertiaEnded,      // released content has come to rest between the ends
    TimedScrollEnded,  // scrollBy() has arrived
};

// A clipped view of a larger inner node, which holds the children.
//
// The inner node's y is 0 at the bottom end and view height - inner height at the top end; its x is 0 at the
// left end. The view hears of a touch before the widgets inside it do, and dragging cancels it for them.
class ScrollView : public Panel {
public:
    using ScrollHandler = std::function<void(ScrollView* sender, ScrollEvent event)>;

    ScrollView();

    Direction direction() const { return direction_; }
    void setDirection(Direction direction);

    Node* inner() const { return inner_; }
    Size innerSize() const { return inner_->size(); }
    // Never smaller than the view. What is in view stays there, measured from the top left corner.
    void setInnerSize(Size size);
    Vec2 innerPosition() const { return inner_->position(); }
    void setInnerPosition(Vec2 position);  // also stops any motion

    // How much of the content lies beyond the top or left edge, and beyond the bottom or right edge.
    float hiddenAtStart() const;
    float hiddenAtEnd() const { return overhang() - hiddenAtStart(); }
    bool contentFits() const { return overhang() <= 0; }

    // The content can be pulled past its ends by the view's length divided by this; by nothing for 0.
    void setBounceDivisor(float divisor) { bounceDivisor_ = divisor; }

    void jumpToStart();  // top or left
    void jumpToEnd();
    // Adds to the inner node's y (or x) at an even pace, as far as the ends allow. A move of no length does
    // nothing and raises no event.
    void scrollBy(float distance, float seconds);
    bool isMoving() const { return motion_ != Motion::Still; }

    void onScroll(ScrollHandler handler) { scrollHandler_ = std::move(handler); }

protected:
    // Of a point or size, the part along the direction.
    float along(Vec2 vector) const { return direction_ == Direction::Vertical ? vector.y : vector.x; }
    float along(Size size) const { return along(Vec2{size.width, size.height}); }
    float offset() const { return along(innerPosition()); }
    float overhang() const { return along(innerSize()) - along(size()); }
    void jumpTo(float offset);
    // Like scrollBy(), but to an offset, slowing down, and always ending in TimedScrollEnded.
    void easeTo(float offset, float seconds);
    void raise(ScrollEvent event);

    // For the views built on this one.
    virtual void onInnerTouch(TouchPhase /*phase*/, const Touch& /*touch*/) {}
    virtual void onRelease();
    virtual void onInnerMoved() {}
    virtual void onScrollEvent(ScrollEvent /*event*/) {}

    Ref<Widget> makeBlank() const override { return make<ScrollView>(); }
    void copySettings(const Widget& model) override;
    void onResizedFromOutside() override { fitInner(); }
    bool isDragged() const override { return dragged_; }
    bool onWheel(Vec2 location, Vec2 steps) override;
    void onEnter() override;
    void onExit() override;

private:
    enum class Motion { Still, Held, Gliding, Returning, Timed };

    struct TimedMove {
        float from = 0;
        float to = 0;
        float duration = 0;
        bool eased = false;
        float elapsed = 0;
    };

    void fitInner();
    float withinEnds(float offset) const;
    float bounceMargin() const;
    void place(float offset);
    void push(float distance);
    void raiseBounce(float overshoot);

    TouchClaim beginTouch(const Touch& touch);
    void moveTouch(const Touch& touch);
    void endTouch(TouchPhase phase, const Touch& touch);

    void step(float seconds);
    void glide(float seconds);
    void springBack(float seconds);
    void advanceTimedMove(float seconds);

    Direction direction_ = Direction::Vertical;
    Size wantedInnerSize_;
    Size fittedViewSize_;
    float bounceDivisor_;
    ScrollHandler scrollHandler_;

    Motion motion_ = Motion::Still;
    bool dragged_ = false;
    float velocity_ = 0;        // points a second
    float draggedInFrame_ = 0;  // points
    TimedMove timedMove_;

    Ref<Node> inner_;
    Ref<Node> touchSensor_ = make<Node>();  // lies above the children, to hear of their touches first
};

}  // namespace platform
