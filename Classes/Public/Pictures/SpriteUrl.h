#pragma once

#include "Platform/Base/MainThread.h"
#include "Platform/Net/Http.h"
#include "Platform/Render/Sprite.h"

// A sprite that shows a default picture until its own has come from the web. Unlike SpriteUrlNode, it passes
// the download queue by.
class SpriteUrl : public platform::Sprite {
public:
    // `fileName` is the picture's name in the cache. Null when the picture to show first cannot be loaded.
    static platform::Ref<SpriteUrl> create(const std::string& fileName, const std::string& url,
                                           bool forceReload, const std::string& defaultPicture) {
        return platform::makeAndInit<SpriteUrl>(fileName, url, forceReload, defaultPicture);
    }
    bool init(const std::string& fileName, const std::string& url, bool forceReload,
              const std::string& defaultPicture);
    ~SpriteUrl() override { request_.cancel(); }

    // Whether a download is stretched over the default picture's place; if not, it shrinks to the need size.
    bool getIsAdaptation() const { return isAdaptation_; }
    void setIsAdaptation(bool stretches) { isAdaptation_ = stretches; }
    platform::Size getNeedSize() const { return needSize_; }
    void setNeedSize(platform::Size size) { needSize_ = size; }
    const std::string& getSpriteUrlName() const { return fileName_; }

private:
    bool showFile();
    void showStored();
    int shownSide() const;
    void onHttpRequestCompleted(const platform::http::Response& response);
    void showDownload();
    // Shows the texture where the default picture stood: stretched over it, or shrunk to the need size.
    void fitInPlace(platform::Texture* texture);
    void onExit() override;

    bool isAdaptation_ = true;
    platform::Size needSize_;
    std::string fileName_;
    std::string file_;
    platform::http::Request request_;
    int visit_ = 0;                      // counts exits, after which a reply is not wanted
    platform::AbandonableWork decodes_;  // given up at each exit
};
