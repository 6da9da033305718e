/*
 * Shows a sprite's picture from the file cache, from a resource or from a download of its own,
 * with a default picture meanwhile. init() picks the source: a stored file goes through
 * showStored(), a download through onHttpRequestCompleted() and showDownload(), and both end in
 * fitInPlace(). The fitting setters still count after creation, as fitInPlace() reads them when
 * the texture arrives. Replies that come after onExit() are told by visit_ and dropped.
 */
#include "Classes/Public/Pictures/SpriteUrl.h"

#include <algorithm>

#include "Classes/Public/Pictures/Fitting.h"
#include "Classes/Public/Pictures/PictureCache.h"
#include "Platform/Base/Log.h"
#include "Platform/Storage/Files.h"

using namespace platform;

bool SpriteUrl::init(const std::string& fileName, const std::string& url, bool forceReload,
                     const std::string& defaultPicture) {
    fileName_ = fileName;
    file_ = picture_cache::fileOf(url, fileName);
    const bool isOnWeb = picture_cache::isWebAddress(url);
    if (!forceReload && isOnWeb && files::fileExists(file_)) {
        if (!defaultPicture.empty() && !setPicture(defaultPicture)) return false;
        showStored();
        return true;
    }
    if (!forceReload && !file_.empty() && files::fileExists(files::resourcePath(file_))) return showFile();

    // From here on a default picture is required: with a forced reload, or with no file to show,
    // an empty name makes init() fail and create() give null. An address that failed lately is not
    // asked again, and the default stays.
    if (defaultPicture.empty() || !setPicture(defaultPicture)) return false;
    if (isOnWeb && !picture_cache::failedLately(file_)) {
        request_ =
            picture_cache::download(url, file_, std::bind_front(&SpriteUrl::onHttpRequestCompleted, this));
        log("response HttpClient== %s", url.c_str());
    }
    return true;
}

bool SpriteUrl::showFile() {
    const auto texture = textures::load(file_);
    if (texture) setPicture(Picture::whole(texture));
    return texture != nullptr;
}

// A stored picture is read and measured on the background thread, and takes the place of the default picture
// as a download does; one that no longer decodes leaves the default.
void SpriteUrl::showStored() {
    textures::loadFromOutside(file_, shownSide(), decodes_.flag(),
                              [self = Weak(this), visit = visit_](Texture* texture) {
                                  SpriteUrl* sprite = self.get();
                                  if (sprite && sprite->visit_ == visit && texture)
                                      sprite->fitInPlace(texture);
                              });
}

int SpriteUrl::shownSide() const {
    const Size shown = isAdaptation_ ? boxInParent().size : needSize_;
    return static_cast<int>(std::max(shown.width, shown.height));
}

void SpriteUrl::onHttpRequestCompleted(const http::Response& response) {
    log("%s completed", "GET test1");
    picture_cache::store(file_, response, shownSide(), decodes_.flag(),
                         [self = Weak(this), visit = visit_](std::optional<textures::Decoded> picture) {
                             SpriteUrl* sprite = self.get();
                             if (!sprite || sprite->visit_ != visit || !picture) return;
                             textures::showPrepared(sprite->file_, std::move(*picture),
                                                    [sprite] { sprite->showDownload(); });
                         });
}

void SpriteUrl::showDownload() {
    log("spriteUrl update scuess11");
    const auto texture = textures::load(file_);
    if (!texture) return;
    fitInPlace(texture);
    log("spriteUrl update scuess22");
}

void SpriteUrl::fitInPlace(Texture* texture) {
    // The place is measured first, since setPicture() changes the size. A default shown at 100 x
    // 100 and a texture of 400 x 200 give scales of 0.25 and 0.5, so the proportions are not kept.
    const Size place = boxInParent().size;
    setPicture(Picture::whole(texture));
    if (isAdaptation_) {
        setScale({place.width / size().width, place.height / size().height});
    } else if (const float scale = scaleToFit(size(), needSize_); scale < 1) {
        setScale(scale);
    }
}

void SpriteUrl::onExit() {
    // The count turns away callbacks already on their way: one that captured 0 finds 1 here and
    // returns.
    ++visit_;
    decodes_.giveUp();
    request_.cancel();
    log("spritur::fileName %s", fileName_.c_str());
}
