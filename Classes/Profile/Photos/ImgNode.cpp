/*
 * Runs the photo viewer from opening to removal: it builds the screen, asks for the first page,
 * shows the photo when the reply comes, and handles liking, reporting, deleting and closing.
 * Replies enter through UpdateLayerInfo, which drops those that don't concern this photo and hands
 * the comments to AddComment. nextPage_ tells a first reply from later ones, awaitsPage_ holds
 * back further page requests, and closing_ turns off replies and pending confirmations once the
 * viewer is on its way out.
 */
#include "Classes/Profile/Photos/ImgNode.h"

#include <utility>

#include "Classes/Client/ClientProtocol.h"
#include "Classes/Client/UserInfo.h"
#include "Classes/Engine/Tracking/TrackSystem.h"
#include "Classes/Public/Pictures/SpriteUrlNode.h"
#include "Classes/Public/Screen/Busy.h"
#include "Classes/Public/Screen/Buttons.h"
#include "Classes/Public/Screen/Layouts.h"
#include "Classes/Public/Tips/TipsBox.h"
#include "Platform/Actions/Actions.h"
#include "Platform/Base/Log.h"
#include "Platform/Scene/Stage.h"

using namespace platform;

namespace {

constexpr int kViewerZ = 10;
// Seconds.
constexpr float kFadeTime = 0.3f;
constexpr float kSlideOutTime = 0.2f;
constexpr float kPauseBetweenPages = 0.3f;

constexpr const char* kRemovePicture = "Public/Public_Remove.png";

void fadeIn(Node* node) {
    node->setOpacity(0);
    node->runAction(act::fadeIn(kFadeTime));
}

// The comment side is anchored at its right edge.
Vec2 shownPlace(const Node* side) {
    return {visibleSize().width, side->position().y};
}

// One full width to the right of the shown place: with a screen 1280 wide and a side of 400, the
// right edge goes from 1280 to 1680. The height stays, so the side slides level.
Vec2 hiddenPlace(const Node* side) {
    return shownPlace(side) + Vec2{side->size().width, 0};
}

void trackAction(int ownerId, tracking::PhotoAction action) {
    track(Behavior::DoingPhoto, {{BehaviorParam::PlayerId, ownerId}, {BehaviorParam::PhotoAction, action}});
}

}  // namespace

ImgNode* ImgNode::openOn(Node* host, const std::string& name, int photoId, int ownerId) {
    // A second tap while the viewer is open must not stack another one on it.
    if (host->childByName(name)) return nullptr;
    const auto viewer = create(photoId, ownerId);
    if (!viewer) return nullptr;
    fadeIn(viewer);
    host->addChild(viewer, kViewerZ, name);
    return viewer;
}

bool ImgNode::init(int photoId, int ownerId) {
    // Lets the fade that openOn runs on the viewer reach its children too.
    setCascadeOpacity(true);
    track(Behavior::SeeBigPhoto, {{BehaviorParam::PlayerId, ownerId}});
    photoId_ = photoId;
    ownerId_ = ownerId;

    const Node* layout = addScreenLayout(this, "UI/PalyerInfo/PlayerInfo_Openph.csb", 0, "Openph");
    // A failed init makes openOn return null, and nothing is added to the host.
    if (!layout) return false;
    photoSide_ = layout->childByName("Panel");
    commentSide_ = layout->childByName("R_Panel");
    mask_ = layout->childByName<Widget>("Mask");

    fadeIn(photoSide_);
    fadeIn(mask_);
    unMaskLayer();
    // The comment side waits off screen until showPhoto slides it in with the first reply.
    commentSide_->setPosition(hiddenPlace(commentSide_));
    wireControls();
    wireComments();
    showBusy(photoSide_, {.position = photoSide_->size().center(),
                          .maskZ = {},
                          .fadeDelay = kFadeTime,
                          .fadeTime = kFadeTime});
    // Asked for last, when the panels, the list and the spinner that the reply will work on are
    // all in place.
    requestPage();
    return true;
}

void ImgNode::onExit() {
    // Set first, so that a reply or a confirmed question arriving after this is ignored and
    // doesn't touch the removed children.
    closing_ = true;
    removeAllChildren();
}

void ImgNode::wireControls() {
    auto* back = mask_->find<Button>("Bt_fanhui");
    useRoundPressEffect(back, "Public/Public_BackR.png");
    back->onTap([this] { RemoveNodeSelf(); });

    auto* report = photoSide_->find<Button>("Bt_jubao");
    useRoundPressEffect(report);
    // Hidden until the first reply, which tells whether the photo may be reported.
    report->setVisible(false);
    report->onTap([this] { reportOrDelete(); });

    auto* heart = commentSide_->find<Button>("Bt_zan");
    useRoundPressEffect(heart);
    heart->onTap([this] { like(); });
}

// The back button is a child of the mask, which is why it stays usable while the mask takes the
// touches meant for the rest.
void ImgNode::setMasked(bool masked) {
    mask_->setTouchEnabled(masked);
    mask_->setSwallowTouches(masked);
}

void ImgNode::send(LocalMsgType command, PhotoFunc func) const {
    ClientProtocol::getInstance()->HandleMsg(
        command, ImgDetailsSendInfo{.playerID = ownerId_, .imgID = photoId_, .func = func});
}

bool ImgNode::isOwnPhoto() const {
    return ownerId_ == UserInfo::getInstance()->getUserId();
}

// ---- Replies

void ImgNode::UpdateLayerInfo(const Image_Details* details) {
    if (!details) return onRefusal();
    const bool isComment = details->func == PhotoFunc::Comment;
    // Likes and reports are answered with an empty record.
    if (closing_ || (!isComment && details->func != PhotoFunc::Details)) return;
    // A reply without an id counts as this viewer's: for photo 12, a reply with id 0 is taken and
    // one with id 9 is dropped.
    if (details->id != 0 && details->id != photoId_) return;  // asked for by an earlier viewer

    // The wait ends 0.3 s after the reply rather than at once, so that the list's bounce can't ask
    // for the next page straight away.
    runAction(act::after(kPauseBetweenPages, [this] { awaitsPage_ = false; }));
    commentCount_ = details->commentCount;
    if (isComment) {
        trackAction(ownerId_, tracking::PhotoAction::Comment);
        onCommentPosted(*details);
    } else if (nextPage_ == kFirstPage) {
        showPhoto(*details);
    }
    AddComment(*details);
}

void ImgNode::onRefusal() {
    awaitsPage_ = false;
    hideBusy(photoSide_);
    unMaskLayer();
}

void ImgNode::showPhoto(const Image_Details& details) {
    hideBusy(photoSide_);

    auto* report = photoSide_->find<Button>("Bt_jubao");
    if (isOwnPhoto()) {
        report->setPictures(kRemovePicture, kRemovePicture, kRemovePicture);
        useRoundPressEffect(report, "Public/Public_RemoveR.png");
    }
    report->setVisible(true);
    fadeIn(report);

    Node* frame = photoSide_->find("Frame");
    const auto photo = SpriteUrlNode::create(format("hd_picture_%d_%d.png", ownerId_, photoId_), details.url,
                                             false, SpriteUrlNodeKind::Photo);
    photo->setNeedSize(frame->size().width, frame->size().height);
    photo->setPosition(frame->size().center());
    // A first page without comments may be asked for again and leads here a second time; the
    // earlier photo has to go then.
    frame->removeAllChildren();
    frame->addChild(photo);

    canReport_ = details.reprot;
    likes_ = details.zanCount;
    // The user can't like their own photo, whatever the reply allows.
    allowLike(details.isZan && !isOwnPhoto());
    setCaption(commentSide_, "T_zan", std::to_string(likes_));
    setCaption(commentSide_, "T_liuyan", std::to_string(details.commentCount));
    commentSide_->stopAllActions();
    commentSide_->runAction(act::moveTo(kFadeTime, shownPlace(commentSide_)));
}

// ---- Buttons

void ImgNode::allowLike(bool allowed) {
    auto* heart = commentSide_->find<Button>("Bt_zan");
    heart->setEnabled(allowed);
    heart->setBright(allowed);
}

void ImgNode::like() {
    send(NET_REQ_PHOTO_LIKE, PhotoFunc::Like);
    allowLike(false);
    // Shown at once, without waiting for the reply. The sum is made in a wider type, so a count at
    // the top of int's range doesn't overflow.
    setCaption(commentSide_, "T_zan", std::to_string(likes_ + 1LL));
    trackAction(ownerId_, tracking::PhotoAction::Praise);
}

void ImgNode::reportOrDelete() {
    if (childByName("mTip")) return;
    if (isOwnPhoto()) {
        confirm("STR_PERSONAL_PHOTO_DEL", [](ImgNode& viewer) {
            viewer.MaskLayer();
            viewer.send(NET_REQ_PHOTO_DELETE, PhotoFunc::Delete);
        });
    } else if (canReport_) {
        confirm("STR_REPORT_PHOTO_CONFRIM", [](ImgNode& viewer) {
            // Cleared at once, so another tap on the button brings the notice below instead of a
            // second report.
            viewer.canReport_ = false;
            viewer.send(NET_REQ_PHOTO_REPORT, PhotoFunc::Report);
        });
        trackAction(ownerId_, tracking::PhotoAction::Report);
    } else {
        TipsBox::CallTips(TipsBoxType::Ok, "", "STR_REPORT_PHOTO_REPEAK");
    }
}

// The box belongs to the screen, and so may outlive the viewer.
void ImgNode::confirm(const char* questionKey, std::function<void(ImgNode&)> action) {
    TipsBox::CallTips(TipsBoxType::YesNo, "", questionKey, [weak = Weak<ImgNode>(this), action] {
        // The viewer still exists during its fade-out, so a live pointer is not enough: an answer
        // given then must do nothing.
        if (ImgNode* viewer = weak.get(); viewer && !viewer->closing_) action(*viewer);
    });
}

void ImgNode::RemoveNodeSelf() {
    // The back button still works during the fade-out; a second call ends here and doesn't start
    // the animations again.
    if (std::exchange(closing_, true)) return;
    photoSide_->find("Frame")->removeAllChildren();
    // An opening fade or slide still under way would work against the closing one.
    for (Node* part : std::initializer_list<Node*>{commentSide_, photoSide_, mask_}) part->stopAllActions();
    commentSide_->runAction(act::moveTo(kSlideOutTime, hiddenPlace(commentSide_)));
    // The viewer is removed at the end of the longest animation: the comment side needs 0.2 s, the
    // fades 0.3 s. The call comes last in the sequence, as the viewer may be gone after it.
    photoSide_->runAction(
        act::sequence({act::fadeOut(kFadeTime), act::call([this] { removeFromParent(); })}));
    mask_->runAction(act::fadeOut(kFadeTime));
    // With closing_ set, unMaskLayer masks as well, so a late refusal can't make the buttons
    // usable again.
    MaskLayer();
}
