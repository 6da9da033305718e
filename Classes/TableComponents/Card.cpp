/*
 * Builds a card from a face and a back that share one holder, and shows one of them by visibility.
 * The holder's turn about y goes with the visible side: 0 for the face, 180 for the back. A flip
 * turns the holder until the card is edge-on to the camera, swaps the sides there, where the
 * change can't be seen, and then turns the rest of the 180 degrees.
 */
#include "Classes/TableComponents/Card.h"

#include <array>
#include <cmath>

#include "Platform/Actions/Actions.h"
#include "Platform/Base/Log.h"
#include "Platform/Layout/Layout.h"
#include "Platform/Render/Sprite.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/Stage.h"

using namespace platform;

namespace {

constexpr std::array kSuitWords{"Spade", "Heart", "Club", "Diamond"};
constexpr int kLowestPoint = 2;
constexpr int kAce = 14;

constexpr int kHolderTag = 99;
constexpr int kFaceTag = 100;
constexpr int kFaceZ = 2;
constexpr int kBackTag = 101;
constexpr int kBackZ = 1;

constexpr float kHalfTurn = 180;

// Clockwise in the plane of the screen, as nodes rotate.
Vec3 spun(Vec3 direction, float degrees) {
    // Straight up, {0, 1, 0}, turned by 90 gives {1, 0, 0}, which is right.
    const float cos = std::cos(toRadians(degrees));
    const float sin = std::sin(toRadians(degrees));
    return {direction.x * cos + direction.y * sin, direction.y * cos - direction.x * sin, direction.z};
}

float degreesBetween(Vec3 first, Vec3 second) {
    // atan2 needs no unit vectors and stays exact near 0 and 180, where an arc cosine loses
    // precision. The result lies between 0 and 180.
    return toDegrees(std::atan2(first.cross(second).length(), first.dot(second)));
}

}  // namespace

bool Card::initByType(int suit, int point, _Card_Type_ type, bool faceUp) {
    if (suit < 0 || suit >= std::ssize(kSuitWords) || point < kLowestPoint || point > kAce) return false;
    setCascadeOpacity(true);
    if (!createUI(format("UI/Cards/Card_%s_%d.csb", kSuitWords[suit], point))) return false;
    suit_ = suit;
    point_ = point;
    // Needs the nodes that createUI has made.
    SetPlane(faceUp);
    setCardType(type);
    return true;
}

bool Card::createUI(const std::string& layoutFile) {
    log("in LoadUIFromFile fileName = %s", layoutFile.c_str());
    face_ = loadLayout(layoutFile);
    const auto back = Sprite::create("Png/CardAndChip/Card_dipai.png");
    // Both pictures are checked before a child is added, so a failure leaves the card without a
    // half-built holder.
    if (!face_ || !back) return false;
    face_->setCascadeOpacity(true);
    back->setFlippedX(true);  // it is seen through a half turn
    back_ = back;

    holder_ = make<Node>();
    holder_->setCascadeOpacity(true);
    holder_->addChild(face_, kFaceZ, kFaceTag);
    holder_->addChild(back_, kBackZ, kBackTag);
    addChild(holder_, 0, kHolderTag);
    return true;
}

void Card::setCardType(_Card_Type_ type) {
    switch (type) {
        case _Card_Type_::Table: return setScale(0.8f);
        case _Card_Type_::Large: return setScale(1.32f);
        case _Card_Type_::Small: return setScale(0.64f);
    }
}

void Card::SetPlane(bool faceUp) {
    stopAllActions();
    showSide(faceUp);
    alignHolderWithSide();
}

void Card::RotionPlane() {
    showSide(!faceUp_);
}

void Card::showSide(bool faceUp) {
    faceUp_ = faceUp;
    face_->setVisible(faceUp);
    back_->setVisible(!faceUp);
}

void Card::alignHolderWithSide() {
    const Vec3 angles = holder_->rotation3D();
    // Each flip adds 180 to y, so after two flips a face-up card stands at 360, and this brings it
    // back to 0. The other two angles are kept.
    holder_->setRotation3D({angles.x, faceUp_ ? 0 : kHalfTurn, angles.z});
}

float Card::SetFunAngle(bool) const {
    const Scene* scene = isRunning() ? Stage::get().runningScene() : nullptr;
    if (!scene) return 0;
    const Vec2 place = localToWorld({});
    const Vec3 view = Vec3{place.x, place.y, 0} - scene->cameraPosition();

    const float lean = toRadians(rotation3D().x);
    // The card's own upright axis in the scene, after its lean about x and its rotation in the
    // plane.
    const Vec3 axis = spun({0, std::cos(lean), std::sin(lean)}, rotation());
    // This leaves the part of the line of sight that is square to the axis, since turning about
    // the axis can't change the rest. For an upright card straight ahead of the camera the result
    // points into the screen, 90 degrees from the card's right-hand direction; a card left of the
    // camera needs more than 90.
    const Vec3 viewAcrossAxis = axis.cross(view.cross(axis));
    return degreesBetween(spun({1, 0, 0}, rotation()), viewAcrossAxis);
}

ActionRef Card::Rotion(float duration, ActionRef alongside, std::function<void(Node*)> onEnd, bool run) {
    const auto turnBy = [duration](float degrees) {
        // Time is shared out by angle, so both parts turn at one speed and together last
        // `duration`: 90 degrees of a 0.4 second flip take 0.2.
        return act::rotate3DBy(duration * degrees / kHalfTurn, {0, degrees, 0});
    };
    // The caller may keep the action after the card is gone, so it must not rely on the card being
    // alive.
    const auto swapSides = [self = Weak<Card>(this)] {
        if (Card* card = self.get()) card->RotionPlane();
    };
    // Measured once, when the flip is built. At 0, for a card that is not on screen, the sides
    // swap at the start and the full 180 follows.
    const float edgeOn = SetFunAngle();
    ActionRef flip = act::sequence({turnBy(edgeOn), act::call(swapSides), turnBy(kHalfTurn - edgeOn),
                                    onEnd ? act::callWithNode(std::move(onEnd)) : nullptr});
    // onEnd closes the flip's own sequence, so `alongside` may still be running when it is called.
    if (alongside) flip = act::together({flip, alongside});
    if (run) {
        alignHolderWithSide();
        holder_->runAction(flip);
    }
    return flip;
}
