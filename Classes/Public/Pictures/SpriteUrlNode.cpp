/*
 * Shows a picture as a child of the node, taken from the file cache, a resource or the download
 * queue. init() shows a file at once, puts a stored one off to the next frame, or registers with
 * the queue, which calls sendHttpRequest() when the turn comes. The reply is stored, then left in
 * the queue's entry, where update() looks in each frame and hands it to showDownload(). withdraw()
 * raises visit_ so that late replies are dropped, and must run before the node goes.
 */
#include "Classes/Public/Pictures/SpriteUrlNode.h"

#include <cmath>

#include "Classes/Client/Records/PlayerProfile.h"
#include "Classes/Engine/Tools/localTools.h"
#include "Classes/Public/Pictures/Fitting.h"
#include "Classes/Public/Pictures/PictureCache.h"
#include "Classes/Public/Pictures/RoundTexture.h"
#include "Classes/Public/Pictures/SpriteUrlNodeManger.h"
#include "Classes/Public/Tips/LoadingRound.h"
#include "Platform/Base/Log.h"
#include "Platform/Scene/Stage.h"
#include "Platform/Storage/Files.h"

using namespace platform;

namespace {

using Kind = SpriteUrlNodeKind;

constexpr const char* kDefaultHead = "Default/Head_Dm.png";
constexpr const char* kFirstPictureName = "defaultImage";
constexpr const char* kRoundDownloadName = "RoundTexture";
constexpr const char* kSpinnerName = "loading";
constexpr const char* kUpdate = "update";
constexpr const char* kShowStored = "showStored";

SpriteUrlNodeManger& queue() {
    return *SpriteUrlNodeManger::getInstance();
}

}  // namespace

Ref<SpriteUrlNode> makeRoundHead(int playerId, const std::string& url, float scale) {
    const auto head = SpriteUrlNode::create(headIconName(playerId), url, false, Kind::RoundHead);
    head->setScale(scale);
    return head;
}

std::string SpriteUrlNode::getUrlPicName(const std::string& url) {
    const std::size_t slash = url.rfind('/');
    if (slash == url.npos) return {};
    for (const std::string_view extension : {".jpg", ".png", ".jpeg"}) {
        const std::size_t at = url.find(extension, slash);
        // In "a/b/pic.png?x=1" the last slash is at 3 and the extension at 7, so 7 + 4 - 3 - 1 = 7
        // characters, "pic.png", are taken. The match is case-sensitive.
        if (at != url.npos) return url.substr(slash + 1, at + extension.size() - slash - 1);
    }
    return {};
}

Ref<SpriteUrlNode> SpriteUrlNode::create(const std::string& cacheName, const std::string& url,
                                         bool forceReload, Kind kind, bool gray, bool queueAtBack) {
    const auto node = make<SpriteUrlNode>();
    const std::string ownName = getUrlPicName(url);
    node->file_ = picture_cache::fileOf(url, ownName.empty() ? cacheName : ownName);
    node->kind_ = kind;
    node->gray_ = gray;
    // init() reads file_, kind_ and gray_, so they are set before it.
    node->init(url, forceReload, queueAtBack);
    return node;
}

Ref<SpriteUrlNode> SpriteUrlNode::create(const std::string& cacheName, const std::string& url,
                                         bool forceReload, const std::string& defaultPicture) {
    constexpr const char* kName = "defaultPng";
    const auto node = make<SpriteUrlNode>();
    node->setCascadeOpacity(true);
    node->file_ = picture_cache::fileOf(url, cacheName);
    // kind_ keeps its first value, RoundHead, so a stored file is drawn round, while the default
    // picture is a plain sprite. The reply finds no entry for this node in the queue, and so
    // changes nothing on the screen.
    if (forceReload || !node->show(node->file_, kName, 0)) {
        node->picture_ = Sprite::create(defaultPicture);
        node->addChild(node->picture_, 0, kName);
        if (picture_cache::isWebAddress(url) && !picture_cache::failedLately(node->file_))
            node->sendHttpRequest(url);
    }
    return node;
}

void SpriteUrlNode::init(const std::string& url, bool forceReload, bool queueAtBack) {
    setCascadeOpacity(true);
    const bool isOnWeb = picture_cache::isWebAddress(url);
    const bool isStored = isOnWeb && !forceReload && files::fileExists(file_);
    if (isStored) picture_cache::noteShown(file_);
    // A stored round head does not wait for the next frame: it falls to the second condition,
    // where show() draws it at once. So does a resource, even with forceReload, as there is
    // nothing to fetch again.
    if (isStored && kind_ != Kind::RoundHead) {
        if (kind_ == Kind::Head) show(kDefaultHead, kFirstPictureName, 0);
        // In the next frame, once the caller has told the size that it shows at.
        scheduleOnce(kShowStored, 0, [this] { showStored(); });
    } else if ((isOnWeb && forceReload) ||
               !show(file_, kFirstPictureName, kind_ == Kind::RoundHead ? 0 : 1)) {
        if (kind_ == Kind::RoundHead || kind_ == Kind::Head) show(kDefaultHead, kFirstPictureName, 0);
        if (isOnWeb && !picture_cache::failedLately(file_)) {
            if (kind_ == Kind::Photo) addChild(LoadingRound::create(), 0, kSpinnerName);
            queue().registerRequest(this, url, std::bind_front(&SpriteUrlNode::sendHttpRequest, this),
                                    queueAtBack);
            scheduleEveryFrame(kUpdate, [this](float) { update(); });
        }
    }
    greyKeptPicture();
}

void SpriteUrlNode::greyKeptPicture() {
    if (auto* sprite = dynamic_cast<Sprite*>(picture_.get()); sprite && gray_ && kind_ != Kind::Photo) {
        sprite->setShader(localTools::greyShader());
    }
}

// False for a file that is missing or no picture.
bool SpriteUrlNode::show(const std::string& file, const std::string& name, int z) {
    if (file.empty()) return false;
    if (kind_ == Kind::RoundHead) {
        const auto round = RoundTexture::create(file, kDefaultHead);
        if (!round) return false;
        round->setGray(gray_);
        // A round head is not kept in picture_, so getContentSize() stays at 192 x 192, and
        // fitInPlaceOf() and greyKeptPicture() pass it by.
        addChild(round, z, name);
        return true;
    }
    return showSprite(textures::load(file), name, z);
}

bool SpriteUrlNode::showSprite(Texture* texture, const std::string& name, int z) {
    const auto sprite = Sprite::create(Picture::whole(texture));
    if (!sprite) return false;
    sprite->setAnchor(childAnchor_);
    addChild(picture_ = sprite, z, name);
    return true;
}

// It is read and measured on the background thread, and takes the place of what shows meanwhile as a
// download does.
void SpriteUrlNode::showStored() {
    textures::loadFromOutside(file_, shownSide(), decodes_.flag(),
                              [self = Weak(this), visit = visit_](Texture* texture) {
                                  SpriteUrlNode* node = self.get();
                                  if (!node || node->visit_ != visit) return;
                                  Node* stopgap = node->childByName(kFirstPictureName);
                                  if (!node->showSprite(texture, "", 1)) return;
                                  node->fitInPlaceOf(stopgap);
                                  node->greyKeptPicture();
                              });
}

int SpriteUrlNode::shownSide() const {
    if (kind_ == Kind::RoundHead || kind_ == Kind::Head) return static_cast<int>(kHeadSide);
    const Size points = needSize_ != Size{} ? needSize_ : visibleSize();
    // A need size of 100 x 60 points, with a frame 1080 pixels wide and 720 points visible, gives
    // 100 * 1.5 = 150. Fractions are rounded up, so the result does not fall short of the pixels
    // covered.
    const float pixelsAPoint = Stage::get().frameSize().width / visibleSize().width;
    return static_cast<int>(std::ceil(std::max(points.width, points.height) * pixelsAPoint));
}

http::Request SpriteUrlNode::sendHttpRequest(const std::string& url) {
    request_ =
        picture_cache::download(url, file_, std::bind_front(&SpriteUrlNode::onHttpRequestCompleted, this));
    return request_;
}

// The reply counts once it has been checked and stored; a node that has left the screen by then takes no
// notice of it, and its picture goes.
void SpriteUrlNode::onHttpRequestCompleted(const http::Response& response) {
    picture_cache::store(file_, response, shownSide(), decodes_.flag(),
                         [self = Weak(this), visit = visit_](std::optional<textures::Decoded> picture) {
                             SpriteUrlNode* node = self.get();
                             if (!node || node->visit_ != visit) return;
                             // Marked as answered even without a picture, so that update() stops,
                             // the spinner goes and the entry is removed; a default head then
                             // stays.
                             queue().requestGetResponse(node, true);
                             if (picture) queue().requestSucAddImageData(node, std::move(*picture));
                         });
}

void SpriteUrlNode::update() {
    if (!queue().getRequestGetResponse(this)) return;
    unschedule(kUpdate);
    removeChildByName(kSpinnerName);
    std::optional<textures::Decoded> picture;
    // The picture is moved out before requestSuc(), which erases the entry that owns it and would
    // leave the pointer dangling.
    if (auto* arrived = queue().getImageData(this)) picture = std::move(*arrived);
    queue().requestSuc(this);
    if (picture) textures::showPrepared(file_, std::move(*picture), [this] { showDownload(); });
}

void SpriteUrlNode::showDownload() {
    Node* stopgap = childByName(kFirstPictureName);
    const bool isRound = kind_ == Kind::RoundHead;
    if (show(file_, isRound ? kRoundDownloadName : "", isRound ? 0 : 1)) fitInPlaceOf(stopgap);
}

void SpriteUrlNode::fitInPlaceOf(Node* stopgap) {
    // The stopgap is measured before it is removed. Without one, needSize_ is the measure, as for
    // a photo that had only the spinner.
    if (picture_) picture_->setScale(scaleToFit(picture_->size(), stopgap ? stopgap->size() : needSize_));
    removeChild(stopgap);
}

Size SpriteUrlNode::getContentSize() const {
    return picture_ ? picture_->size() : Size{kHeadSide, kHeadSide};
}

void SpriteUrlNode::setAnchorChildrenPoint(Vec2 anchor) {
    childAnchor_ = anchor;
    if (picture_) picture_->setAnchor(anchor);
}

void SpriteUrlNode::setNeedSize(float width, float height) {
    needSize_ = {width, height};
    // This scales the node itself by what shows first. If nothing does yet, the size is only kept,
    // for shownSide() and fitInPlaceOf() to use when the picture comes.
    const Node* shown = childByName(kFirstPictureName);
    if (shown && shown->size() != Size{} && needSize_ != Size{})
        setScale(scaleToFit(shown->size(), needSize_));
}

void SpriteUrlNode::setgray(bool gray) {
    gray_ = gray;
    if (auto* round = childByName<RoundTexture>(kRoundDownloadName)) round->setGray(gray);
}

void SpriteUrlNode::withdraw() {
    // The destructor runs this again after an exit, when the queue has nothing left to remove. The
    // entry has to go, since its start function is bound to this node and would outlive it.
    ++visit_;
    decodes_.giveUp();
    request_.cancel();
    queue().removeRequest(this);
}

void SpriteUrlNode::onExit() {
    withdraw();
    // Unscheduling ends the polling and a showStored() still due; clearing picture_ lets the
    // sprite go and brings getContentSize() back to 192 x 192.
    unscheduleAll();
    removeAllChildren();
    picture_ = nullptr;
}
