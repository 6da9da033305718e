/*
 * Gives nodes a look, touch handling and cloning. Changes to the look end in refreshLook(), which
 * sets the picture, settles the size, fits the face to it and then lets the subclass update its
 * own parts. A touch enters through claimTouch(), which decides whether this widget follows it;
 * followTouch() then carries it on, and both pass through report() to react() and the handler. The
 * flag isAdoptingSize_ separates sizes that the widget takes by itself from those given to it.
 */
#include "Platform/Widgets/Widget.h"

#include <algorithm>

#include "Platform/Render/Sprite.h"

namespace platform {
namespace {

constexpr const char* kDefaultPressSound = "Sound/sfx_button_press.ogg";

auto& pressSoundPlayer() {
    // Never destroyed, so it can still be used while the program shuts down.
    static auto& player = *new std::function<void(const std::string&)>;
    return player;
}

}  // namespace

Widget::Widget() {
    setAnchor(kAnchorCenter);
    setCascadeOpacity(true);
}

Ref<ImageView> ImageView::create(std::string picture) {
    const auto image = make<ImageView>();
    image->setPicture(std::move(picture));
    return image;
}

// ---- Look

void Widget::setEnabled(bool enabled) {
    enabled_ = enabled;
    refreshLook();
}

void Widget::setBright(bool bright) {
    bright_ = bright;
    refreshLook();
}

void Widget::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    refreshLook();
}

void Widget::setPicture(std::string name) {
    picture_ = std::move(name);
    refreshLook();
}

void Widget::sizeToContent() {
    hasOwnSize_ = false;
    refreshLook();
}

Sprite* Widget::face() {
    if (!face_) {
        face_ = make<Sprite>();
        addPart(face_, kFaceZ);
    }
    return face_;
}

Size Widget::contentSize() const {
    // Without a picture the answer is the present size, so adopting it changes nothing.
    return face_ && face_->picture() ? face_->picture().size : size();
}

void Widget::refreshLook() {
    const std::string& shown = shownPicture();
    // The face is made only when there is something to show. One that exists is also told of an
    // empty name, which clears its picture. This comes before the size, because contentSize()
    // reads the face's picture.
    if (face_ ? face_->pictureName() != shown : !shown.empty()) face()->setPicture(shown);
    if (!hasOwnSize_) adoptSize(contentSize());
    if (face_) {
        face_->setSize(size());
        face_->setPosition(size().center());
    }
    updateLook();
}

void Widget::adoptSize(Size size) {
    // The flag makes onSizeChanged() return at once. Otherwise the new size would count as the
    // widget's own, and refreshLook() would be entered again from within.
    isAdoptingSize_ = true;
    setSize(size);
    isAdoptingSize_ = false;
}

void Widget::onSizeChanged() {
    if (isAdoptingSize_) return;
    hasOwnSize_ = true;
    onResizedFromOutside();
    refreshLook();
}

Color Widget::shaded(Color color, float brightness) {
    const auto shade = [brightness](std::uint8_t value) {
        // Fractions are cut off: 101 at brightness 0.8 gives 80. The brightness must lie between 0
        // and 1, or the result may not fit into a byte.
        return static_cast<std::uint8_t>(value * brightness);
    };
    return {shade(color.r), shade(color.g), shade(color.b), color.a};
}

void Widget::drawTree(Renderer& renderer, const DrawState& state) {
    // The tint is set at each drawing, so a change of colour needs no refreshLook().
    if (face_) face_->setColor(faceTint());
    Node::drawTree(renderer, state);
}

// ---- Touches

void Widget::onTap(std::function<void()> handler) {
    onTouch([handler = std::move(handler)](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended) handler();
    });
}

void Widget::setPressSoundPlayer(std::function<void(const std::string& path)> player) {
    pressSoundPlayer() = std::move(player);
}

template <class Test>
bool Widget::anyAncestor(Test test) const {
    for (const Node* node = parent(); node; node = node->parent()) {
        const auto* widget = dynamic_cast<const Widget*>(node);
        if (widget && test(*widget)) return true;
    }
    return false;
}

bool Widget::isHitBy(Vec2 worldPoint) const {
    const Size area{std::max(size().width, touchArea_.width), std::max(size().height, touchArea_.height)};
    // A widget of 20 by 20 with a touch area of 60 by 40 is hit from (-20, -10) to (40, 30) in its
    // own coordinates.
    return Rect{size().center() - area.center(), area}.contains(worldToLocal(worldPoint));
}

bool Widget::acceptsTouchAt(Vec2 worldPoint) const {
    // Only a disabled ancestor blocks the touch; one whose own touches are switched off does not.
    return enabled_ && isTouchEnabled() && isHitBy(worldPoint) &&
           !anyAncestor([](const Widget& widget) { return !widget.enabled_; });
}

void Widget::noteTouch(const Touch& touch) {
    touchStart_ = touch.start;
    touchEnd_ = touch.location;
}

TouchClaim Widget::claimTouch(const Touch& touch) {
    // Decided once for the whole touch: followTouch() goes by this flag, even if the widget is
    // disabled meanwhile.
    followsTouch_ = acceptsTouchAt(touch.location);
    if (!followsTouch_) return Node::claimTouch(touch);

    pressed_ = true;
    report(TouchPhase::Began, touch);
    if (playsPressSound_ && pressSoundPlayer()) {
        pressSoundPlayer()(pressSound_.empty() ? kDefaultPressSound : pressSound_);
    }
    return swallows_ ? TouchClaim::Swallow : TouchClaim::Share;
}

bool Widget::swallowsTouchAt(Vec2 worldPoint) const {
    return acceptsTouchAt(worldPoint) ? swallows_ : Node::swallowsTouchAt(worldPoint);
}

void Widget::followTouch(TouchPhase phase, const Touch& touch) {
    if (!followsTouch_) return Node::followTouch(phase, touch);

    const bool holds = isHitBy(touch.location) && !isDragged() &&
                       !anyAncestor([](const Widget& widget) { return widget.isDragged(); });
    // Turned into Cancelled before anything is reported, so that onTap() handlers can rely on
    // Ended alone.
    if (phase == TouchPhase::Ended && !holds) phase = TouchPhase::Cancelled;
    followsTouch_ = phase == TouchPhase::Moved;
    // A finger that slides off releases the look but is still followed, so sliding back presses
    // the widget again.
    pressed_ = followsTouch_ && holds;
    if (phase == TouchPhase::Ended) highlighted_ = false;
    report(phase, touch);
}

void Widget::report(TouchPhase phase, const Touch& touch) {
    noteTouch(touch);
    // The look is refreshed first, so react() and the handler find it matching the new state.
    refreshLook();
    react(phase, touch);
    // A copy, because the handler may replace itself.
    if (const TouchHandler handler = touchHandler_) handler(this, phase);
}

void Widget::onExit() {
    followsTouch_ = false;
    // The touch is dropped without a report; the handler hears neither Ended nor Cancelled.
    if (std::exchange(pressed_, false)) refreshLook();
}

// ---- Cloning

Ref<Widget> Widget::clone() const {
    const Ref<Widget> copy = makeBlank();
    // While the flag is set, a copied size does not set off onResizedFromOutside() and a refresh
    // on a half-filled copy. Whether the size is its own is copied separately below.
    copy->isAdoptingSize_ = true;
    copy->copyPropertiesFrom(*this);
    copy->isAdoptingSize_ = false;
    copy->hasOwnSize_ = hasOwnSize_;
    // Fields are set directly, so one refresh at the end serves them all. The pressed state and
    // the current touch are not copied.
    copy->enabled_ = enabled_;
    copy->touchEnabled_ = touchEnabled_;
    copy->swallows_ = swallows_;
    copy->bright_ = bright_;
    copy->highlighted_ = highlighted_;
    copy->touchArea_ = touchArea_;
    copy->touchHandler_ = touchHandler_;
    copy->playsPressSound_ = playsPressSound_;
    copy->pressSound_ = pressSound_;
    copy->picture_ = picture_;
    if (face_) {
        copy->face()->setFlippedX(face_->isFlippedX());
        copy->face()->setFlippedY(face_->isFlippedY());
        copy->face()->setBlend(face_->blend());
    }
    copy->copySettings(*this);
    // Settings and size must be in place before the children, since copyChildren() may build them
    // from these, as a table does.
    copy->refreshLook();
    copy->copyChildren(*this);
    return copy;
}

void Widget::copyChildren(const Widget& model) {
    // Parts are not among the children; makeBlank() has already built those that a constructor
    // adds.
    for (Node* child : model.children()) {
        if (const auto* widget = dynamic_cast<const Widget*>(child)) addChild(widget->clone());
    }
}

}  // namespace platform
