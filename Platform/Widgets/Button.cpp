/*
 * Draws a button from a face, a caption with title and icon, and up to two effect sprites, and
 * animates them when a press begins or ends. Setters such as setTitle() store a value and call
 * refreshLook(); updateLook() then works out colours, layout and press from the current state. The
 * choice of face picture and its tint both rest on looksDisabled() and looksPressed(). showsPress_
 * holds the press state last shown, so an animation starts on a change and not on every refresh.
 */
#include "Platform/Widgets/Button.h"

#include <algorithm>

#include "Platform/Actions/Actions.h"
#include "Platform/Render/Sprite.h"

namespace platform {
namespace {

constexpr float kPressTime = 0.05f;
constexpr float kZoomStep = -0.04f;
constexpr float kTitleMargin = 10;  // points on either side
constexpr float kIconGap = 8;
constexpr int kDisabledCaptionOpacity = 140;

// Earlier actions are stopped first, since two scalings would work against each other. With a time
// of 0 the end state holds at once; otherwise a node that is to be hidden stays visible until it
// has finished scaling.
void scaleOver(Node* node, float seconds, float to, bool hidesAfterwards = false) {
    if (!node) return;
    node->stopAllActions();
    node->setVisible(!hidesAfterwards || seconds > 0);
    if (seconds == 0) return node->setScale(to);
    node->runAction(act::sequence({act::scaleTo(seconds, to), hidesAfterwards ? act::hide() : nullptr}));
}

void fadeOver(Node* node, float seconds, int to) {
    if (!node) return;
    node->stopAllActions();
    if (seconds == 0) return node->setOpacity(to);
    node->runAction(act::fadeTo(seconds, to));
}

}  // namespace

Ref<Button> Button::create(std::string picture) {
    const auto button = make<Button>();
    button->setPicture(std::move(picture));
    return button;
}

Button::Button() {
    setTouchEnabled(true);
    setEfectSwitch(true);
    title_->set(&TextStyle::overflow, Overflow::Shrink);
    // Lets the one opacity that updateLook() sets on the caption reach the title and the icon.
    caption_->setCascadeOpacity(true);
    caption_->addChild(title_);
    addPart(caption_, 1);
}

void Button::setPressedPicture(std::string name) {
    pressedPicture_ = std::move(name);
    refreshLook();
}

void Button::setDisabledPicture(std::string name) {
    disabledPicture_ = std::move(name);
    refreshLook();
}

void Button::setPictures(std::string normal, std::string pressed, std::string disabled) {
    pressedPicture_ = std::move(pressed);
    disabledPicture_ = std::move(disabled);
    setPicture(std::move(normal));
}

void Button::setIcon(const std::string& name, Size size) {
    caption_->removeChild(icon_);
    icon_ = Sprite::create(name);
    // A name that yields no sprite leaves the button without an icon.
    if (icon_) {
        if (size != Size{}) icon_->setSize(size);
        caption_->addChild(icon_);
    }
    refreshLook();
}

void Button::setTitle(std::string title) {
    title_->setText(std::move(title));
    refreshLook();
}

void Button::setTitleStyle(TextStyle style) {
    // Set whatever the caller chose, because placeCaption() limits the title's width and counts on
    // it to shrink.
    style.overflow = Overflow::Shrink;
    title_->setStyle(std::move(style));
    refreshLook();
}

void Button::setTitleColor(Color color) {
    titleColor_ = color;
    refreshLook();
}

void Button::setHighlightedTitleColor(Color color) {
    highlightedTitleColor_ = color;
    refreshLook();
}

void Button::setDimsWhenDisabled(bool dims) {
    dimsWhenDisabled_ = dims;
    refreshLook();
}

void Button::copySettings(const Widget& model) {
    const auto& other = static_cast<const Button&>(model);
    pressedPicture_ = other.pressedPicture_;
    disabledPicture_ = other.disabledPicture_;
    titleColor_ = other.titleColor_;
    highlightedTitleColor_ = other.highlightedTitleColor_;
    zoomsOnPress_ = other.zoomsOnPress_;
    dimsWhenDisabled_ = other.dimsWhenDisabled_;
    title_->setStyle(other.title_->style());
    title_->setText(other.title());
    title_->setRotation3D(other.title_->rotation3D());
    // The icon and the effect go through their setters so that the copy gets sprites of its own.
    if (other.icon_) setIcon(other.icon_->pictureName(), other.icon_->size());
    if (other.effect_) setPressEffect(*other.effect_);
}

// ---- States

// The current tab stays marked while a screen disables its tabs.
bool Button::looksDisabled() const {
    // Being highlighted outweighs being disabled, but not a widget that is not bright.
    return !isBright() || (!isEnabled() && dimsWhenDisabled_ && !isHighlighted());
}

// A glow that fades in over the face is the whole answer to a finger: the face stays as it is under it.
bool Button::looksPressed() const {
    const bool glowsOverFace =
        background_ && background_->z() > kFaceZ && effect_ && effect_->mode == PressEffect::Mode::Fade;
    return isMarked() || (isPressed() && !glowsOverFace);
}

// An empty name means that the state has no picture of its own. The normal one then stands in, and
// faceTint() shows the state by shading.
const std::string& Button::shownPicture() const {
    if (looksDisabled()) return disabledPicture_.empty() ? picture() : disabledPicture_;
    return looksPressed() && !pressedPicture_.empty() ? pressedPicture_ : picture();
}

Color Button::faceTint() const {
    // A picture made for the state already shows it, so it is not shaded as well.
    if (shownPicture() != picture()) return color();
    return shaded(color(), looksDisabled() ? kDisabledBrightness : looksPressed() ? kPressedBrightness : 1);
}

void Button::updateLook() {
    const bool marked = isHighlighted() && !looksDisabled();
    title_->setColor(marked ? highlightedTitleColor_.value_or(titleColor_) : titleColor_);
    caption_->setOpacity(looksDisabled() ? kDisabledCaptionOpacity : kOpaque);
    placeCaption();
    placeEffect();
    // Without the comparison, each refresh during a press would start the animation again.
    if (showsPress_ != isPressed()) showPress(isPressed(), kPressTime);
}

void Button::placeCaption() {
    const float iconWidth = icon_ ? icon_->size().width + (title().empty() ? 0 : kIconGap) : 0;
    // A turned title may run along the height, so it gets the longer side.
    const float length = title_->rotation() == 0 ? size().width : std::max(size().width, size().height);
    // A width of 200 with an icon of 30 and a title leaves 200 - 20 - 38 = 142. On a button too
    // small for both, the room is 0 and never negative.
    const float room = std::max(length - 2 * kTitleMargin - iconWidth, 0.f);
    if (title_->style().maxWidth != room) title_->set(&TextStyle::maxWidth, room);

    caption_->setPosition(size().center());
    // Icon, gap and title are centred as one group. With an icon of 30 and a title of 80, the
    // title sits at 19 and the icon at -44, so that, anchored at their centres, they span -59 to
    // 59 with the gap of 8 between them. The title's size is read only now because the new maximum
    // width may have changed it.
    title_->setPositionX(iconWidth / 2);
    if (icon_) icon_->setPositionX((icon_->size().width - iconWidth - title_->size().width) / 2);
}

// ---- The press

Ref<Sprite> Button::addEffectPicture(const std::string& name, int z) {
    const Ref<Sprite> sprite = Sprite::create(name);
    if (sprite) addPart(sprite, z);
    return sprite;
}

void Button::setPressEffect(PressEffect effect) {
    // The old sprites leave first, so a second call replaces the effect instead of adding to it.
    removePart(action_);
    removePart(background_);
    action_ = addEffectPicture(effect.actionPicture, kFaceZ);
    // The background goes behind the face only if no action picture was made, whatever raisesFace
    // says.
    const bool behindFace = !action_ && effect.raisesFace;
    background_ = addEffectPicture(effect.backgroundPicture, behindFace ? kFaceZ - 1 : kFaceZ + 1);
    if (action_) {
        action_->setBlend(Blend::AddedWhereOpaque);
        action_->setScale(effect.actionScale);
    }
    if (background_) {
        background_->setScale(effect.backgroundScale);
        // A glow over the face adds its light, which shows on a pale gold face too; laid over it as a veil,
        // white hardly changes such a face.
        if (!behindFace && effect.mode == PressEffect::Mode::Fade)
            background_->setBlend(Blend::AddedWhereOpaque);
    }
    // Stored before the calls below, because showPress() reads the mode and the scales from it.
    effect_ = std::move(effect);
    placeEffect();
    // Puts the new sprites into the released state without an animation. If a finger is down,
    // showsPress_ now differs from isPressed(), so the next updateLook() plays the press on them.
    showPress(false, 0);
    if (action_) action_->setOpacity(kOpaque);
}

void Button::placeEffect() {
    if (action_) {
        action_->setPosition(size().center());
        // Only a nine-slice action picture is stretched to the button; another keeps its size. The
        // background always takes the button's size.
        if (action_->picture().insets != Insets{}) action_->setSize(size());
    }
    if (background_) {
        background_->setPosition(size().center());
        background_->setSize(size());
    }
}

void Button::showPress(bool pressed, float seconds) {
    showsPress_ = pressed;
    // Fading leaves the caption and the face alone; only the effect sprites change.
    if (effect_ && effect_->mode == PressEffect::Mode::Fade) {
        fadeOver(action_, seconds, pressed ? kOpaque : 0);
        fadeOver(background_, seconds, pressed ? kOpaque : 0);
        return;
    }
    const float share = pressed ? 1 : 0;
    // A button without an effect that zooms goes to 1 - 0.04 = 0.96 when pressed. On release the
    // share is 0, which leads each part back to its base scale.
    const float step = share * (effect_ ? effect_->actionStep : zoomsOnPress_ ? kZoomStep : 0);
    scaleOver(caption_, seconds, 1 + step);
    scaleOver(face(), seconds, 1 + step);
    if (!effect_) return;

    // On release the effect sprites remain visible while they scale back and are hidden after
    // that.
    scaleOver(action_, seconds, effect_->actionScale + step, !pressed);
    scaleOver(background_, seconds, effect_->backgroundScale + share * effect_->backgroundStep, !pressed);
    // While pressed, the action picture takes the place of the face and the icon. This has to
    // follow the scaling of the face above, which makes it visible again.
    face()->setVisible(!(pressed && action_));
    if (icon_) icon_->setVisible(face()->isVisible());
}

// Leaving ends all actions, which would strand the button halfway back.
void Button::onExit() {
    Widget::onExit();
    const auto moves = [](const Node* node) { return node && node->hasActions(); };
    // Stage calls exit() before stopSubtree(), so interrupted actions can still be found here. A
    // time of 0 stops them and sets the released state directly. The face needs no test of its
    // own, as it is scaled together with the caption.
    if (moves(caption_) || moves(action_) || moves(background_)) showPress(false, 0);
}

}  // namespace platform
