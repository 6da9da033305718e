// The strip of the user's photos on the profile's first tab, and the replies of the viewer that it opens.

#include "Classes/Client/ClientProtocol.h"
#include "Classes/Client/LandProtocol.h"
#include "Classes/Client/UserInfo.h"
#include "Classes/Engine/SoundSystem/SoundSystem.h"
#include "Classes/Engine/TextSystem/Texts.h"
#include "Classes/Profile/Own/PersonalInfoScene.h"
#include "Classes/Profile/Own/ProfileTracking.h"
#include "Classes/Profile/Photos/ImgNode.h"
#include "Classes/Public/Pictures/SpriteUrlNode.h"
#include "Classes/Public/Screen/Layouts.h"
#include "Platform/Base/Log.h"
#include "Platform/Render/Label.h"
#include "Platform/Render/Sprite.h"

using namespace platform;
using tracking::OwnPhotoAction;

namespace {

// openWantedPhoto gives the viewer this name and viewer() searches for it, so there is no pointer
// to go stale when the viewer removes itself.
constexpr const char* kViewerName = "ImgDetial";
// Links addMarks, which creates the mark, with updateListcomentCnt, which hides it.
constexpr const char* kNewMarkName = "newTag";
// Compared with a photo's url, which holds this path in place of a web address while the photo is
// in review.
constexpr const char* kPictureInReview = "Default/Rect_review.png";
// One below the first photo tag, so no photo with an id from 0 upwards shares it.
constexpr int kAddCellTag = 5000;
constexpr unsigned kFirstPhotoTag = 5001;
constexpr int kAbovePhotoZ = 1;
constexpr Color kBackdropColor{68, 3, 6};
constexpr float kLabelSize = 16;
constexpr float kLabelLineHeight = 36;  // keeps the text clear of the cell's edge

// Unsigned, so that the largest ids wrap round and back.
int tagOf(int photoId) {
    // Id 7 becomes tag 5008. The largest int, 2147483647, becomes -2147478648, where signed
    // addition would overflow.
    return static_cast<int>(kFirstPhotoTag + photoId);
}

int photoIdOf(const Node* cell) {
    // The unsigned constant makes the whole subtraction unsigned, so tag -2147478648 gives
    // 2147483647 again.
    return static_cast<int>(cell->tag() - kFirstPhotoTag);
}

LandProtocol& land() {
    return *LandProtocol::getInstance();
}

void addLabel(Widget* cell, const char* textKey) {
    const auto label =
        Label::create(textOf(textKey), {.size = kLabelSize, .box = {}, .lineHeight = kLabelLineHeight});
    label->setAnchor(kAnchorBottom);
    label->setPosition({cell->size().width / 2, 0});
    // Attached to the cell itself, not to its picture area, so it stays visible when fillAddCell
    // hides the parts of that area.
    cell->addChild(label, kAbovePhotoZ);
}

void fillAddCell(Widget* cell) {
    cell->setTag(kAddCellTag);
    addLabel(cell, "STR_INFORMATION_PERSONAL_PHOTO_DEFAULT");
    for (Node* part : cell->find("bt_picture")->children()) part->setVisible(false);
}

void fillPhotoCell(Widget* cell, const Player_upLoadPic_info& photo) {
    cell->setTag(tagOf(photo.picId));
    Node* area = cell->find("bt_picture");
    setCaption(area, "bmp_likeNumber", std::to_string(photo.zanCount));
    setCaption(area, "bmp_commentNumber", std::to_string(photo.commentCount));

    const auto backdrop = Sprite::create(cell->size(), kBackdropColor);
    const auto picture = SpriteUrlNode::create(photo.fileName, photo.url, false, SpriteUrlNodeKind::Photo);
    picture->setNeedSize(cell->size().width, cell->size().height);
    // The backdrop goes in first, so the picture is drawn over it. The list's type is spelled out
    // because the two elements have different types and deduction would fail.
    for (Node* layer : std::initializer_list<Node*>{backdrop, picture}) {
        layer->setPosition(area->size().center());
        area->addChild(layer);
    }
}

// What the server says of a photo on the wall: new, or in review. A cell added after an upload has neither.
void addMarks(Widget* cell, const Player_upLoadPic_info& photo) {
    Node* area = cell->find("bt_picture");
    if (photo.isNew) {
        // This node of the layout just marks the spot: the new mark takes its position and scale
        // from it.
        const Node* place = area->find("PersonalInfo_sence_new02");
        const auto mark = ImageView::create("Public/Public_pinlun.png");
        mark->setPosition(place->position());
        mark->setScale(place->scale());
        area->addChild(mark, kAbovePhotoZ, kNewMarkName);
    }
    if (photo.url == kPictureInReview) addLabel(cell, "STR_INFORMATION_PERSONAL_PHOTO_INREVIEW");
}

}  // namespace

ListView* PersonalInfoScene::photoWall() const {
    return visit_.tabs[kInfo]->find<ListView>("ListView_pic");
}

ImgNode* PersonalInfoScene::viewer() const {
    return childByName<ImgNode>(kViewerName);
}

void PersonalInfoScene::addlistLisenter() {
    ListView* wall = photoWall();
    // The handler is put on the cell before it becomes the model, as nothing later wires the
    // copies.
    wall->item(0)->onTouch(std::bind_front(&PersonalInfoScene::listkButtonLisenter, this));
    wall->setItemModel(wall->item(0));
    // Comes last, because the model is taken from item 0; the wall then stays empty until the
    // player data arrives.
    wall->removeAllItems();
}

// ---- The cells

void PersonalInfoScene::updateListview() {
    ListView* wall = photoWall();
    wall->removeAllItems();
    // Cells follow the order of the records, and updateUpLoadPicture depends on that when it uses
    // one index for both.
    for (const Player_upLoadPic_info& photo : land().getplayerUpPic()) {
        Widget* cell = wall->addModelCopy();
        fillPhotoCell(cell, photo);
        addMarks(cell, photo);
    }
    // The cell for adding a photo is always last: three photos make four cells.
    fillAddCell(wall->addModelCopy());
    updateArrow(kInfo);
}

void PersonalInfoScene::updateUpLoadPicture() {
    ListView* wall = photoWall();
    const auto& photos = land().getplayerUpPic();
    // The add cell's index equals the number of photos shown. With three photos and the add cell
    // the count is 4, so the new photo is photos[3], inserted at 3, and the add cell moves to 4.
    const int beforeAddCell = wall->itemCount() - 1;
    // Stops on an empty wall, where the index is -1, and when the records hold no photo beyond
    // those shown, such as index 3 with three records.
    if (beforeAddCell < 0 || beforeAddCell >= std::ssize(photos)) return;
    fillPhotoCell(wall->insertModelCopy(beforeAddCell), photos[beforeAddCell]);
    wall->jumpToEnd();
    updateArrow(kInfo);
}

void PersonalInfoScene::updateUpLoadPicCnt() {
    const UserInfo* user = UserInfo::getInstance();
    // With 4 photos of at most 10 the caption reads "4/10".
    setCaption(visit_.tabs[kInfo], "bmp_picNubmer",
               format("%d/%d", user->getUpLoadPicCnt(), user->getUpLoadPicMax()));
}

void PersonalInfoScene::removeListItemByPicID(int photoId) {
    ListView* wall = photoWall();
    wall->removeItem(wall->indexOf(wall->childByTag(tagOf(photoId))));
    updateArrow(kInfo);
}

void PersonalInfoScene::updateListcomentCnt(int photoId, int count) {
    const Node* cell = photoWall()->childByTag(tagOf(photoId));
    // The photo may have left the wall before the reply about it arrived.
    if (!cell) return;
    setCaption(cell, "bmp_commentNumber", std::to_string(count));
    // A cell without the mark is normal, since addMarks creates it for new photos alone.
    if (Node* mark = cell->find(kNewMarkName)) mark->setVisible(false);
}

void PersonalInfoScene::listkButtonLisenter(Widget* cell, TouchPhase phase) {
    if (phase == TouchPhase::Began) playSound(kPressSound);
    if (phase != TouchPhase::Ended) return;

    log("PersonalInfoScene:callBackButtonLisenter tag: %d", cell->tag());
    // Tested before the tag is turned into an id, as 5000 would come out as photo -1.
    if (cell->tag() == kAddCellTag) {
        log("=====ImagePicker start");
        return pickPicture(UploadKind::Photo);
    }
    // With a viewer open, a further tap must not queue a second one.
    if (viewer()) return;
    // The id is stored instead of being passed on, so the request survives a wait for pending
    // edits; a later tap replaces it.
    visit_.wantedPhotoId = photoIdOf(cell);
    openWantedPhoto();
}

// The viewer takes the connection's replies over, so it waits for those of the edits. The very tap on a photo
// sends an edit when it closes a field's keyboard.
void PersonalInfoScene::openWantedPhoto() {
    if (!visit_.wantedPhotoId) return;
    // HandleMsg calls this method again after every message it takes, so the photo opens once the
    // last edit is answered.
    if (!visit_.edits.empty()) return addLoadingRound();
    // Empties the wish while reading it, so the next message doesn't open the photo a second time.
    visit_.openPhotoId = *std::exchange(visit_.wantedPhotoId, std::nullopt);
    ClientProtocol::getInstance()->RegisterRunMsgReceiverObj(this);
    ImgNode::openOn(this, kViewerName, visit_.openPhotoId, UserInfo::getInstance()->getUserId());
}

// ---- The viewer's replies

void PersonalInfoScene::upDateImgDetail(const Image_Details* details) {
    trackProfile(OwnPhotoAction::OpenBig);
    if (!viewer() || !details) return;
    viewer()->UpdateLayerInfo(details);
    if (Player_upLoadPic_info* photo = land().getplayupPic(visit_.openPhotoId); photo && photo->isNew) {
        // Cleared in the record as well as on the cell, or a later updateListview would draw the
        // mark again.
        photo->isNew = false;
        updateListcomentCnt(photo->picId, photo->commentCount);
    }
}

void PersonalInfoScene::upDateComment(const Image_Details* details) {
    trackProfile(OwnPhotoAction::Comment);
    // The record and the wall are updated even if the viewer has been closed in the meantime.
    if (Player_upLoadPic_info* photo = land().getplayupPic(visit_.openPhotoId); photo && details) {
        photo->commentCount = details->commentCount;
        updateListcomentCnt(photo->picId, photo->commentCount);
    }
    if (viewer()) viewer()->UpdateLayerInfo(details);
}

void PersonalInfoScene::ReUpdateDelImg(const ImgDetailsSendInfo* deletion) {
    // On failure the wall, the records and the count stay untouched, and an open viewer is told of
    // the refusal.
    if (!deletion || !deletion->success) {
        if (viewer()) viewer()->onRefusal();
        return;
    }
    removeListItemByPicID(deletion->imgID);
    land().deletePlayupPic(deletion->imgID);
    UserInfo* user = UserInfo::getInstance();
    user->setUpLoadPicCnt(addCount(user->getUpLoadPicCnt(), -1));
    updateUpLoadPicCnt();
    // The user may have opened another photo before the reply came; that viewer stays open.
    if (viewer() && deletion->imgID == visit_.openPhotoId) viewer()->RemoveNodeSelf();
    trackProfile(OwnPhotoAction::Delete);
}
