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
    if (!forceReload && !file_.empty() && files::fileExists(files::resourcePath(file_))) return showFile();

    if (defaultPicture.empty() || !setPicture(defaultPicture)) return false;
    if (picture_cache::isWebAddress(url)) {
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

void SpriteUrl::onHttpRequestCompleted(const http::Response& response) {
    log("%s completed", "GET test1");
    const Size shown = isAdaptation_ ? boxInParent().size : needSize_;
    const int shownSide = static_cast<int>(std::max(shown.width, shown.height));
    picture_cache::store(file_, response, shownSide, decodes_.flag(),
                         [self = Weak(this), visit = visit_](std::optional<textures::Decoded> picture) {
                             SpriteUrl* sprite = self.get();
                             if (!sprite || sprite->visit_ != visit || !picture) return;
                             textures::showPrepared(sprite->file_, std::move(*picture),
                                                    [sprite] { sprite->showDownload(); });
                         });
}

void SpriteUrl::showDownload() {
    log("spriteUrl update scuess11");
    const Size place = boxInParent().size;
    if (!showFile()) return;
    log("spriteUrl update scuess22");

    if (isAdaptation_) {
        setScale({place.width / size().width, place.height / size().height});
    } else if (const float scale = scaleToFit(size(), needSize_); scale < 1) {
        setScale(scale);
    }
}

void SpriteUrl::onExit() {
    ++visit_;
    decodes_.giveUp();
    request_.cancel();
    log("spritur::fileName %s", fileName_.c_str());
}
