/*
 * Builds a square photo tile, with its picture and at most one mark, and opens the full viewer on
 * the owner node when the tile is tapped. init stores the photo's data, wires the touch handler
 * and adds the children; the handler later uses the stored ids. The owner is held weakly, so a
 * tile that outlives it does nothing on a tap.
 */
#include "Classes/Profile/Photos/ImgHallIcon.h"

#include "Classes/Client/UserInfo.h"
#include "Classes/Engine/SoundSystem/SoundSystem.h"
#include "Classes/Profile/Photos/ImgNode.h"
#include "Classes/Public/Pictures/SpriteUrlNode.h"
#include "Platform/Base/Log.h"

using namespace platform;

namespace {

constexpr int kPictureZ = 1;
constexpr int kMarkZ = 2;
constexpr const char* kMarkName = "newFlag";
constexpr Vec2 kMarkPlace{180, 175};
constexpr float kShortestSwipe = 20;

}  // namespace

bool ImgHallIcon::init(Node* owner, int photoId, const std::string& url, int userId, int isNew,
                       int marksOwn) {
    owner_ = owner;
    setmIconid(photoId);
    setmUrl(url);
    setmUserId(userId);
    setmIsNew(isNew);
    setSize({kSide, kSide});
    // Touches also reach what lies beneath, so a drag begun on a tile can still scroll its
    // container. Bt_TouchEvent therefore has to tell taps from swipes itself.
    setSwallowTouches(false);
    onTouch(std::bind_front(&ImgHallIcon::Bt_TouchEvent, this));

    const auto picture = SpriteUrlNode::create(format("picture_%d_%d.png", userId, photoId), url, false,
                                               SpriteUrlNodeKind::Photo);
    picture->setNeedSize(kSide, kSide);
    picture->setPosition(size().center());
    addChild(picture, kPictureZ, "HandIcon");

    if (marksOwn == 1 && userId == UserInfo::getInstance()->getUserId())
        placeMark("Png/PlayerInfo/PlayerInfo_lv.png");
    // Comes second on purpose: placeMark replaces the mark already there, so a new photo of the
    // user's own shows only the "new" mark.
    if (isNew == 1) placeMark("Png/PlayerInfo/PlayerInfo_new.png");
    return true;
}

void ImgHallIcon::placeMark(const std::string& picture) {
    removeChildByName(kMarkName);
    const auto mark = ImageView::create(picture);
    mark->setPosition(kMarkPlace);
    addChild(mark, kMarkZ, kMarkName);
}

void ImgHallIcon::Bt_TouchEvent(Widget*, TouchPhase phase) {
    // A movement of 20 or more is a swipe: 12 across and 16 up is exactly 20 and opens nothing.
    if (phase != TouchPhase::Ended || (touchEnd() - touchStart()).length() >= kShortestSwipe) return;
    Node* owner = owner_.get();
    // openOn gives null when the owner already has a viewer, and then no sound is played.
    if (owner && ImgNode::openOn(owner, kViewerName, mIconid, mUserId)) playSound(kPressSound);
}
