#pragma once

#include <functional>
#include <optional>
#include <string>

#include "Platform/Scene/Node.h"

namespace platform {

class Sprite;

// A node that takes touches inside its rectangle, may show a picture stretched over it, and can be cloned.
// It is anchored at its centre, its children fade with it, and until it is given a size it takes that of what
// it shows.
class Widget : public Node {
public:
    // A release outside the widget, or after its scroll view was dragged, is reported as Cancelled.
    using TouchHandler = std::function<void(Widget* sender, TouchPhase phase)>;

    Widget();

    // ---- Five independent switches

    // A disabled widget takes no touches, and neither does any widget inside it.
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // This concerns the widget alone. Until it is set, controls and widgets with a handler take touches.
    bool isTouchEnabled() const { return touchEnabled_.value_or(touchHandler_ != nullptr); }
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool swallowsTouches() const { return swallows_; }
    void setSwallowTouches(bool swallows) { swallows_ = swallows; }
    // A control that is not bright looks disabled.
    bool isBright() const { return bright_; }
    void setBright(bool bright);
    // A highlighted control looks pressed. A tap clears the highlight before the handler hears of it.
    bool isHighlighted() const { return highlighted_ || pressed_; }
    void setHighlighted(bool highlighted);
    bool isMarked() const { return highlighted_; }  // highlighted by code, not just by the finger

    // ---- Touches

    // A widget has one handler; each of these replaces it.
    void onTouch(TouchHandler handler) { touchHandler_ = std::move(handler); }
    void onTap(std::function<void()> handler);

    // Of the latest touch, in world coordinates.
    Vec2 touchStart() const { return touchStart_; }
    Vec2 touchEnd() const { return touchEnd_; }

    // Lets the widget take touches in at least this area about its centre.
    void setTouchArea(Size area) { touchArea_ = area; }
    bool isHitBy(Vec2 worldPoint) const;

    // ---- The press sound
    // It plays after the handler has heard of the touch-down, so the handler can switch it off.

    void setEfectSwitch(bool on) { playsPressSound_ = on; }
    void setPressSound(std::string path) { pressSound_ = std::move(path); }
    static void setPressSoundPlayer(std::function<void(const std::string& path)> player);

    // ---- Picture

    // A sheet frame or a file, tinted by the widget's colour; an empty name gives none.
    const std::string& picture() const { return picture_; }
    void setPicture(std::string name);
    // Takes the size of what it shows, now and after later changes.
    void sizeToContent();
    Sprite* face();  // what draws the picture: for flipping, blending and shaders

    // Adds a node that is not among children() and survives removeAllChildren(). Below z -1 it lies behind
    // the picture.
    using Node::addPart;
    using Node::removePart;

    // A deep copy with the settings and handlers. Children that are no widgets are left out. See cloneOf().
    Ref<Widget> clone() const;

protected:
    static constexpr int kFaceZ = -1;

    // For clone(): a new widget of the same class, and the settings that the class adds.
    virtual Ref<Widget> makeBlank() const { return make<Widget>(); }
    virtual void copySettings(const Widget& /*model*/) {}
    virtual void copyChildren(const Widget& model);

    // Called after every change of size, picture or switch.
    virtual void updateLook() {}
    virtual const std::string& shownPicture() const { return picture_; }
    virtual Color faceTint() const { return color(); }
    virtual Size contentSize() const;
    void refreshLook();
    // Changes the size without making it the widget's own.
    void adoptSize(Size size);
    void keepOwnSize() { hasOwnSize_ = true; }
    virtual void onResizedFromOutside() {}

    // The widget's own reaction to a touch; it comes before the handler's.
    virtual void react(TouchPhase /*phase*/, const Touch& /*touch*/) {}
    // True while the current touch moves this widget's content, which cancels it for the widgets inside.
    virtual bool isDragged() const { return false; }
    bool isPressed() const { return pressed_; }
    bool acceptsTouchAt(Vec2 worldPoint) const;
    void noteTouch(const Touch& touch);

    // How a control without pictures for its states is tinted.
    static Color shaded(Color color, float brightness);
    static constexpr float kPressedBrightness = 0.8f;
    static constexpr float kDisabledBrightness = 0.55f;

    TouchClaim claimTouch(const Touch& touch) override;
    bool swallowsTouchAt(Vec2 worldPoint) const override;
    void followTouch(TouchPhase phase, const Touch& touch) override;
    void onExit() override;
    void onSizeChanged() final;
    void drawTree(Renderer& renderer, const DrawState& state) override;

private:
    template <class Test>
    bool anyAncestor(Test test) const;
    void report(TouchPhase phase, const Touch& touch);

    bool enabled_ = true;
    std::optional<bool> touchEnabled_;
    bool swallows_ = true;
    bool bright_ = true;
    bool highlighted_ = false;
    bool pressed_ = false;
    bool followsTouch_ = false;
    bool hasOwnSize_ = false;
    bool isAdoptingSize_ = false;
    bool playsPressSound_ = false;
    Vec2 touchStart_;
    Vec2 touchEnd_;
    Size touchArea_;
    TouchHandler touchHandler_;
    std::string pressSound_;
    std::string picture_;
    Ref<Sprite> face_;
};

// A clone with the type of its model.
template <class T>
Ref<T> cloneOf(const T* model) {
    return static_cast<T*>(model->clone().get());
}

// A widget that only shows a picture. Unlike a sprite, it is copied with its parent.
class ImageView : public Widget {
public:
    static Ref<ImageView> create(std::string picture);

protected:
    Ref<Widget> makeBlank() const override { return make<ImageView>(); }
};

}  // namespace platform
